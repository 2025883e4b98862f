/*
 * Keeps one controller alive across scene loads and turns bus events into day state changes and
 * scene switches. Init creates it from the template, Awake claims the single instance, and Start
 * hooks it to the event bus and to the scene manager's change notice. From then on OnEvent does
 * the routing: it adjusts flags and counters first and loads the scene last, so the new scene
 * finds them already set. The day's progress passes through the preference store, written at the
 * main menu and on going home. The rest is small helpers over the same fields, three audio sources
 * that may each be absent, and a registry of scene records built on demand.
 */
#include "game/foundation/controller/game_controller.h"

#include "engine/assets/resources.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/startup.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "framework/audio/audio_controller.h"
#include "framework/core/next_frame_call.h"
#include "game/foundation/finger_tutorial/finger_manager.h"
#include "game/foundation/scenes/scene_loader.h"
#include "game/foundation/ui/ui_timer.h"

using Vexo::SceneLoader;
using Vexo::Scenes;

VEXO_REGISTER(C_GameController, C_MyPersonListener) {
  b.Field("gameAudioSource", &C_GameController::gameAudioSource)
      .Field("fonMelodyAudioSource", &C_GameController::fonMelodyAudioSource)
      .Field("buttonsSoundAudioSource", &C_GameController::buttonsSoundAudioSource)
      .Field("levelChooseScene", &C_GameController::levelChooseScene)
      .Field("soundsOn", &C_GameController::soundsOn)
      .Field("porter", &C_GameController::porter)
      .Method("SavePlayerPrefs", &C_GameController::SavePlayerPrefs)
      .Method("GetPlayerPrefs", &C_GameController::GetPlayerPrefs)
      .Method("ReloadGame", &C_GameController::ReloadGame)
      .Method("ReloadGameController", &C_GameController::ReloadGameController)
      .Method("ResetClockStars", &C_GameController::ResetClockStars)
      .Method("SetClockStars", &C_GameController::SetClockStars)
      .Method("CheckClockStars", &C_GameController::CheckClockStars)
      .Method("SetPorterLevel", &C_GameController::SetPorterLevel)
      .Method("EnlargedDaysCount", &C_GameController::EnlargedDaysCount)
      .Method("RestartFonMelody", &C_GameController::RestartFonMelody)
      .Method("RestartGameSounds", &C_GameController::RestartGameSounds)
      .Method("ReloadAllGameSounds", &C_GameController::ReloadAllGameSounds)
      .Method("PauseAllGameSounds", &C_GameController::PauseAllGameSounds)
      .Method("ResumeAllGameSounds", &C_GameController::ResumeAllGameSounds)
      .Method("VolumeDownAllGameSounds", &C_GameController::VolumeDownAllGameSounds)
      .Method("VolumeUpAllGameSounds", &C_GameController::VolumeUpAllGameSounds);
}

namespace {

// The two spellings must match what ReadBool compares, including the capital letter, or a saved
// flag would not be read back.
const char* BoolText(bool v) { return v ? "True" : "False"; }

// Exactly "True" or "False"; anything else leaves the field as it is.
void ReadBool(const char* key, bool& field) {
  std::string v = engine::Prefs::GetString(key, "");
  if (v == "True")
    field = true;
  else if (v == "False")
    field = false;
}

void Load(Scenes scene) { SceneLoader::SwitchToScene(scene); }

}  // namespace

void C_GameController::Init() {
  // The load serves as a probe, so a missing template ends in one clear log entry and nothing is
  // instantiated.
  if (!engine::Resources::Load<engine::Template>(kTemplatePath)) {
    engine::Log::Error(std::string("C_GameController: template ") + kTemplatePath +
                       " is missing; the game has no controller and no event bus");
    return;
  }
  engine::InstantiateResource(kTemplatePath);
}

VEXO_STARTUP_AFTER_SCENE(C_GameController::Init);

void C_GameController::Awake() {
  // A second controller, for instance from a scene that carries its own, removes itself here. It
  // must return at once, since the component no longer exists after DestroyImmediate, and the live
  // instance keeps its state.
  if (C_GameController* live = instance_.get(); live && live != this) {
    engine::DestroyImmediate(this);  // only the component; its object stays
    return;
  }
  instance_ = engine::Ref<C_GameController>(this);
  FingerManager::Init();
  scene_object()->DontDestroyOnLoad();
}

void C_GameController::Start() {
  // Only the registered instance may start the music and subscribe; a second listener would apply
  // each event twice, so that one GO_HOME would advance two days.
  if (instance_.get() != this) return;
  Vexo::AudioController::PlaySound("10", Vexo::StreamGroup::MUSIC, 1, true);
  dayStart = true;
  GetAllBoxColours();
  if (auto* bus = EvenetManager::Instance()) {
    // The bus calls the newest listener first, so this order is part of the behaviour.
    // The sound, rating and played events are heard but not acted on.
    using E = PersonEventType;
    for (E e : {E::SCENE_WAREHOUSE_ACTIVATED,
                E::SCENE_PORTER_ACTIVATED,
                E::SCENE_TAX_INSPECTOR_ACTIVATED,
                E::GO_TO_MAIN_MENU,
                E::GO_TO_SHOP_START,
                E::GO_TO_SHOP,
                E::GO_TO_MYLT,
                E::GO_TO_WAREHOUSE,
                E::GO_TO_TAX_INSPECTOR,
                E::SCENE_SHOP_PLAYED,
                E::SOUNDS_OFF,
                E::SOUNDS_ON,
                E::GO_TO_RATE_ME,
                E::GO_TO_SET_TOYS,
                E::GO_TO_CLOCK,
                E::GO_IN_SCHOOL_START,
                E::GO_HOME,
                E::GO_TO_PARKING,
                E::GO_TO_LUNCH,
                E::GO_TO_BEFORE_LUNCH})
      bus->AddListener(e, this);
  } else {
    engine::Log::Error("C_GameController: no event bus; scene changes will not be routed");
  }
  engine::Screen::set_sleep_timeout(2);
  engine::SceneManager::active_scene_changed().Add(
      engine::Delegate<void(engine::Scene*, engine::Scene*)>::Bind<&C_GameController::OnActiveSceneChanged>(this));
  // Tells OnDestroy that there is a delegate to remove; a duplicate that ended in Awake never gets
  // this far.
  subscribed_ = true;
}

void C_GameController::OnDestroy() {
  if (subscribed_)
    engine::SceneManager::active_scene_changed().Remove(
        engine::Delegate<void(engine::Scene*, engine::Scene*)>::Bind<&C_GameController::OnActiveSceneChanged>(this));
  // The comparison matters when a duplicate is destroyed: it must not clear the reference to the
  // live controller.
  if (instance_.get() == this) instance_.reset();
}

void C_GameController::OnActiveSceneChanged(engine::Scene*, engine::Scene* next) {
  // The index stored is that of the scene just becoming active, and it stays until the next
  // change. A null scene leaves the earlier value in place.
  if (next) previousScene = next->build_index();
}

// Handles one bus event. The SCENE_..._ACTIVATED cases only record progress, while the GO_ cases
// prepare the state and then load a scene. Subscribed events without a case of their own end in
// the default branch and change nothing.
void C_GameController::OnEvent(PersonEventType event_type, engine::Component*, engine::Object*) {
  using E = PersonEventType;
  switch (event_type) {
    case E::SCENE_WAREHOUSE_ACTIVATED:
      warehouse = true;
      raconActive = true;
      break;
    case E::SCENE_PORTER_ACTIVATED:
      porter = true;
      scenePorterDone = true;
      warehouse2 = true;
      break;
    // Besides setting the flag, each of these events raises the porter level by one until it
    // reaches kMaxPorterLevel.
    case E::SCENE_TAX_INSPECTOR_ACTIVATED:
      taxInspector = true;
      SetPorterLevel();
      break;
    case E::GO_TO_MAIN_MENU:
      SavePlayerPrefs();
      // The store is otherwise written only at quit; a system kill would lose the day.
      Vexo::NextFrameCall::SavePrefs();
      Load(Scenes::MainMenu);
      break;
    case E::GO_TO_SHOP_START:
      sceneIntroductionDone = false;
      StartPlayActionShop = false;
      // A visit left midway must not shorten the next one.
      countPersonInShop = 0;
      indexLastGame = 0;
      Load(Scenes::Loc1);
      break;
    case E::GO_TO_SHOP:
      countPersonInShop = 0;
      indexLastGame = 0;
      Load(Scenes::Loc2);
      break;
    case E::GO_TO_MYLT:
      Load(Scenes::MyltScene);
      break;
    // Sets StartPlayActionShop, which GO_TO_SHOP_START and GO_HOME clear again; GO_TO_SHOP leaves
    // it alone, so it survives a return to the shop by that route.
    case E::GO_TO_WAREHOUSE:
      StartPlayActionShop = true;
      indexLastGame = 0;
      Load(Scenes::Warehouse);
      break;
    // Entering this scene empties the star count and its flag, the same two fields ResetClockStars
    // clears, along with the shop counters.
    case E::GO_TO_TAX_INSPECTOR:
      countFilledStars = 0;
      levelGame2Activated = false;
      countPersonInShop = 0;
      indexLastGame = 0;
      Load(Scenes::TaxInspector);
      break;
    case E::GO_TO_SET_TOYS:
      indexLastGame = 0;
      Load(Scenes::SetToysOnShelves);
      break;
    // The target is a registered field rather than a fixed scene, so the template can choose it.
    // Unlike most scene changes here, this one leaves indexLastGame as it was.
    case E::GO_TO_CLOCK:
      sceneKassaDone = false;
      if (auto* s = gameAudioSource.get()) s->Stop();
      Load(levelChooseScene);
      break;
    case E::GO_IN_SCHOOL_START:
      indexLastGame = 0;
      Load(Scenes::InSchoolStart);
      break;
    // Closes the day. The counter goes up before the save and the flags are cleared after it:
    // finishing day 3 with the warehouse done stores day 4 with warehouse "True", while the
    // running game continues with warehouse false. Moving the resets above the save would store an
    // empty day.
    case E::GO_HOME:
      NimsaEventsSetted = false;
      CharEventsSetted = false;
      LumoxEventsSetted = false;
      daySetted = false;
      dayStart = true;
      StartPlayActionShop = false;
      ++numberOfDay;
      // Saved before the shop flags are reset: the stored flags are the finished day's.
      SavePlayerPrefs();
      Vexo::NextFrameCall::SavePrefs();
      scenePorterDone = false;
      warehouse2 = false;
      porterLevel = 0;
      countPersonInShop = 0;
      warehouse = false;
      taxInspector = false;
      porter = true;
      raconActive = false;
      indexLastGame = 0;
      Load(Scenes::GoHome);
      break;
    case E::GO_TO_PARKING:
      indexLastGame = 0;
      Load(Scenes::Parking);
      break;
    case E::GO_TO_LUNCH:
      indexLastGame = 0;
      Load(Scenes::Lunch);
      break;
    case E::GO_TO_BEFORE_LUNCH:
      indexLastGame = 0;
      Load(Scenes::BeforeLunch);
      break;
    default:
      break;
  }
}

// Puts the values into the preference store under fixed keys; callers that need them on disk soon
// also call NextFrameCall::SavePrefs. GetPlayerPrefs must use identical keys, including the
// spelling "levelGame2Activted", and renaming a key would orphan existing saves.
void C_GameController::SavePlayerPrefs() {
  engine::Prefs::SetString("warehouse", BoolText(warehouse));
  engine::Prefs::SetString("taxInspector", BoolText(taxInspector));
  engine::Prefs::SetString("raconActive", BoolText(raconActive));
  engine::Prefs::SetString("warehouse2", BoolText(warehouse2));
  engine::Prefs::SetString("levelGame2Activted", BoolText(levelGame2Activated));
  engine::Prefs::SetInt("countStars", countFilledStars);
  engine::Prefs::SetInt("numberOfDay", numberOfDay);
}

void C_GameController::GetPlayerPrefs() {
  ReadBool("warehouse", warehouse);
  ReadBool("taxInspector", taxInspector);
  ReadBool("warehouse2", warehouse2);
  ReadBool("levelGame2Activted", levelGame2Activated);
  // Both index what the hub draws: a damaged store must not push them out of range.
  int stars = engine::Prefs::GetInt("countStars", 0);
  // Clamped to 0..kMaxStars: a stored -2 becomes 0 and a stored 7 becomes 3.
  countFilledStars = stars < 0 ? 0 : (stars > kMaxStars ? kMaxStars : stars);
  int day = engine::Prefs::GetInt("numberOfDay", 1);
  // One past kMaxDay is accepted because GO_HOME on day 100 stores 101 before the clock hub has
  // wrapped it. A stored 0 or 102 falls back to day 1.
  numberOfDay = day < 1 || day > kMaxDay + 1 ? 1 : day;
}

void C_GameController::ReloadGame() {
  countPlayingActionShop = 0;
  countPersonInShop = 0;
}

// Returns the shop story to its starting flags, much as GO_HOME does, but leaves the day number,
// the stars and the store untouched.
void C_GameController::ReloadGameController() {
  scenePorterDone = false;
  warehouse2 = false;
  warehouse = false;
  taxInspector = false;
  raconActive = false;
  porterLevel = 0;
  porter = true;
  countPersonInShop = 0;
}

void C_GameController::ResetClockStars() {
  countFilledStars = 0;
  levelGame2Activated = false;
}

// The test looks at the count before the increment, so the flag comes on with the third star:
// calls take the count 0, 1, 2, 3, and the call that finds 2 sets it.
void C_GameController::SetClockStars() {
  if (countFilledStars == 2) levelGame2Activated = true;
  ++countFilledStars;
}

// Sets the flag from a count that is already 3, without adding a star. It never clears the flag;
// ResetClockStars does that.
void C_GameController::CheckClockStars() {
  if (countFilledStars == 3) levelGame2Activated = true;
}

void C_GameController::SetPorterLevel() {
  if (porterLevel < kMaxPorterLevel) ++porterLevel;
}

// The start date has to exist before the difference is taken, hence the order of the calls. The
// cast drops the fraction, so 2.9 days count as 2.
int C_GameController::GetDay() {
  UITimer::SetStartDate();
  double days = UITimer::GetDaysPassed();
  return days > 0 ? static_cast<int>(days) : 0;  // a clock set back counts as day 0
}

int C_GameController::RandomScene() { return engine::Random::Range(7, 9); }

void C_GameController::GetAllBoxColours() {
  // Cleared first so that a repeated call rebuilds the list instead of adding each sprite again.
  spritesBoxColours.clear();
  for (auto* s : engine::Resources::LoadAll<engine::Sprite>("Sprite/Porter/box")) spritesBoxColours.emplace_back(s);
}

void C_GameController::SetFonMelody(engine::AudioClip* clip) {
  auto* s = fonMelodyAudioSource.get();
  if (!s) return;
  // The clip and the volume are set before Play so the new melody starts with both. The 0.5 is the
  // same level VolumeUpAllGameSounds gives the music, and the two should stay equal.
  s->clip = clip;
  s->volume = 0.5f;
  s->Play();
}

void C_GameController::RestartFonMelody() {
  if (auto* s = fonMelodyAudioSource.get()) {
    s->Stop();
    s->Play();
  }
}

// Only stops the source; nothing is played again here, unlike in RestartFonMelody.
void C_GameController::RestartGameSounds() {
  if (auto* s = gameAudioSource.get()) s->Stop();
}

// Stops effects and button sounds in every case, and the melody only when with_music is true.
void C_GameController::ReloadAllGameSounds(bool with_music) {
  if (auto* s = fonMelodyAudioSource.get(); s && with_music) s->Stop();
  if (auto* s = gameAudioSource.get()) s->Stop();
  if (auto* s = buttonsSoundAudioSource.get()) s->Stop();
}

void C_GameController::PauseAllGameSounds() {
  for (auto* s : {fonMelodyAudioSource.get(), gameAudioSource.get(), buttonsSoundAudioSource.get()})
    if (s) s->Pause();
}

void C_GameController::ResumeAllGameSounds() {
  for (auto* s : {fonMelodyAudioSource.get(), gameAudioSource.get(), buttonsSoundAudioSource.get()})
    if (s) s->UnPause();
}

void C_GameController::VolumeDownAllGameSounds() {
  for (auto* s : {fonMelodyAudioSource.get(), gameAudioSource.get(), buttonsSoundAudioSource.get()})
    if (s) s->volume = 0;
}

// Restores fixed levels, not the ones in force before the volume went down: a game source that
// stood at 0.8 comes back at 1.
void C_GameController::VolumeUpAllGameSounds() {
  if (auto* s = fonMelodyAudioSource.get()) s->volume = 0.5f;
  if (auto* s = gameAudioSource.get()) s->volume = 1;
  if (auto* s = buttonsSoundAudioSource.get()) s->volume = 1;
}

// Finds the record for a build index or creates it on first request, so the result is never null.
// Records sit behind unique_ptr, which keeps pointers handed out earlier valid when the vector
// grows.
SceneInfo* C_GameController::GetSceneInfo(int id) {
  for (auto& [key, info] : sceneInfos_)
    if (key == id) return info.get();
  // The record stands for the index it is registered under, not the active scene.
  sceneInfos_.emplace_back(id, std::make_unique<SceneInfo>(id));
  return sceneInfos_.back().second.get();
}

SceneInfo* C_GameController::GetCurrentSceneInfo() {
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  // Without an active scene the record for index -1 is used, so callers still get an object.
  return GetSceneInfo(active ? active->build_index() : -1);
}
