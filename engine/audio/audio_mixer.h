#pragma once
// The mixer. Two clocks drive it with one source model:
//  - the frame clock (headless runs and tests): once per frame every playing
//    source advances by unscaled dt * pitch * frequency samples, so position
//    and natural end follow the engine clock exactly;
//  - the SDL audio device (window mode): sources advance as the device
//    callback mixes them, on the audio thread, under the mixer lock.
// Either way, natural ends are reported on the main thread in the frame's
// animation phase (AudioSource::on_end), and sound keeps going while the
// game is paused by time scale.
#include <memory>
#include <string>

namespace engine {

class AudioMixerGroup {
 public:
  explicit AudioMixerGroup(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  float volume() const;
  void set_volume(float volume);  // 0..1
  bool mute() const;
  void set_mute(bool mute);

 private:
  std::string name_;
  float volume_ = 1;
  bool mute_ = false;
};

class AudioMixer {
 public:
  enum class Mode { FrameClock, Device };
  static Mode mode();

  // A routing group by name; the same name gives the same group. Groups live
  // until the engine shuts down.
  static AudioMixerGroup* CreateGroup(const std::string& name);
  static AudioMixerGroup* FindGroup(const std::string& name);

  // One frame: sources take their settings; on the frame clock they advance
  // by dt seconds; natural ends raise on_end. The engine calls this in the
  // animation phase with the unscaled frame time.
  static void Update(float dt);
  // Mixes `frames` frames of interleaved float output at `rate` Hz into
  // `out` and advances the sources by as much (the device callback's work;
  // also usable on the frame clock to listen to what plays).
  static void Render(float* out, int frames, int channels, int rate);

  // Opens the default SDL output device; false (logged) when none opens, and
  // the frame clock stays.
  static bool OpenDevice(int rate = 48000, int buffer_frames = 1024);
  static void CloseDevice();
  static int output_rate();

  static size_t source_count();
  // Closes the device and drops groups and listener state (engine shutdown).
  static void Reset();
};

}  // namespace engine
