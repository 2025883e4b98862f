/*
 * Prepares the game when the menu opens and runs the menu's small helper scripts.
 * C_MainMenu::Start works through the game controller, from loading preferences to setting the
 * next slot, and language events lead back to f_Reload while the component is enabled.
 * ShowGamesButton remembers its last target scale and the next index, which lets a tap reverse a
 * move that is still running.
 */
#include "game/day_cycle/main_menu/main_menu.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "framework/audio/audio_controller_base.h"
#include "framework/localization/localization_manager.h"
#include "game/foundation/audio/c_audio.h"
#include "game/foundation/controller/game_controller.h"

VEXO_REGISTER(C_MainMenu, C_MyPersonListener) {
  b.Field("nextLevel", &C_MainMenu::nextLevel).Method("SetNextLevel", &C_MainMenu::SetNextLevel);
}
VEXO_REGISTER(MainMenuController, engine::Behaviour) { b.Field("BackMusic", &MainMenuController::BackMusic); }
VEXO_REGISTER(ShowGamesButton, engine::Behaviour) {
  b.Field("child", &ShowGamesButton::child)
      .Field("timeToShow", &ShowGamesButton::timeToShow)
      .Field("scales", &ShowGamesButton::scales)
      .Field("targetScale", &ShowGamesButton::targetScale)
      .Method("Button_Activate", &ShowGamesButton::Button_Activate);
}
VEXO_REGISTER(C_ButtLang, engine::Behaviour) {
  b.Field("lang", &C_ButtLang::lang).Method("f_getlang", &C_ButtLang::f_getlang);
}
VEXO_REGISTER(C_Start, engine::Behaviour) {}
VEXO_REGISTER(C_Chtoto, engine::Behaviour) {}

namespace {
using LangHandler = engine::Delegate<void(Languages::Language)>;
}

void C_MainMenu::SetNextLevel() {
  if (auto* gc = C_GameController::Instance()) gc->nextLevel = nextLevel;
}

// Empties the clip lists of the menu scene's voice player (when it has one);
// the hubs' own players keep theirs.
void C_MainMenu::f_Reload(Languages::Language) {
  if (C_Audio* voice = C_Audio::Instance()) {
    voice->f_Reload();
    voice->f_LoadSound();
  }
}

void C_MainMenu::Start() {
  mainCamera = engine::Ref<engine::Camera>(engine::Camera::main());
  // me_Locale is a reference to PlayerLanguage::current, so this assignment sets the language
  // shared by the game.
  me_Locale = Languages::GetLanguage();
  auto* gc = C_GameController::Instance();
  if (gc) gc->GetPlayerPrefs();
  engine::Time::set_time_scale(1);
  if (gc) {
    gc->ReloadGame();
    gc->ReloadAllGameSounds(true);
  }
  // Comes after ReloadGame so that this menu's slot stands, whatever the reset leaves in
  // nextLevel.
  SetNextLevel();
  m_Time = engine::Time::realtime_since_startup();
  engine::Prefs::SetInt("RateMeLogic", -1);
  // The flag is static, so coming back to the menu in the same run skips this reset; a language
  // event still triggers one.
  if (start == 0) {
    f_Reload(me_Locale);
    start = 1;
  }
}

void C_MainMenu::OnEnable() {
  Languages::OnLangChange() += LangHandler::Bind<&C_MainMenu::f_Reload>(this);
  Vexo::LocalizationManager::OnLanguageLoaded() += LangHandler::Bind<&C_MainMenu::f_Reload>(this);
}

// Both events outlive the menu, so each binding made in OnEnable has to be removed here, or they
// would go on calling a disabled or destroyed component.
void C_MainMenu::OnDisable() {
  Languages::OnLangChange() -= LangHandler::Bind<&C_MainMenu::f_Reload>(this);
  Vexo::LocalizationManager::OnLanguageLoaded() -= LangHandler::Bind<&C_MainMenu::f_Reload>(this);
}

void MainMenuController::Start() { Vexo::Audio::AudioControllerBase::PlayMusic(BackMusic, 1, true); }

// The panel starts closed, and previous is set to match, so the first tap measures its move from
// zero.
void ShowGamesButton::Awake() {
  if (auto* c = child.get()) c->transform()->set_local_scale(engine::Vector3::zero());
  previous = engine::Vector3::zero();
}

// Steps through the list in a circle: with the default scales the calls give one, zero, one. An
// index out of range restarts at 0, and an empty list repeats the previous scale.
engine::Vector3 ShowGamesButton::GetNextScale() {
  if (scales.empty()) return previous;
  if (targetScale < 0 || targetScale >= static_cast<int>(scales.size())) targetScale = 0;
  previous = scales[targetScale];
  targetScale = (targetScale + 1) % static_cast<int>(scales.size());
  return previous;
}

void ShowGamesButton::Button_Activate() {
  engine::SceneObject* panel = child.get();
  if (!panel) return;
  StopAllRoutines();
  // Must be read before GetNextScale, which overwrites previous with the new target.
  engine::Vector3 from = previous;
  engine::Vector3 to = GetNextScale();
  float current = panel->transform()->local_scale().x;
  // The share of the way still to go, measured on x alone. If opening from 0 to 1 is interrupted
  // at 0.3, the way back is (0.3 - 0) / (1 - 0) = 0.3 of timeToShow. Equal x values give 0, which
  // avoids the division and sets the scale at once.
  float f = from.x == to.x ? 0 : (current - to.x) / (from.x - to.x);
  f = f < 0 ? 0 : (f > 1 ? 1 : f);
  StartRoutine(ScaleOverTime(to, timeToShow * f));
}

engine::Routine ShowGamesButton::ScaleOverTime(engine::Vector3 to, float seconds) {
  engine::Transform* t = child ? child->transform() : nullptr;
  if (!t) co_return;
  engine::Vector3 from = t->local_scale();
  for (float elapsed = 0; elapsed < seconds; elapsed += engine::Time::delta_time()) {
    t->set_local_scale(engine::Vector3::Lerp(from, to, elapsed / seconds));
    co_yield nullptr;
    // The panel may have been destroyed during the yield, which would leave t dangling.
    if (!child) co_return;
  }
  // Lands exactly on the target, since the loop stops short of it; with zero seconds this is the
  // only step.
  t->set_local_scale(to);
}

Vexo::SafeEvent<Languages::Language>& C_ButtLang::onLanguageChoose() {
  static Vexo::SafeEvent<Languages::Language> e;
  return e;
}

void C_ButtLang::f_getlang() {
  if (onLanguageChoose()) onLanguageChoose().Invoke(lang);
}

void C_Start::Awake() { engine::Screen::set_sleep_timeout(-1); }

void C_Chtoto::Awake() {
  engine::Log::Info("hi");
  engine::SceneManager::LoadScene(1);
}
