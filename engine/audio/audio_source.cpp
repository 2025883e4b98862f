/*
 * Turns a scene object's sound settings and play calls into the state of one voice that the mixer
 * reads. The public fields are plain values that reach the voice only through SyncVoice, which
 * Play and PlayOneShot call at once and the mixer calls under its lock. The play, stop and
 * position calls take that same lock, because the device callback may be mixing on the audio
 * thread. seek_pending_ carries a position set beforehand into the next Play.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_internal.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace engine {

using audio_detail::State;

AudioSource::AudioSource() : voice_(std::make_unique<audio_detail::Voice>()) {
  voice_->owner = this;
  audio_detail::Register(voice_.get());
}

// The voice leaves the mixer in the destructor body, while voice_ still exists; members are
// destroyed after it.
AudioSource::~AudioSource() { audio_detail::Unregister(voice_.get()); }

// Takes no lock itself. Volume is clamped on the way, so a volume of 1.5 mixes as gain 1 while the
// field keeps 1.5.
void AudioSource::SyncVoice() {
  auto& v = *voice_;
  if (v.playing && (!playing_clip_ || clip.get() != playing_clip_.get())) {
    // The clip was swapped or destroyed under a playing source.
    v.playing = false;
    v.paused = false;
    v.pos = 0;
    playing_clip_.reset();
  }
  v.gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  v.pitch = pitch;
  v.loop = loop;
  v.ignore_pause = ignore_listener_pause;
  v.group = output_audio_mixer_group;
}

void AudioSource::Play() {
  if (!is_active_and_enabled()) {
    Log::Warning("Can not play a disabled audio source");
    return;
  }
  AudioClip* c = clip.get();
  std::lock_guard lock(State().mu);
  SyncVoice();
  auto& v = *voice_;
  if (!c) return;
  // A source still playing the same clip, paused or not, starts over, as does one given another
  // clip; a pending seek skips this reset.
  if (!seek_pending_ && (v.playing || playing_clip_.get() != c)) v.pos = 0;
  // A seek to 900 on a stopped source, followed by a change to a 500-frame clip, lands here and
  // starts at 0.
  if (v.pos >= c->samples()) v.pos = 0;
  seek_pending_ = false;
  v.clip = c->shared_data();
  playing_clip_ = c;
  v.playing = true;
  v.paused = false;
  v.ended = false;
}

void AudioSource::Stop() {
  std::lock_guard lock(State().mu);
  auto& v = *voice_;
  v.playing = false;
  v.paused = false;
  v.ended = false;
  v.pos = 0;
  v.shots.clear();
  seek_pending_ = false;
}

void AudioSource::Pause() {
  std::lock_guard lock(State().mu);
  voice_->paused = true;
}

void AudioSource::UnPause() {
  std::lock_guard lock(State().mu);
  voice_->paused = false;
}

void AudioSource::PlayOneShot(AudioClip* shot, float volume_scale) {
  if (!shot) {
    Log::Warning("PlayOneShot was called with a null audio clip");
    return;
  }
  if (!is_active_and_enabled()) {
    Log::Warning("Can not play a disabled audio source");
    return;
  }
  std::lock_guard lock(State().mu);
  SyncVoice();
  auto& shots = voice_->shots;
  // Bounded, so a caller firing every frame cannot grow the mix without end.
  if (shots.size() >= 32) shots.erase(shots.begin());
  shots.push_back({shot->shared_data(), 0, std::max(0.0f, volume_scale)});
}

bool AudioSource::is_playing() const {
  std::lock_guard lock(State().mu);
  // The clip comparison makes a swapped clip read as stopped even before the next SyncVoice acts
  // on it.
  return voice_->playing && !voice_->paused && playing_clip_ && clip.get() == playing_clip_.get();
}

bool AudioSource::is_paused() const {
  std::lock_guard lock(State().mu);
  return voice_->paused;
}

float AudioSource::time() const {
  std::lock_guard lock(State().mu);
  int freq = voice_->clip ? voice_->clip->frequency : (clip ? clip->frequency() : 0);
  return freq > 0 ? static_cast<float>(voice_->pos / freq) : 0.0f;
}

void AudioSource::set_time(float seconds) {
  AudioClip* c = clip.get();
  if (!c) return;
  set_time_samples(static_cast<int>(std::floor(std::max(0.0f, seconds) * static_cast<double>(c->frequency()))));
}

int AudioSource::time_samples() const {
  std::lock_guard lock(State().mu);
  return static_cast<int>(voice_->pos);
}

void AudioSource::set_time_samples(int samples) {
  AudioClip* c = clip.get();
  if (!c) return;
  std::lock_guard lock(State().mu);
  int frames = c->samples();
  // The last frame is frames - 1: on a 1000-frame clip a request for 5000 gives 999.
  voice_->pos = frames > 0 ? std::clamp(samples, 0, frames - 1) : 0;
  seek_pending_ = true;
}

int AudioSource::one_shots_playing() const {
  std::lock_guard lock(State().mu);
  return static_cast<int>(voice_->shots.size());
}

void AudioSource::OnEnable() {
  if (play_on_awake && clip) Play();
}

// Disabling also rewinds and drops one-shots, so re-enabling with play_on_awake starts from frame
// 0.
void AudioSource::OnDisable() { Stop(); }

VEXO_REGISTER(AudioSource, Behaviour) {
  b.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("ignore_listener_pause", &AudioSource::ignore_listener_pause)
      .Field("play_on_awake", &AudioSource::play_on_awake)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause);
}

VEXO_REGISTER(AudioListener, Behaviour) {}

}  // namespace engine
