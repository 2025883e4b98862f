#pragma once
// Mixer state shared by sources, listener and mixer. Everything here is
// guarded by `mu`: the device callback reads and advances voices on the
// audio thread.
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"

namespace engine {

class AudioSource;

namespace audio_detail {

struct Shot {
  std::shared_ptr<const ClipData> clip;
  double pos = 0;
  float gain = 1;
};

struct Voice {
  AudioSource* owner = nullptr;
  std::shared_ptr<const ClipData> clip;
  double pos = 0;  // sample frames
  bool playing = false;
  bool paused = false;
  bool ended = false;  // natural end not yet reported
  float gain = 1;      // volume, 0 when muted
  float pitch = 1;
  bool loop = false;
  bool ignore_pause = false;
  AudioMixerGroup* group = nullptr;
  std::vector<Shot> shots;
};

struct MixerState {
  std::recursive_mutex mu;
  std::vector<Voice*> voices;
  std::vector<std::unique_ptr<AudioMixerGroup>> groups;
  float listener_volume = 1;
  bool listener_pause = false;
  AudioMixer::Mode mode = AudioMixer::Mode::FrameClock;
  unsigned device = 0;
  int rate = 48000;
  int channels = 2;
};

MixerState& State();
void Register(Voice* v);
void Unregister(Voice* v);

}  // namespace audio_detail
}  // namespace engine
