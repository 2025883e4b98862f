#include "services/rate_me/rate_me_module.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/find.h"
#include "framework/localization/localization_manager.h"
#include "framework/scene_management/scene_loader_base.h"
#include "services/rate_me/rate_me_controls.h"
#include "tests/support/test_engine.h"

using namespace Vexo::RateMePlugin;
using engine::testing::TestEngine;

namespace {

engine::testing::TestEngineOptions Android(const std::string& data_dir = {}) {
  engine::testing::TestEngineOptions o;
  o.platform = "android";
  o.data_dir = data_dir;
  return o;
}

// What is on disk now, as a crash right after the answer would leave it.
int SavedInt(const TestEngine& te, const std::string& key) {
  std::ifstream in(te.data_dir() + "/prefs.json");
  auto doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.contains("int") || !doc["int"].contains(key)) return 0;
  return doc["int"][key].get<int>();
}

enum class Answer { Positive, Negative, Close, PositiveThenClose };

void Give(TestEngine& te, Answer a) {
  RateMeModule::EnsureInitialized();
  switch (a) {
    case Answer::Positive:
      StarScript::OnStarClicked().Invoke(true, 4);
      RateButtonScript::OnRateClicked().Invoke();
      break;
    case Answer::Negative:
      StarScript::OnStarClicked().Invoke(false, 1);
      RateButtonScript::OnRateClicked().Invoke();
      break;
    case Answer::Close:
      CloseButton::OnClose().Invoke();
      break;
    case Answer::PositiveThenClose:
      StarScript::OnStarClicked().Invoke(true, 5);
      CloseButton::OnClose().Invoke();
      break;
  }
  te.Step();
}

}  // namespace

// Each answer is on disk at once, and the limits it reaches hold in every later run.
TEST(RateMeModuleTest, LimitsHoldAcrossRestarts) {
  struct Case {
    const char* name;
    std::vector<Answer> answers;
    int positive, negative, closed;
    bool still_asks;
  } cases[] = {
      {"one positive", {Answer::Positive}, 1, 0, 0, false},
      {"closing after a positive star rates", {Answer::PositiveThenClose}, 1, 0, 0, false},
      {"one negative", {Answer::Negative}, 0, 1, 0, true},
      {"two negatives", {Answer::Negative, Answer::Negative}, 0, 2, 0, false},
      {"two closings", {Answer::Close, Answer::Close}, 0, 0, 2, true},
      {"three closings", {Answer::Close, Answer::Close, Answer::Close}, 0, 0, 3, false},
      {"mixed below the limits", {Answer::Negative, Answer::Close, Answer::Close}, 0, 1, 2, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestEngine te(Android());
    for (Answer a : c.answers) {
      Give(te, a);
      te.Restart();  // one dialogue per run
    }
    EXPECT_EQ(SavedInt(te, RateMeModule::prefPositiveCountKey), c.positive);
    EXPECT_EQ(SavedInt(te, RateMeModule::prefNegativeCountKey), c.negative);
    EXPECT_EQ(SavedInt(te, RateMeModule::prefCloseCountKey), c.closed);
    EXPECT_EQ(RateMeModule::IsValidEvaluation(), c.still_asks);
    EXPECT_EQ(RateMeModule::CanShow(1), c.still_asks);
  }
}

// A count reaches the disk before the next frame: a crash or a killed app
// keeps it. One showing takes one answer.
TEST(RateMeModuleTest, ACountIsSavedBeforeTheNextFrame) {
  TestEngine te(Android());
  RateMeModule::EnsureInitialized();
  CloseButton::OnClose().Invoke();
  EXPECT_EQ(SavedInt(te, RateMeModule::prefCloseCountKey), 1);
  CloseButton::OnClose().Invoke();
  EXPECT_EQ(SavedInt(te, RateMeModule::prefCloseCountKey), 1) << "a double tap counts once";
  te.StepSeconds(61);
  ASSERT_TRUE(RateMeModule::ShowDialogue(true, false, true));
  StarScript::OnStarClicked().Invoke(false, 1);
  RateButtonScript::OnRateClicked().Invoke();
  EXPECT_EQ(SavedInt(te, RateMeModule::prefNegativeCountKey), 1);
}

// A positive star rates by itself after a real second; a later negative star
// within that second cancels it; a rating waits for the review to end.
TEST(RateMeModuleTest, PositiveStarRatesAfterASecondUnlessChangedAndWaitsForTheReview) {
  TestEngine te(Android());
  std::function<void()> review_done;
  RateMeModule::SetReviewLauncher([&](std::function<void()> done) { review_done = std::move(done); });
  std::vector<bool> closed;
  RateMeModule::OnCloseDialogue() += engine::Delegate<void(bool)>(&closed, [&](bool p) { closed.push_back(p); });
  ASSERT_TRUE(RateMeModule::ShowDialogue(true, true, true));

  StarScript::OnStarClicked().Invoke(true, 5);
  te.StepSeconds(0.5f);
  StarScript::OnStarClicked().Invoke(false, 2);
  te.StepSeconds(2);
  EXPECT_FALSE(review_done) << "the negative star cancelled the automatic rate";
  EXPECT_TRUE(closed.empty());

  StarScript::OnStarClicked().Invoke(true, 4);
  te.StepSeconds(0.9f);
  EXPECT_FALSE(review_done);
  te.StepSeconds(0.2f);
  ASSERT_TRUE(review_done);
  EXPECT_EQ(RateMeModule::countOfPositiveReview(), 1);
  EXPECT_TRUE(RateMeModule::IsVisible()) << "still shown while the review runs";
  review_done();
  EXPECT_EQ(closed, std::vector<bool>{true});
  EXPECT_FALSE(RateMeModule::IsVisible());
  EXPECT_EQ(RateMeModule::countOfNegativeReview(), 0);
}

// Off the devices nothing is shown; after a dialogue the next one waits its interval.
TEST(RateMeModuleTest, ShowsOnDevicesOnlyAndWaitsItsInterval) {
  {
    TestEngine desktop;
    EXPECT_FALSE(RateMeModule::ShowDialogue(true, true, true));
    EXPECT_FALSE(RateMeModule::IsVisible());
  }
  TestEngine te(Android());
  RateMeModule::SetInterval(60);
  te.Step();
  ASSERT_TRUE(RateMeModule::ShowDialogue(true, false, true));
  CloseButton::OnClose().Invoke();
  EXPECT_FALSE(RateMeModule::ShowDialogue(true, false, true)) << "within the interval";
  te.StepSeconds(61);
  EXPECT_TRUE(RateMeModule::ShowDialogue(true, false, true));
}

// The text comes from the language's table, else from the shipped lines for
// the language, else English; the voice from the clip store.
TEST(RateMeModuleTest, TextAndVoiceInTheCurrentLanguage) {
  for (const char* lang : {"English", "Russian", "German"}) {
    SCOPED_TRACE(lang);
    auto o = Android();
    o.language = lang;
    o.load_start_scene = true;
    TestEngine te(o);
    te.StepUntil([] { return Vexo::LocalizationManager::localization_text() != nullptr; }, 600);
    std::string text = RateMeModule::GetLocalisedText();
    std::string expected = std::string(lang) == "Russian"
                               ? "Тебе нравится наша игра? Нажми на звёздочку, чтобы её оценить!"
                               : "Do you like our game? Tap a star to rate it!";
    EXPECT_EQ(text, expected);
    // The shipped lines alone (no table key): the same text.
    EXPECT_EQ(RateMeModule::GetLocalisedText(""), expected);
    engine::AudioClip* clip = RateMeModule::GetLocalisedAudio();
    ASSERT_NE(clip, nullptr);
  }
}

namespace {
class EmptyStorage : public Vexo::Localization::LocalizationStorage {
 public:
  void InitLanguage() override {}
  void InitLanguage(Language) override {}
};
}  // namespace

// A store that holds no clip at all answers "found, no clip" for the shared
// table: that is a miss, so the voice falls back to the resource folder and
// says what is missing there.
TEST(RateMeModuleTest, AnEmptyClipStoreIsAMiss) {
  TestEngine te(Android());
  Vexo::LocalizationManager::set_storage(std::make_unique<EmptyStorage>());
  EXPECT_EQ(RateMeModule::GetLocalisedAudio(), nullptr);
  EXPECT_TRUE(te.HasLogContaining("Sound rateme_English not found in Resources/RateMeModuleRes/ directory."));
}

// Without a scene of its own the dialogue is the template's canvas, kept
// across scene loads; closing it hides the canvas and loads nothing.
TEST(RateMeModuleTest, TemplateDialogueOverAnyScene) {
  auto o = Android();
  o.load_start_scene = true;
  TestEngine te(o);
  te.StepUntil([] { return Vexo::SceneManagement::SceneLoaderBase::GetCurrentSceneName() == "MainMenu"; }, 600);
  ASSERT_TRUE(RateMeModule::ShowDialogue(true, true, false));
  EXPECT_EQ(RateMeModule::dialogState(), RateMeModule::DialogState::ShowTemplateOnly);
  te.Step(2);
  engine::SceneObject* panel = engine::FindObject("Rate Me Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->active_in_hierarchy());
  CloseButton::OnClose().Invoke();
  te.Step(120);
  EXPECT_FALSE(panel->active_in_hierarchy());
  EXPECT_EQ(Vexo::SceneManagement::SceneLoaderBase::GetCurrentSceneName(), "MainMenu");
  EXPECT_FALSE(Vexo::SceneManagement::SceneLoaderBase::IsLoadingLevel());
  // Shown again: the same canvas.
  te.StepSeconds(61);
  ASSERT_TRUE(RateMeModule::ShowDialogue(true, false, false));
  EXPECT_EQ(engine::FindObject("Rate Me Panel"), panel);
}
