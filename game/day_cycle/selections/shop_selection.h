#pragma once
// The shop-selection screen: the shop activities as thought clouds, one per
// day in order. A cloud whose first day has not come yet (day counter "MDay")
// is grey and ignores taps. After the greeting a finger taps the current
// day's cloud in a loop; a tap on an open cloud posts the activity's event.
// SceneSelectionElement, the data asset of one selectable scene, is shared
// with the profession selection.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/routines/routine.h"
#include "game/foundation/characters/dummy.h"
#include "game/foundation/characters/thought_cloud.h"
#include "game/foundation/core/custom_editor.h"
#include "game/foundation/core/singleton.h"
#include "game/foundation/events/person_event_type.h"
#include "game/foundation/finger_tutorial/finger_tutorial.h"

class SceneSelectionElement : public CustomEditorAsset {
 public:
  engine::Ref<engine::Sprite> sprite;
  virtual std::string GetName() = 0;
  virtual void LoadScene() = 0;
  virtual bool Unlocked() = 0;
};

class ShopSelectionElement : public SceneSelectionElement {
 public:
  PersonEventType notification = PersonEventType::GO_TO_SHOP;
  int minDay = 1;
  std::string GetName() override;
  void LoadScene() override;
  bool Unlocked() override;
};

class ActualShopSelectionElement : public ShopSelectionElement {
 public:
  bool isStock = false;
  void LoadScene() override;
};

// A scene chosen by name (the profession activities).
class SceneNameSelectionElement : public SceneSelectionElement {
 public:
  std::string sceneName;
  // A family of activities behind one button: each press draws one of them
  // (none listed: sceneName).
  std::vector<std::string> sceneNames;
  std::string GetName() override { return sceneName; }
  void LoadScene() override;
  bool Unlocked() override { return true; }
};

class ShopSelectionCloud : public ThoughtCloud {
 public:
  bool interactable = true;
  engine::Ref<SceneSelectionElement> element;
  bool Interactable() const { return interactable; }
  void SetInteractable(bool v) { interactable = v; }
  SceneSelectionElement* Element() const { return element.get(); }
  void OnPointerDown() override;
};

class ShopSelectionMaster : public Singleton<ShopSelectionMaster> {
 public:
  static constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

  std::vector<engine::Ref<ShopSelectionCloud>> clouds;
  engine::Vector3 fingerScale = engine::Vector3::one();
  float fingerSpeed = 1;
  float fingerDelay = 7;
  engine::Ref<Dummy> teacher;  // scene data the screen does not read

  void StartFinger(engine::Vector3 position);
  void StopFinger();
  Vexo_Tutorials::FingerTutorial* Finger() const { return finger_.get(); }

  void Start() override;

 protected:
  void SingletonAwake() override {}
  void SingletonDestroy() override { StopFinger(); }

 private:
  engine::Routine StartScreen();
  engine::Routine FingerHint(engine::Vector3 position);
  std::unique_ptr<Vexo_Tutorials::FingerTutorial> finger_;
  engine::RoutineHandle fingerCoroutine_;
};
