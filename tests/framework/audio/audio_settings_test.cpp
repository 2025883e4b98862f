/*
 * Covers the switches a player can reach: vibration, the audio toggles, and the AudioController
 * and GameSettings calls on top of the group system. Vibration is observed through a fake Java
 * class that records its calls, toggles through small scenes built from JSON. Many checks come in
 * pairs, the live state and the saved preference, because the same switch can be changed for this
 * run only or for good.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/platform/java_bridge.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/toggle.h"
#include "framework/audio/audio_controller.h"
#include "framework/audio/audio_toggle.h"
#include "framework/audio/game_settings.h"
#include "framework/audio/vibration.h"
#include "tests/framework/audio/audio_fixture.h"

namespace Vexo {
namespace {

using Audio::AudioControllerBase;
using audio_test::Clips;

// Options for an engine that reports Android, the platform on which vibration reaches the Java
// class.
engine::testing::TestEngineOptions Android() {
  engine::testing::TestEngineOptions o;
  o.platform = "android";
  return o;
}

TEST(Vibration, DesktopDoesNothing) {
  engine::testing::TestEngine te;
  // The class is registered on purpose: with it present, an empty call list can only mean that the
  // platform was ruled out first.
  engine::JavaRegistry::Register(Vibration::native_android_class_name).StaticVoid("Vibrate", [](auto&) {});
  Vibration::Vibrate(20);
  EXPECT_TRUE(engine::JavaRegistry::Find(Vibration::native_android_class_name)->calls().empty());
  EXPECT_EQ(Vibration::valid_state(), Vibration::code_unknown);  // the switch was not even read
  EXPECT_TRUE(Vibration::IsEnabled());                           // on when nothing is saved
}

TEST(Vibration, AndroidPluginCallsAndFailures) {
  engine::testing::TestEngine te(Android());
  auto& cls = engine::JavaRegistry::Register(Vibration::native_android_class_name);
  cls.StaticVoid("Vibrate", [](auto&) {}).StaticVoid("Stop", [](auto&) {});
  Vibration::Vibrate(20);
  Vibration::Cancel();
  // This is a copy taken now. Later checks ask the class again to see whether the count has moved
  // past 2.
  auto calls = cls.calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].method, "Vibrate");
  EXPECT_EQ(std::get<int64_t>(calls[0].args.at(0)), 20);
  EXPECT_EQ(calls[1].method, "Stop");

  // Off for this run only.
  std::vector<bool> heard;
  GameSettings::AddOnVibroEnabled(engine::Delegate<void(bool)>(&heard, [&](bool on) { heard.push_back(on); }));
  Vibration::SetEnabled(false, false);
  Vibration::Vibrate(20);
  EXPECT_EQ(cls.calls().size(), 2u);
  EXPECT_FALSE(engine::Prefs::HasKey("vibroEnabled"));
  // Listeners hear the change even when it is not saved.
  EXPECT_EQ(heard, std::vector<bool>{false});
  GameSettings::EnableVibro(true);
  // The default of -1 tells a missing key apart from a saved 0.
  EXPECT_EQ(engine::Prefs::GetInt("vibroEnabled", -1), 1);

  // A failing call turns vibration off for the rest of the run, after one logged line.
  cls.StaticVoid("Vibrate", [](auto&) -> void { throw engine::JavaException("no vibrator"); });
  Vibration::Vibrate(20);
  EXPECT_TRUE(te.HasLogContaining("Vibration: com.vexoplugins.nativevibration.Vibration class not found!\n"));
  EXPECT_EQ(Vibration::valid_state(), Vibration::code_invalid);
  // Switching vibration on again does not undo the invalid state, so IsEnabled stays false.
  Vibration::SetEnabled(true, false);
  EXPECT_FALSE(Vibration::IsEnabled());
}

// Nothing is registered under the class name here, and the result is the same invalid state as
// after a call that throws.
TEST(Vibration, MissingPluginClass) {
  engine::testing::TestEngine te(Android());
  Vibration::Vibrate(20);
  EXPECT_EQ(Vibration::valid_state(), Vibration::code_invalid);
}

// A toggle of the given type on a scene object with an engine toggle.
Audio::AudioToggle* MakeToggle(engine::testing::TestEngine& te, const std::string& type) {
  // Both components sit on one object, so the tests can reach the engine toggle from the audio
  // toggle. The type is spliced in between two raw string pieces.
  auto* scene = te.LoadSceneJson(
      R"({"objects": [{"id": 1, "name": "T", "components": [{"type": "Toggle"}, {"type": "AudioToggle", "ToggleType": ")" +
      type + R"("}]}]})");
  // A scene that did not load gives null instead of a crash inside the helper.
  if (!scene || scene->root_objects().empty()) return nullptr;
  return scene->root_objects().front()->GetComponent<Audio::AudioToggle>();
}

TEST(AudioToggles, StateAndSwitching) {
  engine::testing::TestEngine te;
  // The group is muted before the toggle exists, so the toggle has to pick the state up when it is
  // created.
  AudioControllerBase::GetGroup(2)->Mute(true, false);
  auto* music = MakeToggle(te, "Music");
  ASSERT_NE(music, nullptr);
  auto* toggle = music->GetComponent<engine::Toggle>();
  EXPECT_TRUE(toggle->is_on());  // shows the group muted, without muting it again
  toggle->set_is_on(false);
  EXPECT_FALSE(AudioControllerBase::GetGroup(2)->IsMuted());
  EXPECT_FALSE(engine::Prefs::HasKey("vexogroupmutedMUSIC"));  // group toggles are not saved

  auto* sounds = MakeToggle(te, "Sounds");
  auto* st = sounds->GetComponent<engine::Toggle>();
  EXPECT_FALSE(st->is_on());
  // On means muted: switching this toggle on takes the master volume to 0, and unlike the group
  // toggles it saves the value.
  st->set_is_on(true);
  EXPECT_FLOAT_EQ(AudioControllerBase::GetVolume(), 0.0f);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("VexoMainVolume", -1), 0.0f);  // saved

  // A toggle refreshes when enabled again.
  sounds->scene_object()->SetActive(false);
  // The volume changes while the object is inactive, so the toggle can only show it after reading
  // the state again on activation.
  AudioControllerBase::SetVolume(1, false);
  sounds->scene_object()->SetActive(true);
  EXPECT_FALSE(st->is_on());

  auto* vibro = MakeToggle(te, "Vibro");
  EXPECT_FALSE(vibro->scene_object()->active_self());  // no vibration on the desktop
  auto* old = MakeToggle(te, "MusicDeprecated");
  EXPECT_FALSE(old->scene_object()->active_self());
}

TEST(GameAudio, PlaySoundEntryPoints) {
  engine::testing::TestEngine te;
  Clips clips;
  clips.Add("Button - Click", 0.2f, false);
  clips.Add("Hello", 1);
  auto* fx = AudioController::GetGroup(StreamGroup::FX);
  auto a = AudioController::PlaySound("Button - Click", StreamGroup::FX, 1, false);
  auto b = AudioController::PlaySound("button - click", StreamGroup::FX, 1, false);
  EXPECT_TRUE(a.IsPlaying() && b.IsPlaying());
  // Equality is about the playing sound, not the clip: both handles hold the same clip and still
  // differ.
  EXPECT_FALSE(a == b);  // two overlapping clicks
  EXPECT_EQ(fx->GetAllPlaying().size(), 2u);
  EXPECT_EQ(a.Clip(), clips.made[0]);  // found among the language-free clips

  EXPECT_TRUE(AudioController::PlaySound("nothing", StreamGroup::FX) == nullptr);
  // This overload returns a duration, and a name that is not found gives 0.1 instead of 0.
  EXPECT_FLOAT_EQ(AudioController::PlaySound("nothing", nullptr, StreamGroup::FX), 0.1f);

  // One interval per name: a single name plays as a sequence with that pause first.
  auto seq = AudioController::PlaySound(std::vector<std::string>{"Hello"}, StreamGroup::VOICE, 0.5f);
  EXPECT_TRUE(seq.IsSequence());
  EXPECT_FALSE(AudioController::IsSoundPlaying("Hello", StreamGroup::VOICE));  // the current clip only
  // The search across groups looks through the whole sequence, so "Hello" is found while its 0.5 s
  // opening pause is still running. StopSound finds it the same way.
  EXPECT_TRUE(AudioControllerBase::IsSoundPlaying("Hello", true));
  EXPECT_EQ(AudioController::StopSound("Hello", StreamGroup::VOICE), 1);
}

TEST(GameAudio, SettingsSwitches) {
  engine::testing::TestEngine te;
  // This call mutes and saves the MUSIC group alone, while the GameSettings function of the same
  // name below mutes every group.
  AudioController::EnableMusic(false);
  EXPECT_TRUE(AudioController::GetGroup(StreamGroup::MUSIC)->IsMuted());
  EXPECT_FALSE(AudioController::GetGroup(StreamGroup::FX)->IsMuted());
  EXPECT_EQ(engine::Prefs::GetInt("vexogroupmutedMUSIC", 0), 1);
  // The answer is taken from the FX group, so it is still true with MUSIC muted.
  EXPECT_TRUE(GameSettings::IsMusicEnabled());  // follows FX
  GameSettings::EnableMusic(false);             // every group, saved
  for (auto* g : AudioControllerBase::GetGroups()) EXPECT_TRUE(g->IsMuted()) << g->name();
  EXPECT_EQ(engine::Prefs::GetInt("vexogroupmutedVOICE", 0), 1);
  EXPECT_FALSE(GameSettings::IsSoundsEnabled());
  EXPECT_TRUE(Audio::Common::IsGroupSettingsMuted(StreamGroup::VOICE));

  std::vector<float> heard;
  GameSettings::AddOnMusicVolumeChanged(engine::Delegate<void(float)>(&heard, [&](float v) { heard.push_back(v); }));
  GameSettings::SetMusicVol(0.5f);
  // Listeners get the volume after the group multiplier, 0.5 * 0.3 = 0.15, while the getter and
  // the preference keep the plain 0.5.
  EXPECT_EQ(heard, std::vector<float>{0.5f * 0.3f});
  EXPECT_FLOAT_EQ(GameSettings::GetMusicVol(), 0.5f);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("vexogroupvolumeMUSIC", 0), 0.5f);
  AudioController::SetStreamsVolume(StreamGroup::VOICE, 0);
  EXPECT_FLOAT_EQ(AudioController::GetGroupVolume(StreamGroup::VOICE), 0.0f);
  // SetStreamsVolume changes the live volume only and leaves no preference behind.
  EXPECT_FALSE(engine::Prefs::HasKey("vexogroupvolumeVOICE"));
  EXPECT_EQ(GameSettings::GetCurrentLang(), static_cast<int>(LocalizationManager::GetLanguage()));
}

}  // namespace
}  // namespace Vexo
