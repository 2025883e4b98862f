#pragma once
// One playback slot: an engine audio source plus what the controller keeps
// for it. A stream plays one clip (its end found by polling the source) or a
// sequence of clips with pauses and repeats. Pooled streams sit on their
// group's persistent object and are reused; a custom stream wraps a source
// the caller passed in and leaves its group when it stops.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/routines/routine.h"

namespace Vexo::Audio {

class AudioHandler;
class AudioStreamContainer;
class PlayingSound;

// The state of a running sequence: the clips, the pause before each (an
// optional extra entry is the pause after the last), the plays left.
struct AudioSequenceStream {
  std::vector<engine::Ref<engine::AudioClip>> clips;
  std::optional<std::vector<float>> intervals;
  float length = 0;      // the request's full length, taken at creation
  int repeats = 0;       // negative: forever
  int index = 0;         // next clip
  bool delayNow = true;  // the pause before clip `index` is still due
  void Reset() {
    index = 0;
    delayNow = true;
  }
};

class AudioStream : public std::enable_shared_from_this<AudioStream> {
 public:
  using Action = std::function<void()>;
  static constexpr const char* wrongOnCompleteSubscribe =
      "You are trying to add a listener to the OnComplete event, while the sound is in the loop. Under these "
      "conditions, the event will never be triggered.\nYou can use the Onstop event that will be triggered when sound "
      "is interrupted.\nThe subscription will still be successful if you are confident that you are doing.";

  // A clip's name without the resource folder it was loaded from.
  static std::string ClipName(const engine::AudioClip* clip);

  // Turns off the source's automatic play and appends the stream to the group's list.
  static std::shared_ptr<AudioStream> Create(engine::AudioSource* source, AudioStreamContainer* group);

  engine::Ref<engine::AudioSource> src;
  AudioStreamContainer* container = nullptr;
  bool playing = false;  // a sound is assigned (also while paused)
  bool paused = false;
  bool mute_self = false;
  float volume_self = 1;
  float pitch_self = 1;
  Action OnComplete;  // once, at a natural end

  PlayingSound Play(AudioHandler& handler, bool firstOnly);
  void SetVolume(float volume);
  void SetMute(bool mute);
  void SetPitch(float pitch);
  void SetLoops(int repetitions);
  void SetOutputMixerGroup(engine::AudioMixerGroup* group);
  float GetTimeLeft() const;
  float GetLength() const;
  bool IsSequence() const { return sequence_ != nullptr; }
  const AudioSequenceStream* sequence() const { return sequence_.get(); }
  bool IsPlayingClip(const std::string& clip_name, bool searchInWholeSequence) const;
  std::string GetClipName() const;
  bool IsAttachedTo(const engine::SceneObject* object) const;
  bool IsPooled() const;
  void StartSoundStopMonitor();
  void KillSoundStopMonitor();
  void SetSmoothVolume(float duration, float target, Action callback);
  void Stop(float fade_duration);
  void Stop();
  void Pause(bool pause);
  void CompleteStream();
  void OnGroupVolume(float volume);
  void LogClip(const std::string& msg, bool error = false) const;

  // The stop event: run once when the sound stops for any reason, then cleared.
  void AddOnStop(Action action);
  bool HasOnComplete() const { return static_cast<bool>(OnComplete); }
  // Grows at every stop, so handles made for an earlier sound are inert.
  uint64_t session() const { return session_; }
  explicit operator bool() const { return static_cast<bool>(src); }

 private:
  static engine::Routine RunSequence(std::shared_ptr<AudioStream> self, std::shared_ptr<AudioSequenceStream> sequence);
  static engine::Routine WatchEnd(std::shared_ptr<AudioStream> self);
  static engine::Routine SmoothVolume(std::shared_ptr<AudioStream> self, float duration, float target, Action callback);
  void StopRoutine(engine::RoutineHandle& handle);
  bool IgnoresPause() const;

  std::vector<Action> on_stop_;
  std::shared_ptr<AudioSequenceStream> sequence_;
  engine::RoutineHandle sequence_routine_;
  engine::RoutineHandle sound_stop_monitor_;
  engine::RoutineHandle smooth_volume_change_action_;
  uint64_t session_ = 0;
};

// Polls a stream's source once a frame until its sound is over: while the
// source plays or holds a position (a paused source keeps its position).
class WaitForEndAudio : public engine::StepEnumerator {
 public:
  explicit WaitForEndAudio(std::shared_ptr<AudioStream> stream) : stream_(std::move(stream)) {}
  bool MoveNext() override;
  void Reset() override {}

 private:
  std::shared_ptr<AudioStream> stream_;
};

}  // namespace Vexo::Audio
