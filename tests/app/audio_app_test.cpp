// The game's own content with its audio: the main menu's music plays on
// through a scene change, while an effect started in the dark phase is refused.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/registry.h"
#include "framework/audio/audio_controller.h"
#include "framework/scene_management/scene_loader_base.h"
#include "tests/support/test_engine.h"

namespace Vexo {
namespace {

using SceneManagement::SceneLoaderBase;

bool InMenu() { return SceneLoaderBase::GetCurrentSceneName() == "MainMenu" && !SceneLoaderBase::IsLoadingLevel(); }

TEST(AudioApp, MenuMusicPlaysOnWhileTheDarkPhaseRefusesEffects) {
  engine::testing::TestEngineOptions o;
  o.load_start_scene = true;
  engine::testing::TestEngine te(o);
  ASSERT_TRUE(te.StepUntil(InMenu, 600));
  te.Step(2);
  auto* music_group = AudioController::GetGroup(StreamGroup::MUSIC);
  Audio::PlayingSound music = music_group->GetPlaying("Main Menu Music");
  ASSERT_TRUE(music.IsPlaying());
  ASSERT_TRUE(AudioController::PlaySound("Button - Click", StreamGroup::FX).IsPlaying());

  SceneLoaderBase::SwitchToScene("MainMenu");
  ASSERT_TRUE(te.StepUntil([] { return !AudioController::IsValidPlay(); }, 200));
  EXPECT_TRUE(AudioController::PlaySound("Button - Click", StreamGroup::FX) == nullptr);
  EXPECT_TRUE(music.IsPlaying());

  ASSERT_TRUE(te.StepUntil(InMenu, 600));
  te.Step(2);
  EXPECT_TRUE(music.IsPlaying());  // the new menu found its music playing and kept it
  EXPECT_EQ(music_group->GetAllPlaying().size(), 1u);
  EXPECT_TRUE(AudioController::PlaySound("Button - Click", StreamGroup::FX).IsPlaying());
}

TEST(AudioApp, AudioTypesAreRegistered) {
  std::set<std::string> names;
  for (const engine::TypeInfo* t : engine::TypeRegistry::All()) names.insert(t->name);
  for (const char* e : {"AudioToggle", "AudioPlayOnStart", "ButtonClickSound", "C_Audio", "C_FonAudio",
                        "C_ButtonsAudio", "C_ButtonClickSound", "C_ButtonClickSoundMenu", "C_Charester",
                        "MultiLanguageAudioElement", "NoneLanguageAudioElement"})
    EXPECT_TRUE(names.count(e)) << "missing registration: " << e;
}

}  // namespace
}  // namespace Vexo
