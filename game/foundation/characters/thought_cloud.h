#pragma once
// A thought bubble above a character: a set of sprites faded in and out over
// fixed times. The selection screens use it as their selectable bubble.
// Someone is a character that owns a cloud and can think with it.
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/routines/routine.h"
#include "game/foundation/characters/dummy.h"
#include "game/foundation/core/custom_editor.h"

class ThoughtCloud : public CustomEditorComponent {
 public:
  engine::Ref<engine::SpriteRenderer> thoughtRenderer;
  float showByTime = 0.5f;
  float hideByTime = 0.5f;
  std::vector<engine::Ref<engine::SpriteRenderer>> toHide;
  engine::Ref<Dummy> owner;

  engine::SpriteRenderer* ThoughtRenderer() const { return thoughtRenderer.get(); }
  engine::Sprite* Sprite() const;
  void SetSprite(engine::Sprite* sprite);
  float TimeToShow() const { return showByTime; }
  void SetTimeToShow(float t) { showByTime = t; }
  float TimeToHide() const { return hideByTime; }
  void SetTimeToHide(float t) { hideByTime = t; }
  Dummy* Owner() const { return owner.get(); }
  bool IsInAction() const { return isInAction_; }

  void Appear();
  void ShowInstantly();
  void Disappear();
  void HideInstantly();
  void SetAlphaForAll(float alpha);
  engine::Routine ShowOverTime();
  engine::Routine HideOverTime();

  // Each cloud drifts at its own pace.
  void Awake() override;

 protected:
  void StopFade();

 private:
  engine::RoutineHandle fade_;
  bool isInAction_ = false;
};

class Someone : public Dummy {
 public:
  engine::Ref<::ThoughtCloud> thought;
  ::ThoughtCloud* ThoughtCloud() const { return thought.get(); }
  // "Thought" on with the cloud for 1 s, then the cloud fades; ends 1.3 s after it starts.
  engine::Routine Think();
};
