/*
 * Runs the static audio controller inside a test engine and checks the groups it builds, how
 * master volume and mutes combine, how a list of names becomes a request, and when a scene change
 * refuses sounds. Play only prepares an AudioHandler; Start or StartPhrase turns it into a
 * PlayingSound, which compares equal to null when it was refused or is over. The scene-change
 * tests use the flow fixture and move the gate read by IsValidPlay through the scene loader. Clips
 * are declared after the engine, so they are destroyed while it still exists.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "framework/audio/audio_controller_base.h"
#include "framework/core/coroutine_handler.h"
#include "framework/scene_management/scene_loader_base.h"
#include "services/ads/ads_interop.h"
#include "tests/framework/audio/audio_fixture.h"
#include "tests/framework/scene_management/flow_fixture.h"

namespace Vexo::Audio {
namespace {

using audio_test::AudioTag;
using audio_test::Clips;
using SceneManagement::SceneLoaderBase;

TEST(AudioController, DefaultGroupsAndSavedValues) {
  engine::testing::TestEngine te;
  engine::Prefs::SetFloat("vexogroupvolumeMUSIC", 0.4f);
  engine::Prefs::SetInt("vexogroupmutedVOICE", 1);
  // The first use builds the groups from what is saved.
  auto groups = AudioControllerBase::GetGroups();
  // A hard stop here, since the loop below indexes three groups.
  ASSERT_EQ(groups.size(), 3u);
  const char* names[] = {"FX", "VOICE", "MUSIC"};
  float multipliers[] = {0.8f, 1.0f, 0.3f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(groups[i]->name(), names[i]);
    EXPECT_FLOAT_EQ(groups[i]->settings().volume_multiplier, multipliers[i]);
    ASSERT_NE(groups[i]->src_parent(), nullptr);
    EXPECT_EQ(groups[i]->src_parent()->name(), std::string("[") + names[i] + "] AudioSources");
  }
  // An id beyond the three default groups gets a name made from the number itself.
  EXPECT_EQ(AudioControllerBase::GetDefaultNameGroup(7), "Id 7");
  EXPECT_TRUE(groups[2]->IsMusicLike() && groups[2]->Solo());
  EXPECT_FALSE(groups[0]->IsMusicLike() || groups[0]->Solo());
  EXPECT_FLOAT_EQ(AudioControllerBase::GetVolume(), 1.0f);
  // Passing true narrows the list to the music-like groups, here just MUSIC.
  EXPECT_EQ(AudioControllerBase::GetGroups(true), std::vector<AudioStreamContainer*>{groups[2]});
  // The saved 0.4 comes back as it was stored; the 0.3 multiplier of the group is not mixed into
  // Volume().
  EXPECT_FLOAT_EQ(AudioControllerBase::GetGroup(2)->Volume(), 0.4f);
  EXPECT_TRUE(AudioControllerBase::GetGroup(1)->IsMuted());
  EXPECT_FALSE(AudioControllerBase::GetGroup(0)->IsMuted());
  // Group ids run from 0 to 2, and asking for another one gives null instead of creating a group.
  EXPECT_EQ(AudioControllerBase::GetGroup(3), nullptr);
}

TEST(AudioController, MasterVolumeAndTheAdsMute) {
  engine::testing::TestEngine te;
  ADS::Core::AdsInterop::set_muteSounds(false);
  // With the save flag off, neither the ads switch nor the preference is touched. The same value
  // with the flag on mutes the ads, although 0.005 is not quite zero.
  AudioControllerBase::SetVolume(0.005f, false);
  EXPECT_FALSE(ADS::Core::AdsInterop::muteSounds());
  EXPECT_FALSE(engine::Prefs::HasKey("VexoMainVolume"));
  AudioControllerBase::SetVolume(0.005f, true);
  EXPECT_TRUE(ADS::Core::AdsInterop::muteSounds());
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.005f);
  AudioControllerBase::SetVolume(0.001f, false);
  // A nearly silent master volume does not count as muted; that state comes from Mute.
  EXPECT_FALSE(AudioControllerBase::IsMuted());
  AudioControllerBase::Mute(true, false);
  EXPECT_TRUE(AudioControllerBase::IsMuted());
  EXPECT_FALSE(AudioControllerBase::IsEnabledSounds());
  AudioControllerBase::Mute(false, false);
  // The master mute is off again here, so sounds are disabled purely because every group is muted.
  // Unmuting a single group is enough to enable them.
  AudioControllerBase::MuteAllStreams(true, false);
  EXPECT_FALSE(AudioControllerBase::IsEnabledSounds());
  AudioControllerBase::GetGroup(1)->Mute(false, false);
  EXPECT_TRUE(AudioControllerBase::IsEnabledSounds());
}

// One row: the names passed to Play and what the resulting request must hold.
struct PauseCase {
  std::vector<std::string> names;
  int clips;                     // clips in the request
  std::vector<float> intervals;  // empty: none
  const char* error;             // a line the request logs, or null
};

TEST(AudioController, NameListsWithPauses) {
  engine::testing::TestEngine te;
  Clips clips;
  clips.Add("A", 0.5f);
  clips.Add("B", 0.5f);
  clips.Add("Wind", 0.5f, false);  // a shared table that is not empty makes misses log
  const std::string loc = Utility::VexoDebugExtensions::GetTag(Utility::VexoDebug::Localization);
  // A name starting with "||" is a pause in seconds, and interval i is the wait before clip i. A
  // pause after the last clip adds one more entry, so "A", "||0.5" gives {0, 0.5} for one clip.
  // Neighbouring pauses add up (0.25 + 0.25 = 0.5), an unreadable one counts as nothing, and a
  // missing name drops out while the pause before it stays.
  std::vector<PauseCase> cases = {
      {{"||1"}, 0, {}, "Sound [||1] not found!"},
      {{"||1", "||2"}, 0, {}, "No sound was found for a queue! Sound Names: ||1, ||2"},
      {{"A", "||0.5", "B"}, 2, {0, 0.5f}, nullptr},
      {{"A", "||0.5"}, 1, {0, 0.5f}, nullptr},
      {{"||0.3", "missing", "a"}, 1, {0.3f}, nullptr},
      {{"||abc", "A", "||0.25", "||0.25", "B"}, 2, {0, 0.5f}, nullptr},
      {{}, 0, {}, "ArgumentNull - Audio clip names can not be empty!"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.names));
    // Without this, a message logged by an earlier row could satisfy the check of a later one.
    te.ClearLog();
    AudioHandler h = AudioControllerBase::Play(c.names);
    EXPECT_EQ(static_cast<int>(h.audio_clips.size()), c.clips);
    if (c.intervals.empty())
      EXPECT_FALSE(h.intervals.has_value());
    else
      EXPECT_EQ(h.intervals.value_or(std::vector<float>{}), c.intervals);
    if (c.error) {
      // The message about a single missing name carries the localization tag, the others the audio
      // tag. rfind with position 0 tests for a prefix.
      std::string tag = std::string(c.error).rfind("Sound [", 0) == 0 ? loc : AudioTag();
      EXPECT_TRUE(te.HasLog(tag + c.error)) << c.error;
    }
  }
  // A single name is looked up without regard to case.
  EXPECT_EQ(AudioControllerBase::Play(std::vector<std::string>{"b"}).audio_clips.front().get(), clips.made[1]);
}

TEST(AudioController, PlayGateDuringASceneChange) {
  flow_test::Flow f;
  flow_test::Settle(f);
  Clips clips;
  clips.Add("Music", 10);
  clips.Add("Bell", 5);
  PlayingSound music = AudioControllerBase::PlayMusic("Music");
  PlayingSound bell = AudioControllerBase::Play(std::vector<std::string>{"Bell"}).Start();
  // Both must be running before the switch, or the checks after it would prove nothing.
  ASSERT_TRUE(music.IsPlaying() && bell.IsPlaying());

  SceneLoaderBase::SwitchToScene("Shop");
  ASSERT_TRUE(f->StepUntil([] { return !AudioControllerBase::IsValidPlay(); }, 200));
  EXPECT_FALSE(bell.IsPlaying());  // effects stop when the screen goes dark
  EXPECT_TRUE(music.IsPlaying());  // music plays on

  // Thresholds, while the loader is still busy.
  SceneLoaderBase::ChangeLoadProgress(0.5f);
  EXPECT_FALSE(AudioControllerBase::IsValidPlay());
  int stops = 0;
  // A refused Start returns an empty sound, but the stop handler is kept and runs later, so stops
  // is still 0 at this point.
  PlayingSound refused = AudioControllerBase::Play(std::vector<std::string>{"Bell"}).OnStop([&] { ++stops; }).Start();
  EXPECT_TRUE(refused == nullptr);
  std::vector<bool> talk;
  AudioControllerBase::Play(std::vector<std::string>{"Bell"}).StartPhrase([&](bool on) { talk.push_back(on); });
  EXPECT_EQ(talk, (std::vector<bool>{true, false}));  // a refused line closes the mouth at once
  // The threshold is strict: at exactly 0.5 the gate stays closed, at 0.51 it opens.
  SceneLoaderBase::ChangeLoadProgress(0.51f);
  EXPECT_TRUE(AudioControllerBase::IsValidPlay());
  SceneLoaderBase::ChangeLoadProgress(0.2f);

  // The refused request's stop runs a second later, even across the scene change.
  ASSERT_TRUE(f->StepUntil([] { return SceneLoaderBase::GetCurrentSceneName() == "Shop"; }, 400));
  f->StepSeconds(1.2f);
  EXPECT_EQ(stops, 1);
  EXPECT_TRUE(music.IsPlaying());
  // The last check depends on an idle loader, so this is confirmed first.
  ASSERT_TRUE(flow_test::Idle());

  // With the loader idle, the first check reopens the gate.
  SceneLoaderBase::ScreenObscured();
  EXPECT_FALSE(music == nullptr);
  EXPECT_TRUE(AudioControllerBase::IsValidPlay());
}

TEST(AudioController, AWaitOnARefusedSoundHoldsUntilTheGateOpens) {
  flow_test::Flow f;
  flow_test::Settle(f);
  Clips clips;
  clips.Add("Bell", 0.1f);
  SceneLoaderBase::SwitchToScene("Shop");
  ASSERT_TRUE(f->StepUntil([] { return !AudioControllerBase::IsValidPlay(); }, 200));
  bool done = false, open_when_done = false;
  // The flags go in as pointer parameters, not captures: the lambda object is a temporary and
  // would be gone when the coroutine resumes, while parameters are copied into the coroutine's own
  // frame.
  CoroutineHandler::Start([](bool* out, bool* open) -> engine::Routine {
    PlayingSound s = AudioControllerBase::Play(std::vector<std::string>{"Bell"}).Start();
    // The gate is closed, so this yields an empty sound. Yielding it must still wait, and the gate
    // state is read right on resuming, not after the test loop has moved on.
    co_yield s;
    *open = AudioControllerBase::IsValidPlay();
    *out = true;
  }(&done, &open_when_done));
  EXPECT_FALSE(done);
  ASSERT_TRUE(f->StepUntil([&] { return done; }, 400));
  EXPECT_TRUE(open_when_done);
}

TEST(AudioController, StopSoundAndIsPlayingAcrossGroups) {
  engine::testing::TestEngine te;
  Clips clips;
  clips.Add("A", 5);
  clips.Add("B", 5);
  AudioControllerBase::Play(std::vector<std::string>{"A"}).Start();
  // Same clip despite the lower-case name, but in the VOICE group, so the search has to cross
  // groups.
  AudioControllerBase::Play(std::vector<std::string>{"a"}).Group(1).Start();
  auto seq = AudioControllerBase::Play(std::vector<std::string>{"B", "A"}).Start();
  ASSERT_TRUE(seq.IsSequence());
  EXPECT_TRUE(AudioControllerBase::IsSoundPlaying("A", true));
  // The three are the single sound in the default group, the one in VOICE, and the sequence, which
  // is stopped even though it started with B.
  EXPECT_EQ(AudioControllerBase::StopSound("A"), 3);  // the sequence holds A too
  EXPECT_FALSE(AudioControllerBase::IsSoundPlaying("A", true));
  te.ClearLog();
  EXPECT_EQ(AudioControllerBase::GetGroup(0)->StopSound("", 0), 0);
}

}  // namespace
}  // namespace Vexo::Audio
