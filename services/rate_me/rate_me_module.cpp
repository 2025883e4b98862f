/*
 * Holds the dialogue's state, decides whether it may be shown, counts the answers and supplies its
 * text and voice. SetDialogueState opens a showing; a positive star starts a timer that rates by
 * itself, and the rate button does the same at once. OnRate and OnClose both end in Complete(),
 * which hides the dialogue and tells whoever waits on the close event. The state sits in one
 * ModuleState, whose three counts mirror Prefs and are loaded by EnsureInitialized, so code that
 * reads them must call that first.
 */
#include "services/rate_me/rate_me_module.h"

#include <sstream>

#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/application.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/startup.h"
#include "engine/scene/scene_loader.h"
#include "engine/tween/tween.h"
#include "framework/audio/audio_controller.h"
#include "framework/core/vexo_debug.h"
#include "framework/core/vexo_settings.h"
#include "framework/localization/languages.h"
#include "framework/localization/localization_manager.h"
#include "framework/scene_management/scene_loader_base.h"
#include "services/rate_me/rate_me_controls.h"

namespace Vexo::RateMePlugin {
using Utility::VexoDebug;
using Utility::VexoDebugExtensions;

namespace {
constexpr const char* kCanvasTemplate = "RateMeCanvas";
constexpr const char* kTextResource = "RateMeText";

struct ModuleState {
  bool initialized = false;
  int closed = 0, negative = 0, positive_count = 0;
  float interval = 60;
  // The engine time that must be passed before CanShow agrees again, not the moment of the last
  // showing: hiding at 100 with an interval of 60 stores 160.
  float last_time = 0;
  RateMeModule::DialogState state = RateMeModule::DialogState::Hide;
  // The latest star's verdict, also sent with the close event. It is false until a star or
  // set_positive says otherwise.
  bool positive = false;
  bool answered = false;  // this showing has had its answer: a second tap changes nothing
  Audio::PlayingSound sound;
  engine::TweenHandle auto_rate;
  // Made on the first template showing, then kept and only switched on and off.
  engine::Ref<engine::SceneObject> canvas;
  engine::Ref<engine::Object> host;
  SafeEvent<bool> on_close;
  RateMeModule::ReviewLauncher review;
};
ModuleState& S() {
  static ModuleState s;
  return s;
}
void ResetModule() {
  // Killed before the state is replaced: once the handle is overwritten the pending call could no
  // longer be stopped, and it would run OnRate on the fresh state.
  S().auto_rate.Kill();
  S() = ModuleState{};
}
VEXO_ON_SHUTDOWN(ResetModule);

bool DialoguePlatform() { return engine::Application::is_mobile_platform() || engine::Application::is_editor(); }

// Each count is on disk as soon as it changes: the app may be ended right after a rating.
void SaveCount(const char* key, int value) {
  engine::Prefs::SetInt(key, value);
  engine::Prefs::Save();
}

void CancelAutoRate() {
  S().auto_rate.Kill();
  S().auto_rate = {};
}

// Each table line is a language name, one separator character and the text. For "English", the
// line "English=Rate us" gives "Rate us". An empty result means no line was found or its text is
// empty.
std::string FindLine(const std::string& table, const std::string& language) {
  std::istringstream in(table);
  std::string line;
  while (std::getline(in, line)) {
    // getline removes only the line feed, so a file with CRLF ends would leave a carriage return
    // in the shown text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The strict comparison keeps language.size() + 1 within the line, so substr cannot throw.
    if (line.size() > language.size() && line.compare(0, language.size(), language) == 0)
      return line.substr(language.size() + 1);
  }
  return {};
}
}  // namespace

void RateMeModule::SetReviewLauncher(ReviewLauncher launcher) { S().review = std::move(launcher); }

// Loads the saved counts and subscribes to the controls. The flag keeps later calls from adding
// the handlers twice or reading the counts again.
void RateMeModule::EnsureInitialized() {
  ModuleState& s = S();
  if (s.initialized) return;
  s.initialized = true;
  s.closed = engine::Prefs::GetInt(prefCloseCountKey, 0);
  s.negative = engine::Prefs::GetInt(prefNegativeCountKey, 0);
  s.positive_count = engine::Prefs::GetInt(prefPositiveCountKey, 0);
  RateButtonScript::OnRateClicked() += SafeEvent<>::Handler(&RateMeModule::OnRate);
  CloseButton::OnClose() += SafeEvent<>::Handler(&RateMeModule::OnClose);
  StarScript::OnStarClicked() += SafeEvent<bool, float>::Handler(&RateMeModule::OnStarChosen);
}

bool RateMeModule::ShowDialogue(bool show, bool ignoreInternalDelay, bool load_scene) {
  EnsureInitialized();
  // Hiding gives false as well, since SetDialogueState returns true only for a showing that was
  // opened.
  if (!show) return SetDialogueState(DialogState::Hide);
  // ignoreInternalDelay skips the whole of CanShow: the network check and the saved limits as well
  // as the interval.
  if (!ignoreInternalDelay && !CanShow(engine::Time::time())) return false;
  return SetDialogueState(load_scene ? DialogState::ShowWithScene : DialogState::ShowTemplateOnly);
}

bool RateMeModule::SetDialogueState(DialogState state) {
  EnsureInitialized();
  ModuleState& s = S();
  if (!DialoguePlatform()) return false;
  if (state != DialogState::Hide) {
    // Each showing starts without an answer, so a verdict from the last one cannot turn a plain
    // close into a rating.
    s.positive = false;
    s.answered = false;
    if (state == DialogState::ShowTemplateOnly) {
      if (!s.canvas) {
        std::string path = std::string(resourcesFolderName) + kCanvasTemplate;
        if (engine::Resources::Load<engine::Template>(path)) {
          // The template's root is inactive, so nothing wakes before it is kept.
          if (engine::SceneObject* made = engine::InstantiateResource(path)) {
            made->DontDestroyOnLoad();
            s.canvas = engine::Ref<engine::SceneObject>(made);
          }
        }
      }
      if (!s.canvas) {
        VexoDebugExtensions::Error(VexoDebug::Game, std::string("RateMeModule: the canvas template ") +
                                                        kCanvasTemplate + " was not found in " + resourcesFolderName);
        return false;
      }
      s.canvas->SetActive(true);
    }
    // For ShowWithScene this mark is all that happens here; no scene is loaded by this method.
    s.state = state;
    return true;
  }
  // Only a dialogue that was showing starts a new wait, so a repeated Hide does not push the next
  // showing further away.
  if (s.state != DialogState::Hide) s.last_time = engine::Time::time() + s.interval;
  PlaySound(false);
  if (s.state == DialogState::ShowTemplateOnly && s.canvas) s.canvas->SetActive(false);
  s.state = DialogState::Hide;
  return false;
}

RateMeModule::DialogState RateMeModule::dialogState() { return S().state; }
bool RateMeModule::IsVisible() { return S().state != DialogState::Hide; }

// One positive review ends the asking for good, while negative reviews and closes each have a
// limit. A count that reaches its limit already blocks. The counts are saved, so this holds across
// runs.
bool RateMeModule::IsValidEvaluation() {
  EnsureInitialized();
  const ModuleState& s = S();
  return s.positive_count <= 0 && s.negative < blockDialogAfterNegativeReviewLimit &&
         s.closed < blockDialogAfterCloseLimit;
}

bool RateMeModule::CanShow(float time) {
  return engine::Application::internet_reachability() != engine::NetworkReachability::NotReachable &&
         time > S().last_time && IsValidEvaluation();
}

std::string RateMeModule::GetLocalisedText(const std::string& key) {
  // The game's own localization table wins over the bundled text resource, so a game can reword
  // the request by adding the key.
  if (!key.empty())
    if (auto* table = LocalizationManager::localization_text())
      for (auto& entry : table->data)
        if (entry.key == key) return entry.text;
  std::string language = Languages::NameOf(LocalizationManager::GetLanguage());
  auto* text = engine::Resources::Load<engine::TextAsset>(std::string(resourcesFolderName) + kTextResource);
  if (!text) {
    VexoDebugExtensions::Error(
        VexoDebug::Game, std::string(kTextResource) + " not found in Resources/" + resourcesFolderName + " directory.");
    return {};
  }
  std::string found = FindLine(text->text, language);
  // English stands in for a language the resource lacks; when English itself was missed, a second
  // search would find nothing new.
  if (found.empty() && language != "English") found = FindLine(text->text, "English");
  if (found.empty())
    VexoDebugExtensions::Error(VexoDebug::Game,
                               std::string(kTextResource) + " have no text for " + language + " language.");
  return found;
}

// Tries the localization storage first, by language and then language-free, then the bundled clip
// for the language and last the English one. The result is null when none exists. A missing
// bundled clip is logged even if the English one takes over.
engine::AudioClip* RateMeModule::GetLocalisedAudio() {
  // A store that answers without a clip (an empty language-free table does) is a miss.
  if (auto* storage = LocalizationManager::storage()) {
    engine::AudioClip* clip = nullptr;
    if (storage->TryGetSoundLang(audioFileVexoName, clip) && clip) return clip;
    if (storage->TryGetSoundNonLang(audioFileVexoName, clip) && clip) return clip;
  }
  std::string language = Languages::NameOf(LocalizationManager::GetLanguage());
  std::string folder = resourcesFolderName;
  if (engine::Resources::Exists<engine::AudioClip>(folder + "rateme_" + language))
    return engine::Resources::Load<engine::AudioClip>(folder + "rateme_" + language);
  VexoDebugExtensions::Error(VexoDebug::Game,
                             "Sound rateme_" + language + " not found in Resources/" + folder + " directory.");
  return engine::Resources::Exists<engine::AudioClip>(folder + "rateme_English")
             ? engine::Resources::Load<engine::AudioClip>(folder + "rateme_English")
             : nullptr;
}

void RateMeModule::PlaySound(bool play) {
  ModuleState& s = S();
  // The old voice stops before a new one starts, so two requests never overlap; with play false
  // this is the whole job.
  if (s.sound.IsPlaying()) s.sound.Stop();
  s.sound = {};
  if (!play) return;
  if (engine::AudioClip* clip = GetLocalisedAudio()) s.sound = AudioController::PlaySound(clip, StreamGroup::VOICE);
}

// Counts from the next hide on: a wait already running keeps the end time stored in last_time.
void RateMeModule::SetInterval(float seconds) { S().interval = seconds; }
float RateMeModule::dialogInterval() { return S().interval; }
float RateMeModule::lastDialogTime() { return S().last_time; }

void RateMeModule::RateApplication() {
  // Called outside a showing, so the launcher gets no callback and no count changes.
  if (S().review)
    S().review(nullptr);
  else
    VexoDebugExtensions::Log(VexoDebug::Game, "RateMeModule: no in-app review on this build");
}

// Loads the counts first, so the getters are right even before the dialogue was ever used.
int RateMeModule::countOfCloseDialog() {
  EnsureInitialized();
  return S().closed;
}
int RateMeModule::countOfNegativeReview() {
  EnsureInitialized();
  return S().negative;
}
int RateMeModule::countOfPositiveReview() {
  EnsureInitialized();
  return S().positive_count;
}
bool RateMeModule::positive() { return S().positive; }
void RateMeModule::set_positive(bool value) { S().positive = value; }

SafeEvent<bool>& RateMeModule::OnCloseDialogue() { return S().on_close; }

void RateMeModule::SetHost(engine::Object* host) {
  if (host) {
    S().host = engine::Ref<engine::Object>(host);
    S().answered = false;  // a panel that shows asks anew
  } else {
    S().host.reset();
  }
}

void RateMeModule::OnStarChosen(bool star_positive, float) {
  ModuleState& s = S();
  if (s.answered) return;
  s.positive = star_positive;
  // Each new star drops the pending timer. A second positive star starts the delay afresh, and a
  // negative one after a positive leaves no rating to go off by itself.
  CancelAutoRate();
  if (!star_positive) return;
  s.auto_rate = engine::Tweens::DelayedCall(
      autoRateDelay, [] { OnRate(); }, true);
  if (s.host) s.auto_rate.SetTarget(s.host.get());
}

void RateMeModule::OnRate() {
  ModuleState& s = S();
  CancelAutoRate();
  if (s.answered) return;
  // Set before the launcher runs, because its callback may come later and a tap in between must
  // not count a second answer.
  s.answered = true;
  if (s.positive) {
    SaveCount(prefPositiveCountKey, ++s.positive_count);
    if (s.review) {
      // The dialogue stays in its shown state until the launcher calls back; with no launcher,
      // control falls through to Complete() at once.
      s.review([] { Complete(); });
      return;
    }
    VexoDebugExtensions::Log(VexoDebug::Game, "RateMeModule: no in-app review on this build");
  } else {
    SaveCount(prefNegativeCountKey, ++s.negative);
  }
  Complete();
}

void RateMeModule::OnClose() {
  ModuleState& s = S();
  // Closing after a positive star counts as a positive rating, not as a close. Closing after a
  // negative star, or with none chosen, adds to the close count.
  if (s.positive) {
    OnRate();
    return;
  }
  CancelAutoRate();
  if (s.answered) return;
  s.answered = true;
  SaveCount(prefCloseCountKey, ++s.closed);
  Complete();
}

void RateMeModule::Complete() {
  ModuleState& s = S();
  // Read before hiding, since SetDialogueState resets the state to Hide.
  bool was_template = s.state == DialogState::ShowTemplateOnly;
  SetDialogueState(DialogState::Hide);
  if (s.on_close) {
    // Hiding leaves positive untouched, so the listener still gets this showing's verdict.
    s.on_close.Invoke(s.positive);
    return;
  }
  // Reached without the offer (a direct start or a scene link): nobody waits
  // to take the child on, so the scene's dialogue leaves for the first scene.
  if (was_template) return;
  const std::string& first = VexoSettings::settings().first_scene_name;
  VexoDebugExtensions::Log(VexoDebug::Game, "RateMeModule: no offer waits for the dialogue; back to " + first);
  SceneManagement::SceneLoaderBase::SwitchToScene(first);
}

}  // namespace Vexo::RateMePlugin
