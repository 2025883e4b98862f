#pragma once
// A sound emitter on a scene object (several per object are fine).
//
// is_playing is true right after Play, stays true while the listener is
// paused (position holds), is false while this source is paused, and is
// false with time 0 after Stop or a natural end. Pitch changes speed by
// resampling; a pitch <= 0 is silent and does not advance. Changing `clip`
// while it plays stops the source.
#include <functional>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"

namespace engine {

namespace audio_detail {
struct Voice;
}

class AudioSource : public Behaviour {
 public:
  AudioSource();
  ~AudioSource() override;

  Ref<AudioClip> clip;
  float volume = 1;  // 0..1
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  bool ignore_listener_pause = false;
  bool play_on_awake = true;  // plays when enabled, if there is a clip
  AudioMixerGroup* output_audio_mixer_group = nullptr;
  // Main thread, in the frame the clip ended by itself (not on Stop).
  std::function<void()> on_end;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Plays `clip` over whatever plays here without touching `clip`/time.
  void PlayOneShot(AudioClip* shot, float volume_scale = 1);

  bool is_playing() const;
  bool is_paused() const;
  float time() const;
  void set_time(float seconds);
  int time_samples() const;
  void set_time_samples(int samples);
  int one_shots_playing() const;

  // Mixer use: settings to the voice (caller holds the mixer lock).
  void SyncVoice();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::unique_ptr<audio_detail::Voice> voice_;
  Ref<AudioClip> playing_clip_;
  bool seek_pending_ = false;
};

}  // namespace engine
