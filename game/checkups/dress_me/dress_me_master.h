#pragma once
// The dress-up scene: the mascot walks in and asks for a costume, shown in its
// thought cloud; the child taps one of the sets laid out on the screen, it
// flies to the mascot and the mascot wears it. The right set ends the scene.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routines/routine.h"
#include "game/foundation/characters/slot_attachment_changer.h"
#include "game/foundation/characters/thought_cloud.h"
#include "game/foundation/core/custom_editor.h"
#include "game/foundation/core/singleton.h"

// One costume set: its picture and the costume index it puts on.
class ScriptableSet : public CustomEditorAsset {
 public:
  engine::Ref<engine::Sprite> dedSprite;
  int elementIndex = 0;
  engine::Sprite* DedSprite() const { return dedSprite.get(); }
  int ElementIndex() const { return elementIndex; }
};

// A tappable costume set on the screen.
class DressObject : public CustomEditorComponent {
 public:
  engine::Ref<engine::SpriteRenderer> sprite;

  ScriptableSet* Set() const { return set_.get(); }
  engine::Vector3 InitialPosition() const { return initialPosition_; }
  float Alpha() const;
  void SetAlpha(float a);
  void SetScriptableSet(ScriptableSet* set);
  // Handlers called once on the next physics step, then dropped.
  std::vector<std::function<void(DressObject*)>> OnNextPhysicsUpdate;

  void Awake() override;
  void FixedUpdate() override;
  void OnPointerDown() override;

 private:
  engine::Ref<ScriptableSet> set_;
  engine::Vector3 initialPosition_;
};

class DressMeMaster : public Singleton<DressMeMaster> {
 public:
  engine::Ref<DummyDress> lumox;
  engine::Ref<ThoughtCloud> lumoxsCloud;
  engine::Ref<engine::SpriteRenderer> cloudPicture;
  engine::Ref<engine::Transform> initialPosition, waitPosition, finalPosition;
  engine::Vector3 waitRotation;
  engine::Vector3 dressObjectPositionOffset{0, 1, 0};
  std::vector<engine::Ref<ScriptableSet>> scriptableSets;
  std::vector<engine::Ref<DressObject>> dressObjects;
  float timeToMoveSet = 1;
  float talkingPause = 5;
  std::vector<std::string> _skinClipsNew;
  std::string _wrong = "zvadd-29";
  std::vector<std::string> _happy{"ep-zv-27", "ep-zv-28"};

  DummyDress* Lumox() const { return lumox.get(); }
  int SkinIndex() const { return skinIndex_; }
  bool IsGame() const { return isGame_; }
  ScriptableSet* RequiredSet() const { return requiredSet_.get(); }
  DressObject* SelectedObject() const { return selectedObject_.get(); }
  float TimeToMoveSet() const { return timeToMoveSet; }
  bool Ended() const { return ended_; }

  // A tap on a set.
  void Select(DressObject* object);
  void SetCurrentDress(ScriptableSet* set);
  engine::Vector3 CalcDressDestination() const;
  void Button_StopTalking();
  void RngSets();

  void Start() override;

 protected:
  void SingletonAwake() override;
  void SingletonDestroy() override;

 private:
  engine::Routine StartScene(bool introduction);
  engine::Routine TalkingLoop();
  engine::Routine EndScene();
  engine::Routine MoveDressObject(engine::Ref<DressObject> object);
  engine::Routine SayRequest();
  void Finish();
  std::string RequestClip() const;

  int skinIndex_ = -1;
  bool isGame_ = false;
  bool ended_ = false;
  bool voiceMuted_ = false;
  engine::Ref<ScriptableSet> requiredSet_;
  engine::Ref<DressObject> selectedObject_;
  engine::RoutineHandle moveDress_, talking_;
};
