#pragma once
// Small controls that scenes put on their screens: scene-link buttons, skip
// and back buttons, a click-to-action component, the pause panel's
// controller and the developer's jump key.
#include <string>

#include "engine/core/action_list.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/ui/event_interfaces.h"
#include "framework/ui/click_bases.h"
#include "framework/ui/dialogue_panel.h"
#include "game/foundation/events/person_listener.h"
#include "game/foundation/scenes/scenes.h"

// Base of the game's scene-link buttons: a release on the object's collider
// runs the link while it is interactable.
class MyGoToScene : public engine::Behaviour {
 public:
  bool Interactable = true;
  bool Unlocked() const { return true; }
  virtual void Button_GoToScene() = 0;
  void OnPointerUpAsButton() override;
};

class GoToSceneExtended : public MyGoToScene {
 public:
  std::string sceneName;
  // After the click sound, the scene by name.
  void Button_GoToScene() override;
  // A button on an object kept across scenes leaves again on its next visit.
  void OnEnable() override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

namespace Vexo::SceneManagement {

// A link by scene name (or by scene value when the name is empty).
class GoToSceneButton : public PointerClickBase {
 public:
  std::string safeTarget;
  Vexo::Scenes target = Vexo::Scenes::MainMenu;
  bool resetGameMode = false;
  void Click(engine::PointerEventData& data) override;
};

class GoToSceneButtonExtended : public engine::Behaviour {};

}  // namespace Vexo::SceneManagement

// Ends an activity early: the activity counts as done, then back to the hub.
class SkipScene : public engine::Behaviour {
 public:
  void Button_Skip();

 private:
  bool pressed_ = false;
};

// The back button: leaves for the hub, the main menu or home depending on
// the scene it is pressed in.
class ButtonBackClick : public C_MyPersonListener {
 public:
  void Action();
  void OnEvent(PersonEventType, engine::Component*, engine::Object*) override {}
  // The event the back button posts from a scene.
  static PersonEventType BackEvent(const std::string& scene_name);

 private:
  bool pressed_ = false;
};

class ClickAction : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  engine::ActionList methods;
  bool interactable = true;
  void OnPointerClick(engine::PointerEventData& data) override;
  void OnPointerDown() override;

 private:
  void Run();
};

// Pauses the game while the pause panel is open.
class PanelGameController : public engine::Behaviour {
 public:
  engine::Ref<Vexo::DialoguePanel> panel;
  engine::Ref<engine::SceneObject> soundOn;

  static PanelGameController* Instance() { return instance_.get(); }
  void SoundOn(bool) {}
  void DialoguePanel_OnVisibleChanged(bool obj);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<PanelGameController> instance_;
  bool paused_ = false;  // this controller stopped the time
};

// The developer's jump key (Space); only while the framework's debug log of
// the game channel is on.
class SceneChanger : public engine::Behaviour {
 public:
  std::string toSwitch;
  void Awake() override;
  void Update() override;
};
