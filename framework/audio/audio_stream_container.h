/*
 * Keeps a list of shared streams together with the volume, mute and solo state that applies to
 * them as a group. Callers take a stream with GetEmpty, look up running sounds as PlayingSound
 * handles, and change the group through its setters. The volume and mute setters push the new
 * value into the live sources and then raise an event; they write preferences only when asked to.
 */
#pragma once
// An audio group: one channel of the framework's audio (effects, voice,
// music). It pools its sources on a persistent object, keeps a saved volume
// and mute, applies the solo rule, and lets other players report their
// sounds through its counter events.
#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/routines/routine.h"
#include "framework/audio/audio_handler.h"
#include "framework/audio/audio_stream.h"
#include "framework/core/safe_event.h"
#include "framework/core/vexo_settings.h"

namespace Vexo::Audio {

// Streams and a running fade keep raw pointers to their group, so it must stay at one address
// while they exist.
class AudioStreamContainer {
 public:
  // The group's name is appended to form the key, so a renamed group no longer finds its saved
  // volume and mute.
  static constexpr const char* settings_volume_pref = "vexogroupvolume";
  static constexpr const char* settings_muted_pref = "vexogroupmuted";
  // A sound name (empty: any sound) and a counter the handlers add to.
  using CounterCallback = engine::Delegate<void(const std::string&, int&)>;
  using VolumeHandler = engine::Delegate<void(float)>;

  // Handlers that throw are logged with the group's name and kept.
  template <class... A>
  class GroupEvent {
   public:
    using Handler = engine::Delegate<void(A...)>;
    // Empty handlers and ones already in the list are ignored, so subscribing twice still gives
    // one call per raise.
    void operator+=(Handler h) {
      if (h && std::find(list_.begin(), list_.end(), h) == list_.end()) list_.push_back(std::move(h));
    }
    void operator-=(const Handler& h) {
      auto it = std::find(list_.begin(), list_.end(), h);
      if (it != list_.end()) list_.erase(it);
    }
    int Count() const { return static_cast<int>(list_.size()); }
    // Handlers may subscribe or unsubscribe while the event is raised, because the loop runs over
    // a copy; such changes take effect at the next raise. The group name serves only the log and
    // is not passed on.
    void Invoke(const std::string& group, A... args) {
      auto snapshot = list_;
      for (auto& h : snapshot) {
        if (!h.valid()) continue;
        try {
          // Arguments are passed without being moved, so each handler sees them intact, and a
          // reference argument such as the counter carries one handler's change to the next.
          h(args...);
        } catch (const std::exception& e) {
          LogHandlerException(group, e);
        }
      }
    }

   private:
    std::vector<Handler> list_;
  };

  AudioStreamContainer(AudioGroupSettings group_settings, std::string name);
  ~AudioStreamContainer();

  const std::string& name() const { return stream_type_name; }
  const AudioGroupSettings& settings() const { return group_settings; }
  bool IsMusicLike() const { return group_settings.isMusicLike; }
  bool IsMuted() const { return mute; }
  float Volume() const { return volume; }
  void Volume(float value) { SetVolume(value, false); }
  void SetVolume(float volume, bool save_prefs);
  void SetVolume(float volume, float duration, bool save_prefs);
  // Excludes the stream's own volume, which still has to be multiplied in.
  float VolumeMultiplierForStreams() const { return volume * group_settings.volume_multiplier; }
  bool Solo() const { return solo_playing; }
  // Changes only the running flag; settings() keeps the value the group was created with.
  void Solo(bool on) { solo_playing = on; }
  bool HandleTimeScale() const { return handle_time_scale; }
  void HandleTimeScale(bool handle);
  void Mute(bool param, bool save_prefs);
  int StopSound(const std::string& snd_name, float fade_duration);
  void StopSounds(float fade_duration);
  void Release() { StopSounds(0); }
  bool IsSoundPlaying(const std::string& snd_name, bool searchInWholeSequence);
  bool IsSoundPlayingAny();
  std::shared_ptr<AudioStream> GetEmpty();
  void BindStream(std::shared_ptr<AudioStream> stream);
  void UnbindStream(const AudioStream* stream);
  PlayingSound GetPlaying(const std::string& snd_name) const;
  std::vector<PlayingSound> GetAllPlaying() const;
  void OnPrepareNewSound();
  engine::SceneObject* src_parent() const { return src_parent_.get(); }
  // This is the live list: copy it before stopping streams, since stopping can change it.
  const std::vector<std::shared_ptr<AudioStream>>& elements() const { return elements_; }

  GroupEvent<const std::string&, int&> OnSoundPlayingRequest;
  GroupEvent<const std::string&, int&> OnStopSound;
  // Carries the volume with the group's multiplier applied, not the plain value that Volume()
  // returns.
  GroupEvent<float> OnGroupVolumeChanged;
  SafeEvent<bool> OnGroupMuted;

  static void LogHandlerException(const std::string& group, const std::exception& e);

 private:
  static engine::Routine FadeVolume(AudioStreamContainer* self, float target, float duration);
  void ApplyVolume(float v);

  std::string stream_type_name;
  AudioGroupSettings group_settings;
  // Reads as null once the object is destroyed, which GetEmpty uses to build a new one.
  engine::Ref<engine::SceneObject> src_parent_;
  std::vector<std::shared_ptr<AudioStream>> elements_;
  float volume = 1;
  bool handle_time_scale = false;
  bool mute = false;
  bool solo_playing = false;
  // Empty while no fade runs; the fade clears it when it reaches its target.
  engine::RoutineHandle fadeVolumeAction;
};

}  // namespace Vexo::Audio
