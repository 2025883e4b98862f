#pragma once
// What the ladder rescue is made of besides its master: the toy slots in the
// windows, the ladder and the decorative flames. A toy raises its tap and
// the master answers; the master hands the flames its pictures at set-up.
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/bone_follower.h"
#include "framework/core/safe_event.h"
#include "game/firefighters/common/firefighter_star.h"
#include "game/foundation/characters/way.h"
#include "game/foundation/core/sorting_layer.h"

class ToyToSave : public SortingLayer {
 public:
  engine::Ref<engine::Transform> point;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::BoxCollider2D> collider;
  engine::Ref<engine::BoneFollower> boneFollower;
  bool initWasCalled = false;
  Vexo::SafeEvent<ToyToSave*> tapped;

  engine::Transform* Point() const { return point.get(); }
  engine::BoneFollower* BoneFollower() const { return boneFollower.get(); }
  // The scene stores the picture first and the shadow second.
  engine::Renderer* ToyRenderer() const;
  engine::Renderer* ShadowRenderer() const;
  FirefighterStar* BindedStar() const { return star_.get(); }
  void SetBindedStar(FirefighterStar* s) { star_ = engine::Ref<FirefighterStar>(s); }
  bool Saved() const;
  void ShowShadow(bool on);

  // The slot is used: it shows the picture, and its box fits the picture.
  void Init(engine::Sprite* sprite);
  // The tap: raised unless the toy is saved; the toy counts as saved once
  // the rescue is accepted (TakeNoMoreTaps).
  void Tap();
  void TakeNoMoreTaps();

  void Start() override;
  void OnPointerDown() override { Tap(); }

 private:
  engine::Ref<FirefighterStar> star_;
};

class Ladder : public CustomEditorComponent {
 public:
  engine::Ref<engine::Transform> ladderPoint, firstLadderMovePoint, secondLadderMovePoint;
  engine::Ref<Way> myWay;
  engine::Ref<engine::SpriteRenderer> renderer;

  engine::Transform* LadderPoint() const { return ladderPoint.get(); }
  engine::Transform* FirstLadderMovePoint() const { return firstLadderMovePoint.get(); }
  engine::Transform* SecondLadderMovePoint() const { return secondLadderMovePoint.get(); }
  Way* LadderWay() const { return myWay.get(); }
  engine::SpriteRenderer* Renderer() const { return renderer.get(); }
};

class SavePplFirePoint : public CustomEditorComponent {
 public:
  bool useMasterSprites = true;
  std::vector<engine::Ref<engine::Sprite>> possibleSprites;
  engine::Ref<engine::SpriteRenderer> myRenderer;

  engine::Sprite* Sprite() const;
  void SetSprite(engine::Sprite* s);
  engine::Color Color() const;
  void SetColor(engine::Color c);
  // The master's pictures, drawn from when useMasterSprites is on.
  void SetMasterSprites(std::vector<engine::Ref<engine::Sprite>> s) {
    masterSprites_ = std::move(s);
    hasMasterSprites_ = true;
  }

  void Start() override;

 private:
  std::vector<engine::Ref<engine::Sprite>> masterSprites_;
  bool hasMasterSprites_ = false;
};
