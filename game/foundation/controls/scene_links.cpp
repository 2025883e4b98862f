/*
 * Wires on-screen controls to scene changes, notifications and pausing. The link, skip and back
 * buttons play the click sound first and act in its completion callback: GoToSceneExtended
 * switches scene, while SkipScene and ButtonBackClick post an event through EvenetManager.
 * GoToSceneButton switches at once, without a sound. PanelGameController follows its panel's
 * visibility and drives the time scale and audio pause from it.
 */
#include "game/foundation/controls/scene_links.h"

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "framework/audio/audio_controller.h"
#include "framework/audio/audio_controller_base.h"
#include "framework/core/vexo_debug.h"
#include "framework/scene_management/scene_loader_base.h"
#include "game/foundation/events/event_manager.h"
#include "game/foundation/progress/game_progress.h"
#include "services/analytics/analytics_manager.h"

using Vexo::AudioController;
using Vexo::StreamGroup;
using Vexo::SceneManagement::SceneLoaderBase;

// The method is registered on the abstract base. A pointer to a virtual member still dispatches to
// the override, so GoToSceneExtended needs to add only its own field.
VEXO_REGISTER(MyGoToScene, engine::Behaviour) {
  b.Field("Interactable", &MyGoToScene::Interactable).Method("Button_GoToScene", &MyGoToScene::Button_GoToScene);
}
VEXO_REGISTER(GoToSceneExtended, MyGoToScene) { b.Field("sceneName", &GoToSceneExtended::sceneName); }
VEXO_REGISTER(Vexo::SceneManagement::GoToSceneButton, Vexo::PointerClickBase) {
  b.Field("safeTarget", &Vexo::SceneManagement::GoToSceneButton::safeTarget)
      .Field("target", &Vexo::SceneManagement::GoToSceneButton::target)
      .Field("resetGameMode", &Vexo::SceneManagement::GoToSceneButton::resetGameMode);
}
VEXO_REGISTER(Vexo::SceneManagement::GoToSceneButtonExtended, engine::Behaviour) {}
VEXO_REGISTER(SkipScene, engine::Behaviour) { b.Method("Button_Skip", &SkipScene::Button_Skip); }
VEXO_REGISTER(ButtonBackClick, C_MyPersonListener) { b.Method("Action", &ButtonBackClick::Action); }
VEXO_REGISTER(ClickAction, engine::Behaviour) {
  b.Field("methods", &ClickAction::methods).Field("interactable", &ClickAction::interactable);
}
VEXO_REGISTER(PanelGameController, engine::Behaviour) {
  b.Field("panel", &PanelGameController::panel)
      .Field("soundOn", &PanelGameController::soundOn)
      .Method("SoundOn", &PanelGameController::SoundOn)
      .Method("DialoguePanel_OnVisibleChanged", &PanelGameController::DialoguePanel_OnVisibleChanged);
}
VEXO_REGISTER(SceneChanger, engine::Behaviour) { b.Field("toSwitch", &SceneChanger::toSwitch); }

namespace {

constexpr const char* kClick = "Button - Click";

// Without a live EvenetManager the event is dropped silently.
void PostFrom(PersonEventType e, engine::Component* sender) {
  if (auto* bus = EvenetManager::Instance()) bus->PostNotification(e, sender);
}

}  // namespace

void MyGoToScene::OnPointerUpAsButton() {
  if (Interactable) Button_GoToScene();
}

void GoToSceneExtended::Button_GoToScene() {
  // A double tap, or a tap as the hub presses by itself, leaves once: a second
  // switch would be refused while the first one runs.
  if (pressed_) return;
  // Set before the sound starts, because the switch comes only in its callback; a press during the
  // sound must already find the flag up.
  pressed_ = true;
  // The callback gets its own copy of the name, so it needs nothing from this component, which may
  // be gone when the sound ends.
  std::string name = sceneName;
  AudioController::PlaySound(kClick, StreamGroup::FX, 1, false).OnComplete([name] {
    SceneLoaderBase::SwitchToScene(name);
  });
}

void Vexo::SceneManagement::GoToSceneButton::Click(engine::PointerEventData&) {
  if (resetGameMode) Vexo::AnalyticsManager::game_mode = 0;
  // The name wins over the scene value: target is read only when safeTarget is empty.
  SceneLoaderBase::SwitchToScene(safeTarget.empty() ? Vexo::SceneName(target) : safeTarget);
}

void SkipScene::Button_Skip() {
  // Counted and posted once, however often it is pressed before the scene goes.
  if (pressed_) return;
  pressed_ = true;
  // Counted at the press rather than in the callback, so the count does not depend on the sound
  // finishing.
  GameProgress::IncreaseGameCounter();
  engine::Ref<SkipScene> self(this);
  AudioController::PlaySound(kClick, StreamGroup::FX, 1, false).OnComplete([self] {
    PostFrom(PersonEventType::GO_TO_CLOCK, self.get());
  });
}

// Matches whole names, case included: "Book" gives GO_TO_MAIN_MENU, while an unlisted or empty
// name falls through to GO_TO_CLOCK.
PersonEventType ButtonBackClick::BackEvent(const std::string& scene_name) {
  if (scene_name == "ProSelection") return PersonEventType::GO_HOME;
  if (scene_name == "Parking" || scene_name == "InSchoolStart" || scene_name == "Book")
    return PersonEventType::GO_TO_MAIN_MENU;
  return PersonEventType::GO_TO_CLOCK;
}

void ButtonBackClick::Action() {
  if (pressed_) return;
  pressed_ = true;
  // An open pause panel holds the time scale at 0; it is put back to 1 here so the next scene does
  // not start frozen.
  engine::Time::set_time_scale(1);
  // The event is settled at the press, so a scene change during the sound cannot alter it.
  PersonEventType e = BackEvent(SceneLoaderBase::GetCurrentSceneName());
  engine::Ref<ButtonBackClick> self(this);
  AudioController::PlaySound(kClick, StreamGroup::FX, 1, false).OnComplete([self, e] { PostFrom(e, self.get()); });
}

void ClickAction::OnPointerClick(engine::PointerEventData&) { Run(); }
void ClickAction::OnPointerDown() { Run(); }

void ClickAction::Run() {
  if (interactable) methods.Invoke();
}

void PanelGameController::Awake() {
  if (PanelGameController* live = instance_.get(); live && live != this) {
    // Only this component is destroyed, not its scene object; the controller that came first stays
    // the instance.
    engine::Destroy(this);
    return;
  }
  instance_ = engine::Ref<PanelGameController>(this);
}

void PanelGameController::OnEnable() {
  if (auto* p = panel.get())
    p->OnVisibleChanged.Add(
        engine::Delegate<void(bool)>::Bind<&PanelGameController::DialoguePanel_OnVisibleChanged>(this));
}

void PanelGameController::OnDisable() {
  Vexo::Audio::AudioControllerBase::Pause(false);
  // A scene change under an open pause panel must not leave the game frozen.
  if (paused_) {
    // Done only if this controller stopped the time, so a scale set elsewhere is not overwritten
    // by a mere disable.
    engine::Time::set_time_scale(1);
    paused_ = false;
  }
  if (auto* p = panel.get())
    p->OnVisibleChanged.Remove(
        engine::Delegate<void(bool)>::Bind<&PanelGameController::DialoguePanel_OnVisibleChanged>(this));
}

void PanelGameController::OnDestroy() {
  // A rejected duplicate also ends up here and must not clear the reference to the live
  // controller.
  if (instance_.get() == this) instance_.reset();
}

void PanelGameController::DialoguePanel_OnVisibleChanged(bool obj) {
  // Remembered for OnDisable, which has to undo a pause that is still open.
  paused_ = obj;
  engine::Time::set_time_scale(obj ? 0.0f : 1.0f);
  Vexo::Audio::AudioControllerBase::Pause(obj);
}

// The object outlives scene switches, so the key keeps working in the scene it jumps to.
void SceneChanger::Awake() { scene_object()->DontDestroyOnLoad(); }

void SceneChanger::Update() {
  if (!Vexo::Utility::VexoDebugExtensions::IsEnabled(Vexo::Utility::VexoDebug::Game)) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::Space)) SceneLoaderBase::SwitchToScene(toSwitch);
}
