#pragma once
// The game's way into the framework's audio: the group enumeration, the
// one-call PlaySound and a few static helpers. Nothing here keeps state.
//
//   AudioController::PlaySound("Button - Click", StreamGroup::FX, 1, false);
#include <functional>
#include <string>
#include <vector>

#include "framework/audio/audio_controller_base.h"

namespace Vexo {

enum class StreamGroup : int { FX = 0, VOICE = 1, MUSIC = 2 };

class AudioController : public Audio::AudioControllerBase {
 public:
  AudioController() = delete;
  using Action = std::function<void()>;
  using PlayingSound = Audio::PlayingSound;

  static PlayingSound PlaySound(const std::string& snd_name, StreamGroup group = StreamGroup::FX,
                                float volume_override = 1, bool loop = false);
  static PlayingSound PlaySound(engine::AudioClip* clip, StreamGroup group = StreamGroup::FX, float volume_override = 1,
                                bool loop = false);
  static PlayingSound PlaySound(const std::vector<engine::AudioClip*>& clips, StreamGroup group,
                                std::vector<float> intervals, float volume_override = 1, bool loop = false);
  // A pause of `interval` before every clip, on top of the "||" pauses of the names.
  static PlayingSound PlaySound(const std::vector<std::string>& snd_name, StreamGroup group, float interval = 0,
                                float volume_override = 1, bool loop = false);
  // On a source of the caller's; these answer the sound's time left (0.1 when nothing plays).
  static float PlaySound(engine::AudioClip* clip, engine::AudioSource* custom_src, StreamGroup group,
                         float volume_override = 1, bool loop = false, float pitch = 1, Action on_complete = {});
  static float PlaySound(const std::string& snd_name, engine::AudioSource* custom_src, StreamGroup group,
                         float volume_override = 1, bool loop = false, float pitch = 1, Action on_complete = {});
  static float PlaySound(const std::vector<engine::AudioClip*>& clips, engine::AudioSource* custom_src,
                         StreamGroup group, std::vector<float> intervals, float volume_override = 1, bool loop = false,
                         float pitch = 1, Action on_complete = {});
  static float PlaySound(const std::vector<std::string>& snd_name, engine::AudioSource* custom_src, StreamGroup group,
                         float interval, float volume_override = 1, bool loop = false, float pitch = 1,
                         Action on_complete = {});

  static Audio::AudioStreamContainer* GetGroup(StreamGroup group);
  using AudioControllerBase::GetGroup;
  static void SetStreamsVolume(StreamGroup group, float volume);
  static void SetStreamsVolume(float volume, StreamGroup group) { SetStreamsVolume(group, volume); }
  static void SetStreamsVolume(float volume, bool is_music);
  static void MuteStreams(StreamGroup group, bool param, bool save_settings);
  // Mutes or unmutes MUSIC only, saved.
  static void EnableMusic(bool param);
  static int StopSound(const std::string& snd_name, StreamGroup group);
  using AudioControllerBase::StopSound;
  static void Release(StreamGroup group);
  using AudioControllerBase::Release;
  static float GetGroupVolume(StreamGroup group);
  static float GetStreamVolume(StreamGroup group) { return GetGroupVolume(group); }
  // The current clip only; AudioControllerBase::IsSoundPlaying can look inside sequences.
  static bool IsSoundPlaying(const std::string& snd_name, StreamGroup group);
  using AudioControllerBase::IsSoundPlaying;
};

class AudioHandlerExtensions {
 public:
  static Audio::AudioHandler& Group(Audio::AudioHandler& handler, StreamGroup group) {
    return handler.Group(static_cast<int>(group));
  }
  static Audio::AudioHandler& SetGroup(Audio::AudioHandler& handler, StreamGroup group) {
    return Group(handler, group);
  }
  static Audio::AudioStreamContainer* Container(StreamGroup type) { return AudioController::GetGroup(type); }
};

namespace Audio {
class Common {
 public:
  static bool IsMusicLikeGroup(StreamGroup group);
  // The MUSIC group's mute for a music-like group, else the FX group's.
  static bool IsGroupSettingsMuted(StreamGroup group);
  static float GetGroupVolume(StreamGroup group);
  static bool IsSoloGroup(StreamGroup group);
};
}  // namespace Audio

}  // namespace Vexo
