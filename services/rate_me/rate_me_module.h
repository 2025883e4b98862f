#pragma once
// The rate-me dialogue's service: the saved counts that stop it for good, the
// dialogue's state, its text and voice in the current language, and the
// answers to its controls (stars, rate, close). The scene "RateMeScene" holds
// the dialogue; its offer (a scene offer of the game) redirects a transition
// there and goes on when OnCloseDialogue fires.
#include <functional>
#include <limits>
#include <string>

#include "engine/core/object.h"
#include "framework/audio/audio_handler.h"
#include "framework/core/safe_event.h"

namespace engine {
class AudioClip;
}

namespace Vexo::RateMePlugin {

class RateMeModule {
 public:
  enum class DialogState { Hide = 0, ShowWithScene = 1, ShowTemplateOnly = 2 };

  static constexpr const char* audioFileVexoName = "vexo_rateme_dialogue";
  static constexpr const char* prefCloseCountKey = "RateMeModule:closed";
  static constexpr const char* prefNegativeCountKey = "RateMeModule:negative";
  static constexpr const char* prefPositiveCountKey = "RateMeModule:positive";
  static constexpr const char* resourcesFolderName = "RateMeModuleRes/";
  static constexpr int blockDialogAfterNegativeReviewLimit = 2;
  static constexpr int blockDialogAfterCloseLimit = 3;
  static constexpr float autoRateDelay = 1;  // real seconds after a positive star

  // The platform's in-app review, filled by the review service: `done` runs
  // when the review is over, whatever its outcome. Without one a rating
  // completes at once.
  using ReviewLauncher = std::function<void(std::function<void()> done)>;
  static void SetReviewLauncher(ReviewLauncher launcher);

  // show false hides (and answers false). Otherwise shows when
  // ignoreInternalDelay or CanShow(now), with the scene's dialogue
  // (load_scene) or the canvas made from the template.
  static bool ShowDialogue(bool show, bool ignoreInternalDelay, bool load_scene);
  static bool SetDialogueState(DialogState state);
  static DialogState dialogState();
  static bool IsVisible();
  static bool IsValidEvaluation();
  static bool CanShow(float time);

  static std::string GetLocalisedText(const std::string& key);
  static std::string GetLocalisedText() { return GetLocalisedText(audioFileVexoName); }
  static engine::AudioClip* GetLocalisedAudio();
  static void PlaySound(bool play);

  static void SetInterval(float seconds);
  static void SetIntervalNotScene(float seconds) { SetInterval(seconds); }
  static float dialogInterval();
  static float lastDialogTime();
  static void RateApplication();

  static int countOfCloseDialog();
  static int countOfNegativeReview();
  static int countOfPositiveReview();
  static bool positive();
  static void set_positive(bool value);

  // Raised with the last star's flag when the dialogue completes.
  static SafeEvent<bool>& OnCloseDialogue();

  // The dialogue's panel while enabled: the automatic rate runs on it, so it
  // ends with the panel's scene. A panel that shows takes one answer: a
  // second tap (a double tap on close) counts nothing and goes nowhere.
  static void SetHost(engine::Object* host);
  // Reads the counts and listens to the controls; every entry point does this.
  static void EnsureInitialized();

 private:
  static void OnStarChosen(bool positive, float x);
  static void OnRate();
  static void OnClose();
  static void Complete();
};

}  // namespace Vexo::RateMePlugin
