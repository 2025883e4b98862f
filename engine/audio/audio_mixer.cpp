/*
 * Plays the registered voices on one of two clocks. With a device open, SDL's callback runs
 * Render, which resamples, mixes and advances them; otherwise Update moves the positions by frame
 * time without producing sound. Either way a voice that runs out sets its ended flag, and Update
 * later calls on_end after releasing the lock. Shared state sits behind one recursive mutex, so
 * methods holding it can call others that lock it. Update is needed in both modes, because it also
 * syncs voices with their sources and logs stream errors.
 */
#include "engine/audio/audio_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_internal.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"

namespace engine {
namespace audio_detail {

MixerState& State() {
  static MixerState s;
  return s;
}

void Register(Voice* v) {
  std::lock_guard lock(State().mu);
  // The list holds plain pointers and does not own them, so a voice must be unregistered before it
  // is destroyed.
  State().voices.push_back(v);
}

void Unregister(Voice* v) {
  // Waits for a Render in progress; once this returns, the mixer no longer touches the voice.
  std::lock_guard lock(State().mu);
  auto& vs = State().voices;
  vs.erase(std::remove(vs.begin(), vs.end(), v), vs.end());
}

}  // namespace audio_detail

using audio_detail::State;
using audio_detail::Voice;

namespace {

// Advances a clip position by `frames` source frames; true at a natural end.
bool AdvancePos(double& pos, double frames, const ClipData& clip, bool loop) {
  // With 100 clip frames, pos 95 and 10 to go, pos reaches 105: a loop continues at 5, otherwise
  // pos returns to 0 and the clip has ended. fmod also covers steps longer than the whole clip.
  pos += frames;
  if (pos < clip.frames) return false;
  if (loop && clip.frames > 0) {
    pos = std::fmod(pos, static_cast<double>(clip.frames));
    return false;
  }
  pos = 0;
  return true;
}

bool Audible(const Voice& v, const audio_detail::MixerState& s) {
  return !v.paused && (!s.listener_pause || v.ignore_pause);
}

// The inner loop of MixClip for one channel layout: CC clip channels into
// CH output channels (0: any, read from `map`), no division per sample.
template <int CC, int CH>
bool MixLoop(float* out, int frames, int channels, const float* pcm, int n, int cc, const int* map, double& pos,
             double step, float gain, bool loop) {
  const int ch = CH > 0 ? CH : channels;
  const int stride = CC > 0 ? CC : cc;
  for (int f = 0; f < frames; ++f) {
    if (pos >= n) {
      if (!loop) return true;
      pos = std::fmod(pos, static_cast<double>(n));
    }
    int i0 = static_cast<int>(pos);
    // The last frame has no successor: a loop blends into frame 0, otherwise the last frame is
    // blended with itself.
    int i1 = i0 + 1 < n ? i0 + 1 : (loop ? 0 : i0);
    // At pos 10.25 the output is three quarters of frame 10 and one quarter of frame 11.
    float frac = static_cast<float>(pos - i0);
    const float* a = pcm + static_cast<size_t>(i0) * stride;
    const float* b = pcm + static_cast<size_t>(i1) * stride;
    float* o = out + static_cast<size_t>(f) * ch;
    if constexpr (CC == 1 && CH == 2) {
      float v = (a[0] + (b[0] - a[0]) * frac) * gain;
      o[0] += v;
      o[1] += v;
    } else if constexpr (CC == 2 && CH == 2) {
      o[0] += (a[0] + (b[0] - a[0]) * frac) * gain;
      o[1] += (a[1] + (b[1] - a[1]) * frac) * gain;
    } else {
      for (int c = 0; c < ch; ++c) o[c] += (a[map[c]] + (b[map[c]] - a[map[c]]) * frac) * gain;
    }
    pos += step;
  }
  return false;
}

// Adds `frames` output frames of `clip` from `pos` (linear resampling);
// true when the clip ran out (and does not loop).
bool MixClip(float* out, int frames, int channels, const ClipData& clip, double& pos, double step, float gain,
             bool loop) {
  const int n = clip.frames;
  const int cc = clip.channels;
  if (n <= 0) return true;
  // The frames these output frames read (the one after the last for the
  // interpolation); a loop that wraps reads them all.
  const double last = pos + static_cast<double>(frames) * step;
  // With pos 100, 512 output frames and step 0.5, last is 356 and upto 358. The final read sits at
  // 355.5 and needs frames 355 and 356, so both are decoded.
  const int upto = loop && last >= n ? n : static_cast<int>(std::min<double>(n, std::floor(last) + 2));
  const float* pcm = clip.Samples(upto);
  bool ended;
  if (cc == 1 && channels == 2) {
    ended = MixLoop<1, 2>(out, frames, channels, pcm, n, cc, nullptr, pos, step, gain, loop);
  } else if (cc == 2 && channels == 2) {
    ended = MixLoop<2, 2>(out, frames, channels, pcm, n, cc, nullptr, pos, step, gain, loop);
  } else {
    // Output channel c reads clip channel c % cc, worked out once.
    int map[8];
    std::vector<int> wide;
    int* m = map;
    if (channels > 8) {
      wide.resize(static_cast<size_t>(channels));
      m = wide.data();
    }
    for (int c = 0; c < channels; ++c) m[c] = c % cc;
    ended = MixLoop<0, 0>(out, frames, channels, pcm, n, cc, m, pos, step, gain, loop);
  }
  if (ended) return true;
  // MixLoop tests the position before each frame, not after the last one. A clip that ends exactly
  // with the buffer is caught here and not a buffer later.
  if (pos >= n) {
    if (!loop) return true;
    pos = std::fmod(pos, static_cast<double>(n));
  }
  return false;
}

void DeviceCallback(void*, Uint8* stream, int len) {
  auto& s = State();
  // 4096 bytes of stereo floats are 1024 samples, hence 512 frames.
  int frames = len / static_cast<int>(sizeof(float)) / s.channels;
  AudioMixer::Render(reinterpret_cast<float*>(stream), frames, s.channels, s.rate);
}

}  // namespace

float AudioMixerGroup::volume() const {
  std::lock_guard lock(State().mu);
  return volume_;
}
void AudioMixerGroup::set_volume(float volume) {
  std::lock_guard lock(State().mu);
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}
bool AudioMixerGroup::mute() const {
  std::lock_guard lock(State().mu);
  return mute_;
}
void AudioMixerGroup::set_mute(bool mute) {
  std::lock_guard lock(State().mu);
  mute_ = mute;
}

float AudioListener::volume() {
  std::lock_guard lock(State().mu);
  return State().listener_volume;
}
void AudioListener::set_volume(float volume) {
  std::lock_guard lock(State().mu);
  // No upper bound here, unlike a group's volume; Render clamps the finished mix instead.
  State().listener_volume = std::max(0.0f, volume);
}
bool AudioListener::pause() {
  std::lock_guard lock(State().mu);
  return State().listener_pause;
}
void AudioListener::set_pause(bool paused) {
  std::lock_guard lock(State().mu);
  State().listener_pause = paused;
}

AudioMixer::Mode AudioMixer::mode() {
  std::lock_guard lock(State().mu);
  return State().mode;
}

AudioMixerGroup* AudioMixer::CreateGroup(const std::string& name) {
  std::lock_guard lock(State().mu);
  // FindGroup locks the mutex again, which works because it is recursive. Asking for an existing
  // name returns that group.
  if (AudioMixerGroup* g = FindGroup(name)) return g;
  // Groups are held by unique_ptr so that pointers handed out stay valid when the vector grows.
  State().groups.push_back(std::make_unique<AudioMixerGroup>(name));
  return State().groups.back().get();
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& name) {
  std::lock_guard lock(State().mu);
  for (auto& g : State().groups)
    if (g->name() == name) return g.get();
  return nullptr;
}

void AudioMixer::Update(float dt) {
  auto& s = State();
  // Refs and not plain pointers, since one on_end callback may destroy a source that is still
  // waiting in this list.
  std::vector<Ref<AudioSource>> ended;
  std::vector<std::string> errors;
  {
    std::lock_guard lock(s.mu);
    // Streams that failed to open while being mixed say so here, on the main thread.
    std::string error;
    for (Voice* v : s.voices) {
      if (v->clip && v->clip->stream && v->clip->stream->TakeError(error)) errors.push_back(error);
      for (const auto& shot : v->shots)
        if (shot.clip->stream && shot.clip->stream->TakeError(error)) errors.push_back(error);
    }
    for (Voice* v : s.voices) v->owner->SyncVoice();
    // In device mode Render already moves the positions; advancing them here too would count the
    // time twice.
    if (s.mode == Mode::FrameClock && dt > 0) {
      for (Voice* v : s.voices) {
        if (!Audible(*v, s)) continue;
        // A dt of 0.016 at pitch 2 gives 0.032 seconds, or 1411.2 frames of a 44100 Hz clip. Zero
        // or negative pitch holds the position.
        double secs = v->pitch > 0 ? static_cast<double>(dt) * v->pitch : 0.0;
        if (secs <= 0) continue;
        if (v->playing && v->clip && AdvancePos(v->pos, secs * v->clip->frequency, *v->clip, v->loop)) {
          v->playing = false;
          v->ended = true;
        }
        auto& shots = v->shots;
        // The index moves on only when nothing was erased, since an erase shifts the next shot
        // into slot k.
        for (size_t k = 0; k < shots.size();) {
          if (AdvancePos(shots[k].pos, secs * shots[k].clip->frequency, *shots[k].clip, false))
            shots.erase(shots.begin() + static_cast<long>(k));
          else
            ++k;
        }
      }
    }
    // Picks up ends set just above or by Render on the audio thread; clearing the flag reports
    // each end once.
    for (Voice* v : s.voices) {
      if (!v->ended) continue;
      v->ended = false;
      ended.emplace_back(v->owner);
    }
  }
  // From here the lock is released, so logging and callbacks do not hold up the audio thread, and
  // a callback may add or remove voices.
  for (const std::string& e : errors) Log::Error(e);
  for (auto& r : ended) {
    AudioSource* src = r.get();
    if (!src || !src->on_end) continue;
    // Caught per source, so one failing callback does not keep the others from running.
    try {
      src->on_end();
    } catch (const std::exception& e) {
      Log::Exception(e);
    }
  }
}

void AudioMixer::Render(float* out, int frames, int channels, int rate) {
  if (!out || frames <= 0 || channels <= 0 || rate <= 0) return;
  // MixClip only adds to the buffer, so it has to start silent; with no voices this is also the
  // output.
  std::fill(out, out + static_cast<size_t>(frames) * channels, 0.0f);
  auto& s = State();
  std::lock_guard lock(s.mu);
  for (Voice* v : s.voices) {
    // Paused voices are skipped entirely and so keep their position.
    if (!Audible(*v, s)) continue;
    float gain = v->gain * s.listener_volume;
    // Muting only sets the gain to 0: the voice keeps advancing and still reaches its end.
    if (v->group) gain = v->group->mute() ? 0.0f : gain * v->group->volume();
    double pitch = v->pitch > 0 ? v->pitch : 0.0;
    if (pitch <= 0) continue;
    if (v->playing && v->clip) {
      // Source frames per output frame: a 44100 Hz clip at pitch 1 on a 48000 Hz output steps by
      // 0.91875.
      double step = pitch * v->clip->frequency / rate;
      if (MixClip(out, frames, channels, *v->clip, v->pos, step, gain, v->loop)) {
        v->playing = false;
        v->pos = 0;
        v->ended = true;
      }
    }
    // Shots take the voice's gain and pitch along with their own gain, and play on whether or not
    // the main clip is playing.
    auto& shots = v->shots;
    for (size_t k = 0; k < shots.size();) {
      auto& sh = shots[k];
      double step = pitch * sh.clip->frequency / rate;
      if (MixClip(out, frames, channels, *sh.clip, sh.pos, step, gain * sh.gain, false))
        shots.erase(shots.begin() + static_cast<long>(k));
      else
        ++k;
    }
  }
  // Clamped once after summing: two voices at 0.8 add up to 1.6 and come out as 1.0.
  for (size_t i = 0, n = static_cast<size_t>(frames) * channels; i < n; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

bool AudioMixer::OpenDevice(int rate, int buffer_frames) {
  auto& s = State();
  // An open device is kept, and the arguments of a second call are ignored.
  if (s.device) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("No audio device (") + SDL_GetError() + "); sound follows the frame clock");
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = rate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(buffer_frames);
  want.callback = DeviceCallback;
  // SDL may change only the frequency, so the rate is taken from have below, while stereo float
  // output can be relied on.
  SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (dev == 0) {
    Log::Warning(std::string("Audio device could not be opened (") + SDL_GetError() +
                 "); sound follows the frame clock");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  {
    // SDL opens devices paused, so the rate, channels and mode are in place before the unpause
    // below lets the first callback run.
    std::lock_guard lock(s.mu);
    s.device = dev;
    s.rate = have.freq;
    s.channels = 2;
    s.mode = Mode::Device;
  }
  SDL_PauseAudioDevice(dev, 0);
  return true;
}

void AudioMixer::CloseDevice() {
  auto& s = State();
  unsigned dev;
  {
    // The lock covers only the state change. Closing waits for a running callback, and that
    // callback needs this mutex in Render, so closing under the lock could deadlock.
    std::lock_guard lock(s.mu);
    dev = s.device;
    s.device = 0;
    s.mode = Mode::FrameClock;
  }
  if (dev) {
    SDL_CloseAudioDevice(dev);  // waits for a running callback
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

int AudioMixer::output_rate() {
  std::lock_guard lock(State().mu);
  return State().rate;
}

size_t AudioMixer::source_count() {
  std::lock_guard lock(State().mu);
  return State().voices.size();
}

void AudioMixer::Reset() {
  // Called before locking for the same reason. Registered voices stay in the list.
  CloseDevice();
  auto& s = State();
  std::lock_guard lock(s.mu);
  s.groups.clear();
  s.listener_volume = 1;
  s.listener_pause = false;
  s.rate = 48000;
}

}  // namespace engine
