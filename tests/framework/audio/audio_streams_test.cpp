/*
 * Follows single sounds and sequences from request to end: timing, fades, stop and completion
 * handlers, pooling of sources, and the rules of a solo group. A test builds an AudioHandler,
 * starts it, steps the engine frame by frame and then inspects the PlayingSound, its stream or the
 * underlying source. A handle becomes equal to null once its sound is over, so a test that needs
 * the source afterwards takes the pointer while the sound is still playing. Sounds go to the FX
 * group unless the request names another one.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "framework/audio/audio_controller_base.h"
#include "framework/audio/audio_stream.h"
#include "framework/core/vexo_settings.h"
#include "tests/framework/audio/audio_fixture.h"

namespace Vexo::Audio {
namespace {

using audio_test::Clips;
using audio_test::Now;

// Time tolerances below are counted in frames of this length, since a sound can only be seen to
// start or end on a step.
constexpr float kFrame = 1.0f / 60;

AudioHandler Named(std::vector<std::string> names) { return AudioControllerBase::Play(names); }

TEST(AudioStreams, SequenceTimingWithIntervalsAndRepeats) {
  engine::testing::TestEngine te;
  Clips clips;
  auto* a = clips.Add("A", 0.5f);
  auto* b = clips.Add("B", 0.25f);
  float start = Now(), completed = -1;
  int stops = 0;
  // The three intervals are the wait before A, the wait before B and the wait after B. One pass is
  // A at 0, B at 0.5 + 1 = 1.5, and its end at 1.75 + 0.5 = 2.25. The second pass adds 2.25 to
  // each, so completion falls at 4.5.
  PlayingSound s = AudioControllerBase::Play(std::vector<engine::AudioClip*>{a, b})
                       .Intervals({0, 1, 0.5f})
                       .Loops(2)
                       .OnStop([&] { ++stops; })
                       .OnComplete([&] {
                         EXPECT_EQ(stops, 1);  // stop handlers run before the completion action
                         completed = Now();
                       })
                       .Start();
  ASSERT_TRUE(s.IsSequence());
  // Fetched while the sound is alive, because the handle is null after completion.
  engine::AudioSource* src = s.stream()->src.get();
  // Each clip start, read from the source's position.
  std::vector<std::pair<std::string, float>> starts;
  int last = -1;
  const engine::AudioClip* last_clip = nullptr;
  // The frame limit, well past 4.5 s, keeps a sequence that never completes from hanging the test.
  for (int i = 0; i < 400 && completed < 0; ++i) {
    int pos = src->time_samples();
    const engine::AudioClip* clip = src->clip.get();
    // A start is either a new clip or the same clip with its position jumping back.
    if (clip && src->is_playing() && (clip != last_clip || pos < last))
      starts.emplace_back(clip->name(), Now() - start);
    if (src->is_playing()) last_clip = clip;
    last = pos;
    te.Step();
  }
  std::vector<std::pair<std::string, float>> expected = {{"A", 0}, {"B", 1.5f}, {"A", 2.25f}, {"B", 3.75f}};
  ASSERT_EQ(starts.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(starts[i].first, expected[i].first);
    // Each clip and each pause can end up to a frame late and the delays add up, so the tolerance
    // grows from 1 frame for the first start to 7 for the fourth.
    EXPECT_NEAR(starts[i].second, expected[i].second, (1 + 2 * i) * kFrame) << i;
  }
  EXPECT_NEAR(completed - start, 4.5f, 8 * kFrame);
  EXPECT_TRUE(s == nullptr);
}

TEST(AudioStreams, SingleOrSequenceByRequest) {
  engine::testing::TestEngine te;
  Clips clips;
  clips.Add("A", 1);
  // A change applied to a one-clip request, and whether the result must be a sequence.
  struct Case {
    std::function<void(AudioHandler&)> set;
    bool sequence;
  };
  // One clip played once or looped endlessly stays a plain sound. A counted repeat or a pause
  // needs a sequence.
  std::vector<Case> cases = {
      {[](AudioHandler& h) { h.Loop(true); }, false},
      {[](AudioHandler& h) { h.Loops(1); }, false},
      {[](AudioHandler& h) { h.Loops(2); }, true},
      {[](AudioHandler& h) { h.Intervals({0.5f}); }, true},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    AudioHandler h = Named({"A"});
    cases[i].set(h);
    PlayingSound s = h.Start();
    EXPECT_EQ(s.IsSequence(), cases[i].sequence) << i;
    EXPECT_TRUE(h.isSoundStarted());
    s.Stop();
    EXPECT_FALSE(h.isSoundStarted());  // judged by the sound, not by the call
  }
  PlayingSound looping = Named({"A"}).Loop(true).Start();
  EXPECT_EQ(looping.Loops(), -1);
  EXPECT_TRUE(looping.stream()->src->loop);
  // Two and a half lengths of the 1 s clip, so a sound that did not loop would be over.
  te.StepSeconds(2.5f);
  EXPECT_TRUE(looping.IsPlaying());
}

TEST(AudioStreams, StartTimeVolumeAndTimeLeft) {
  engine::testing::TestEngine te;
  Clips clips;
  clips.Add("Five", 5);
  // Both values are out of range. The start time wraps around the clip, 12 - 2 * 5 = 2, and the
  // negative volume ends up as 1.
  PlayingSound s = Named({"Five"}).StartTime(12).Volume(-0.5f).Start();
  EXPECT_NEAR(s.Time(), 2.0f, 0.002f);
  EXPECT_FLOAT_EQ(s.Volume(), 1.0f);
  EXPECT_FLOAT_EQ(s.stream()->src->volume, 0.8f);  // FX multiplier
  EXPECT_NEAR(s.TimeLeft(), 3.0f, 0.002f);
  s.Pitch(2);
  // The 3 s left of the clip take 3 / 2 = 1.5 s at double speed. The sign of the pitch does not
  // matter here, and Length ignores pitch altogether.
  EXPECT_NEAR(s.TimeLeft(), 1.5f, 0.002f);  // what is left of the clip, at twice the speed
  s.Pitch(-2);
  EXPECT_NEAR(s.TimeLeft(), 1.5f, 0.002f);
  s.Pitch(0);
  EXPECT_FLOAT_EQ(s.TimeLeft(), 0.0f);  // a held sound has nothing left to hear
  EXPECT_FLOAT_EQ(s.Length(), 5.0f);
  s.Stop();
  // A finished sound reports 0.1 instead of 0 and logs the access.
  EXPECT_FLOAT_EQ(s.TimeLeft(), 0.1f);
  EXPECT_FLOAT_EQ(static_cast<float>(s), 0.1f);
  EXPECT_TRUE(te.HasLog(audio_test::AudioTag() + "Can not access the stream because it is already completed!"));
}

TEST(AudioStreams, StopsFadesAndOrder) {
  engine::testing::TestEngine te;
  Clips clips;
  clips.Add("Short", 0.5f);
  clips.Add("Long", 10);
  std::vector<std::string> heard;
  PlayingSound shortie = Named({"Short"})
                             .OnStop([&] { heard.push_back("stop"); })
                             .OnComplete([&] { heard.push_back("complete"); })
                             .Start();
  float t0 = Now();
  shortie.Stop(2);  // only 0.5 s are left: the fade takes that long
  ASSERT_TRUE(te.StepUntil([&] { return shortie == nullptr; }, 200));
  EXPECT_NEAR(Now() - t0, 0.5f, 3 * kFrame);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front(), "stop");
  heard.clear();
  Named({"Short"})
      .OnStop([&] { heard.push_back("stop"); })
      .OnComplete([&] { heard.push_back("complete"); })
      .Start()
      .Stop();
  // Sixty frames are a full second, twice the clip's length, so a completion action that was still
  // pending would have run by now.
  te.Step(60);
  EXPECT_EQ(heard, std::vector<std::string>{"stop"});  // a stop runs no completion action

  PlayingSound looping = Named({"Short"}).Loop(true).Start();
  t0 = Now();
  // The clip is only 0.5 s long, but a looping sound has no end to cut the fade short.
  looping.Stop(2);  // a looping sound fades over the full time
  ASSERT_TRUE(te.StepUntil([&] { return looping == nullptr; }, 400));
  EXPECT_NEAR(Now() - t0, 2.0f, 3 * kFrame);

  // A second fade replaces the first; a stop cancels a running fade.
  PlayingSound lng = Named({"Long"}).Start();
  bool first_done = false, second_done = false;
  lng.FadeVolume(0, 1, [&] { first_done = true; });
  lng.FadeVolume(0.5f, 0.5f, [&] { second_done = true; });
  // Longer than either fade, so a first_done that is still false means the first one was dropped
  // and not merely late.
  te.StepSeconds(1.2f);
  EXPECT_FALSE(first_done);
  EXPECT_TRUE(second_done);
  EXPECT_FLOAT_EQ(lng.Volume(), 0.5f);
  // first_done is still false from above, so it can serve again to show that Stop drops the fade's
  // callback.
  lng.FadeVolume(1, 1, [&] { first_done = true; });
  lng.Stop();
  te.StepSeconds(1.2f);
  EXPECT_FALSE(first_done);

  // Pausing twice or resuming a sound that is not paused changes and logs nothing.
  PlayingSound p = Named({"Long"}).Start();
  te.ClearLog();
  // Nothing is paused yet, so this resume must be silent, as must the second pause below.
  p.Pause(false);
  p.Pause(true);
  p.Pause(true);
  EXPECT_TRUE(te.log().empty());
  EXPECT_TRUE(p.IsPaused());
  te.StepSeconds(0.5f);
  EXPECT_TRUE(p.IsPlaying());  // a paused sound is not over
  // Loop counts belong to sequences. On a started single sound the call is logged and playback
  // goes on.
  p.stream()->SetLoops(3);
  EXPECT_TRUE(te.HasLogContaining("Set repetitions not supported for started single play."));
  EXPECT_TRUE(p.IsPlaying());
}

TEST(AudioStreams, SameMusicTwiceKeepsOneSound) {
  engine::testing::TestEngine te;
  Clips clips;
  clips.Add("Theme", 10);
  PlayingSound first = AudioControllerBase::PlayMusic("Theme", 1, true);
  te.StepSeconds(1);
  float pos = first.Time();
  // The same clip is already playing in the group, so the running sound is returned and takes over
  // the new volume and loop setting, with its position kept.
  PlayingSound second = AudioControllerBase::PlayMusic("theme", 0.5f, false);
  EXPECT_TRUE(first == second);
  EXPECT_TRUE(first.Equals(second));
  EXPECT_EQ(first.GetHashCode(), second.GetHashCode());
  EXPECT_FLOAT_EQ(first.Volume(), 0.5f);
  EXPECT_FALSE(first.Loop());
  EXPECT_FLOAT_EQ(first.Time(), pos);  // not restarted
  int playing = 0;
  // Counts playing streams, not elements, because finished ones stay in the pool.
  for (auto& s : AudioControllerBase::GetGroup(2)->elements()) playing += s->playing ? 1 : 0;
  EXPECT_EQ(playing, 1);
}

TEST(AudioStreams, PoolGrowsWhenBusyAndReusesFreeSources) {
  engine::testing::TestEngine te;
  Clips clips;
  clips.Add("Tick", 5);
  auto* fx = AudioControllerBase::GetGroup(0);
  std::vector<PlayingSound> sounds;
  for (int i = 0; i < 16; ++i) sounds.push_back(Named({"Tick"}).Start());
  EXPECT_EQ(fx->elements().size(), 16u);
  // The warning is written only in debug mode. The settings are shared and handed out as const,
  // hence the cast, and the flag is put back right after the one call that needs it.
  const_cast<VexoSettingsData&>(VexoSettings::settings()).audio_controller_debug = true;
  te.ClearLog();
  sounds.push_back(Named({"Tick"}).Start());
  const_cast<VexoSettingsData&>(VexoSettings::settings()).audio_controller_debug = false;
  EXPECT_EQ(fx->elements().size(), 17u);
  EXPECT_TRUE(te.HasLogContaining("Too many [16] sound streams are created for FX group."));
  // Each pooled stream has its own AudioSource component on the group's parent object.
  EXPECT_EQ(fx->src_parent()->GetComponents<engine::AudioSource>().size(), 17u);
  // All the others are still busy, so this makes number 3 the one free stream and the pool must
  // not grow.
  sounds[3].Stop();
  PlayingSound again = Named({"Tick"}).Start();
  EXPECT_EQ(again.stream(), fx->elements()[3].get());  // the first free pooled stream
  EXPECT_EQ(fx->elements().size(), 17u);
}

TEST(AudioStreams, SoloGroupStopsOthersUnlessTheyWaitForCompletion) {
  engine::testing::TestEngine te;
  Clips clips;
  clips.Add("One", 5);
  clips.Add("Two", 5);
  clips.Add("Three", 5);
  PlayingSound one = AudioControllerBase::PlayMusic("One");
  PlayingSound two = AudioControllerBase::PlayMusic("Two");
  // MUSIC is a solo group: a new sound stops the one before it when that has no completion
  // handler.
  EXPECT_FALSE(one.IsPlaying());
  // An empty handler is enough. What counts is that somebody waits for the completion, not what
  // the handler does.
  two.OnComplete([] {});
  te.ClearLog();
  PlayingSound three = AudioControllerBase::PlayMusic("Three");
  EXPECT_TRUE(two.IsPlaying() && three.IsPlaying());
  EXPECT_TRUE(
      te.HasLog(audio_test::AudioTag() +
                "[MUSIC] Sound Two cannot be stopped due to SOLO playback, as it has listeners for OnComplete."));
}

TEST(AudioStreams, CustomSourceLeavesTheGroupWhenItStops) {
  engine::testing::TestEngine te;
  Clips clips;
  auto* a = clips.Add("A", 0.2f);
  auto* obj = engine::SceneObject::Create("Speaker");
  auto* src = obj->AddComponent<engine::AudioSource>();
  auto* fx = AudioControllerBase::GetGroup(0);
  // Plays on a source the caller supplies instead of one from the pool.
  PlayingSound s = AudioControllerBase::Play(std::vector<engine::AudioClip*>{a}).Start(src);
  ASSERT_TRUE(s.IsPlaying());
  engine::AudioSource* pooled = nullptr;
  // TryGetSource refuses because the source is not a pooled one, though the stream is listed in
  // the group while it plays.
  EXPECT_FALSE(s.TryGetSource(pooled));
  EXPECT_EQ(fx->elements().size(), 1u);
  ASSERT_TRUE(te.StepUntil([&] { return s == nullptr; }, 100));
  // Pooled streams stay listed after they end; this one must leave, as its source belongs to the
  // caller.
  EXPECT_TRUE(fx->elements().empty());
}

TEST(AudioStreams, ADestroyedClipStopsItsSource) {
  engine::testing::TestEngine te;
  Clips clips;
  auto* a = clips.Add("Gone", 5);
  clips.Add("Next", 5);
  bool stopped = false, completed = false;
  PlayingSound s = Named({"Gone"}).OnStop([&] { stopped = true; }).OnComplete([&] { completed = true; }).Start();
  // A sequence that holds the same clip later on. It must survive the clip's destruction as long
  // as it has not come to it.
  PlayingSound seq = Named({"Next", "Gone"}).Start();
  engine::AudioSource* src = s.stream()->src.get();
  te.Step(2);
  engine::DestroyImmediate(a);
  te.Step(2);
  EXPECT_TRUE(stopped);
  EXPECT_FALSE(completed);  // not a natural end
  EXPECT_TRUE(s == nullptr);
  EXPECT_FALSE(src->is_playing());
  // Room for 32 frames of 2 channels. Mixing right after the clip is destroyed checks that the
  // mixer does not touch it any more.
  std::vector<float> out(64);
  engine::AudioMixer::Render(out.data(), 32, 2, 48000);
  // The pooled source plays the next sound as before.
  PlayingSound next = Named({"Next"}).Start();
  EXPECT_EQ(next.stream()->src.get(), src);
  EXPECT_TRUE(src->is_playing());
  EXPECT_TRUE(seq.IsPlaying());  // "Gone" was not reached yet
}

TEST(AudioStreams, RequestSettersAfterStart) {
  engine::testing::TestEngine te;
  Clips clips;
  clips.Add("A", 5);
  AudioHandler h = Named({"A"});
  PlayingSound s = h.Start();
  te.ClearLog();
  // Each of these settings is fixed once the sound has started, so every call is refused with its
  // own log line.
  h.Group(1).IgnorePause(true).AllowDuplicate(false).StartTime(1).Intervals({1});
  for (const char* setting : {"Group", "Ignore Pause", "AllowDuplicate", "StartTime", "Intervals"})
    EXPECT_TRUE(te.HasLog(audio_test::AudioTag() + "Can't be changed " + setting + " after start")) << setting;
  // Volume and pitch are different: the request passes them on to the sound that is already
  // playing.
  h.Volume(0.3f).Pitch(1.5f);
  EXPECT_FLOAT_EQ(s.Volume(), 0.3f);
  EXPECT_FLOAT_EQ(s.Pitch(), 1.5f);
  EXPECT_EQ(h.stream_group_id, 0);

  // AddIntervals adds entry by entry, or takes the entries when there are none.
  AudioHandler q;
  q.AddIntervals({0.5f});
  // The list has one entry, so 0.25 is added to 0.5 and the 9, which has no partner, is dropped.
  q.AddIntervals({0.25f, 9});
  EXPECT_EQ(q.intervals.value(), std::vector<float>{0.75f});

  // Without clips the actions still run, one frame later.
  int calls = 0;
  PlayingSound none = AudioHandler().OnComplete([&] { ++calls; }).OnStop([&] { ++calls; }).Start();
  EXPECT_TRUE(none == PlayingSound::Empty);
  // The actions are delayed on purpose, so the caller has the returned handle before they run.
  EXPECT_EQ(calls, 0);
  te.Step(2);
  EXPECT_EQ(calls, 2);
  EXPECT_FLOAT_EQ(static_cast<float>(AudioHandler()), 0.1f);
}

TEST(AudioStreams, PhraseAnimationFollowsTheLine) {
  engine::testing::TestEngine te;
  Clips clips;
  clips.Add("Hello", 0.3f);
  std::vector<bool> talk;
  auto anim = [&](bool on) { talk.push_back(on); };
  PlayingSound s = Named({"Hello"}).StartPhrase(anim);
  // StartPhrase moves the request to group 1, VOICE, without being asked for a group.
  EXPECT_EQ(s.stream()->container, AudioControllerBase::GetGroup(1));
  ASSERT_TRUE(te.StepUntil([&] { return s == nullptr; }, 100));
  EXPECT_EQ(talk, (std::vector<bool>{true, false}));

  talk.clear();
  Named({"Hello"}).StartPhrase(anim).Stop();  // stopped: the mouth closes too
  EXPECT_EQ(talk, (std::vector<bool>{true, false}));

  talk.clear();
  AudioControllerBase::GetGroup(1)->Mute(true, false);
  EXPECT_TRUE(Named({"Hello"}).StartPhrase(anim) == nullptr);
  // A muted group refuses the line without calling the animation at all, unlike the closed scene
  // gate, which opens and closes the mouth.
  EXPECT_TRUE(talk.empty());
}

TEST(AudioStreams, GroupFadeInRealTimeWhilePaused) {
  engine::testing::TestEngine te;
  Clips clips;
  clips.Add("A", 10);
  auto* fx = AudioControllerBase::GetGroup(0);
  PlayingSound s = Named({"A"}).Start();
  std::vector<std::pair<float, float>> steps;  // (time, volume); a handler still reads the old value
  std::vector<float> seen_before;
  // Handlers get the new volume times the group multiplier and run before Volume() is updated.
  fx->OnGroupVolumeChanged += engine::Delegate<void(float)>(&steps, [&](float v) {
    steps.emplace_back(Now(), v);
    seen_before.push_back(fx->Volume());
  });
  // Game time stands still from here on, so the fade can only advance on real time, which is also
  // what Now() reads.
  engine::Time::set_time_scale(0);
  float t0 = Now();
  fx->SetVolume(0, 1, false);
  te.StepSeconds(1.5f);
  // The 1 s fade moves in five steps 0.2 s apart, the first of them at once. With the 0.8
  // multiplier the reported values are 0.64, 0.48, 0.32, 0.16 and 0.
  ASSERT_EQ(steps.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(steps[i].first - t0, 0.2f * i, 2 * kFrame) << i;
    EXPECT_NEAR(steps[i].second, 0.8f * (1 - 0.2f * (i + 1)), 1e-4f) << i;
    EXPECT_NEAR(seen_before[i], 1 - 0.2f * i, 1e-4f) << i;
  }
  EXPECT_FLOAT_EQ(fx->Volume(), 0.0f);
  EXPECT_FLOAT_EQ(s.stream()->src->volume, 0.0f);
  EXPECT_FALSE(engine::Prefs::HasKey("vexogroupvolumeFX"));
  // The time scale is a global setting, so it is put back to normal.
  engine::Time::set_time_scale(1);
}

}  // namespace
}  // namespace Vexo::Audio
