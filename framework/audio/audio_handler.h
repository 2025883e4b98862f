#pragma once
// A sound is played in two objects: the fluent request (AudioHandler), which
// plays nothing until started, and the handle of the started sound
// (PlayingSound), which goes inert for good once the sound stops or ends.
//
//   PlayingSound s = AudioControllerBase::Play({"Bell"}).Volume(0.5f).Loops(2).Start();
//   co_yield s;  // a step routine waits until the sound is over
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/routines/routine.h"

namespace Vexo::Audio {

class AudioStream;
class AudioStreamContainer;

class PlayingSound {
 public:
  using Action = std::function<void()>;
  PlayingSound() = default;
  // Bound only when the stream is playing; otherwise the handle is silent and empty.
  explicit PlayingSound(const std::shared_ptr<AudioStream>& stream);
  static const PlayingSound Empty;

  bool allowWarnings = true;

  // The stream while its sound lasts; null afterwards.
  AudioStream* stream() const;
  std::shared_ptr<AudioStream> shared_stream() const;

  bool IsPlaying() const;
  bool IsSequence() const;
  bool IsPaused() const;
  bool Mute() const;
  float Volume() const;
  float Pitch() const;
  bool Loop() const;
  int Loops() const;
  float Time() const;
  float TimeLeft() const;
  float Length() const;
  engine::AudioClip* Clip() const;
  bool IgnoreListenerPause() const;
  engine::AudioMixerGroup* MixerGroup() const;

  PlayingSound& Volume(float volume);
  PlayingSound& Loop(bool loop);
  PlayingSound& Loops(int repetitions);
  PlayingSound& Mute(bool mute);
  PlayingSound& Pitch(float pitch);
  PlayingSound& MixerGroup(engine::AudioMixerGroup* group);
  PlayingSound& Time(float seconds);
  PlayingSound& Pause(bool pause);
  PlayingSound& FadeVolume(float target, float duration, Action callback = {});
  // Without a sound the action runs next frame.
  PlayingSound& OnComplete(Action action);
  PlayingSound& OnStop(Action action);
  PlayingSound& Stop();
  PlayingSound& Stop(float fade_duration);
  PlayingSound& Wait() { return *this; }
  // True with the source when it is one of the group's pooled sources.
  bool TryGetSource(engine::AudioSource*& source) const;
  void Dispose();
  explicit operator float() const { return TimeLeft(); }

  // Waits while the sound lasts, or while the play gate refuses sounds:
  // `co_yield sound;` in a step routine.
  operator std::shared_ptr<engine::StepEnumerator>() const;  // NOLINT: a wait for routines

  // Equal when both lack a sound or both refer to the same one.
  bool operator==(const PlayingSound& other) const;
  bool operator==(std::nullptr_t) const { return stream() == nullptr; }
  bool Equals(const PlayingSound& other) const;
  size_t GetHashCode() const;

 private:
  // Guarded reads: without a stream, warn once it had one.
  AudioStream* Guarded() const;
  std::weak_ptr<AudioStream> stream_;
  uint64_t session_ = 0;
  bool had_stream_ = false;
};

class AudioHandler {
 public:
  using Action = std::function<void()>;
  using Clips = std::vector<engine::Ref<engine::AudioClip>>;
  AudioHandler() = default;
  explicit AudioHandler(Clips clips) : audio_clips(std::move(clips)) {}

  bool loop = false;
  float volume = 1;
  int stream_group_id = 0;
  bool duplicates_allowed = true;
  bool ignore_pause = false;
  bool managed_call_stop = true;
  int repeats = 0;  // plays of a sequence; negative: forever
  float pitch = 1;
  float start_time = 0;
  std::optional<std::vector<float>> intervals;
  engine::AudioMixerGroup* mixer_group = nullptr;
  Action complete_action;
  Action stop_action;
  Clips audio_clips;
  PlayingSound playingSound;

  // Started while its sound lasts.
  bool isSoundStarted() const;

  AudioHandler& Group(int index);
  AudioHandler& LikeVoice() { return Group(1); }
  AudioHandler& LikeMusic() { return Group(2); }
  AudioHandler& Volume(float volume);
  AudioHandler& Loop(bool loop);
  AudioHandler& Loops(int repetitions);
  AudioHandler& Pitch(float pitch);
  AudioHandler& OnComplete(Action action);
  AudioHandler& OnStop(Action action);
  AudioHandler& MixerGroup(engine::AudioMixerGroup* group);
  AudioHandler& IgnorePause(bool ignore);
  AudioHandler& AllowDuplicate(bool allow);
  AudioHandler& StartTime(float seconds);
  AudioHandler& Intervals(std::vector<float> intervals);
  // Adds entry by entry to the present intervals, or takes these when there are none.
  AudioHandler& AddIntervals(const std::vector<float>& add);
  AudioHandler& Source(engine::AudioSource*) { return *this; }
  AudioHandler& SetVolume(float v) { return Volume(v); }
  AudioHandler& SetLoop(bool l) { return Loop(l); }
  AudioHandler& SetPitch(float p) { return Pitch(p); }
  AudioHandler& SetIgnorePause(bool i) { return IgnorePause(i); }
  AudioHandler& SetIntervals(std::vector<float> i) { return Intervals(std::move(i)); }
  AudioHandler& SetMixerGroup(engine::AudioMixerGroup* g) { return MixerGroup(g); }
  AudioHandler& DisableWarning() { return *this; }
  AudioHandler& DisableManagedStopCall() {
    managed_call_stop = false;
    return *this;
  }
  bool Loop() const { return loop; }
  float Pitch() const { return pitch; }
  float Volume() const { return volume; }

  PlayingSound Start() { return InternalStart(nullptr); }
  PlayingSound Play() { return InternalStart(nullptr); }
  // On the given source; a missing one means a pooled source.
  PlayingSound Start(engine::AudioSource* source) { return InternalStart(source); }
  PlayingSound Play(engine::AudioSource* source) { return InternalStart(source); }
  PlayingSound Playing();
  PlayingSound Wait() { return Playing(); }
  // A voice line with a talk animation: called with true now and with false
  // when the line is over (ended, stopped or refused). Empty for a muted voice group.
  PlayingSound StartPhrase(std::function<void(bool)> animation_action);
  // Started: the time left; else starts and gives the length, or 0.1 when nothing plays.
  explicit operator float();
  float CalculateFullLength() const;

 private:
  PlayingSound InternalStart(engine::AudioSource* source);
  bool Refuse(const char* setting) const;
};

}  // namespace Vexo::Audio
