#pragma once
// The framework's static audio controller. Every sound plays through one of
// its groups; it resolves sounds by name, keeps the listener's master volume
// and closes a play gate while a scene change has the screen dark, so the old
// scene's effects and voices neither go on nor start during the change.
// Music-like groups play on across scene changes.
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/audio_handler.h"
#include "framework/audio/audio_stream_container.h"

namespace engine {
class RectTransform;
}

namespace Vexo::Audio {

class AudioControllerBase {
 public:
  static constexpr int FX = 0;
  static constexpr int VOICE = 1;
  static constexpr int MUSIC = 2;
  static constexpr const char* PAUSE = "||";
  static constexpr const char* main_volume_settings_pref = "VexoMainVolume";

  static std::string GetDefaultNameGroup(int index);

  // Requests, not started.
  static AudioHandler Play(const std::vector<engine::AudioClip*>& clip);
  static AudioHandler Play(const std::vector<std::string>& sound);
  static AudioHandler PlayRandom(const std::vector<std::string>& sound);
  static AudioHandler PlayRandom(const std::vector<engine::AudioClip*>& clip);
  // Started at once.
  static PlayingSound PlayMusic(const std::string& name, float volume = 1, bool loop = true);
  static PlayingSound PlayMusic(engine::AudioClip* clip, float volume = 1, bool loop = true);
  static PlayingSound PlayVoice(const std::string& snd_name, float volume_override = 1, bool loop = false);

  static void SetVolume(float volume, bool save_prefs);
  static float GetVolume();
  static void Mute(bool main_mute, bool save_prefs);
  static bool IsMuted();
  static void Pause(bool param);
  static bool IsPaused();
  static void SetSoundsVolume(float volume, bool save_prefs);
  static void SetMusicVolume(float volume, bool save_prefs);
  static void MuteAllStreams(bool mute, bool save_prefs);
  static void EnableSounds(bool enable, bool save_prefs) { MuteAllStreams(!enable, save_prefs); }
  static bool IsEnabledSounds();
  static int StopSound(const std::string& snd_name) { return StopSound(snd_name, 0); }
  static int StopSound(const std::string& snd_name, float fade_duration);
  static void Release(bool leave_music);
  static void ReleaseLeaveMusic();
  static void ReleaseOnChangeScene(bool enabled);
  // Null, with an error line, for an index outside the groups.
  static AudioStreamContainer* GetGroup(int index);
  static std::vector<AudioStreamContainer*> GetGroups();
  static std::vector<AudioStreamContainer*> GetGroups(bool music_like);
  static engine::AudioClip* GetSound(const std::string& snd_name);
  static bool IsSoundPlaying(const std::string& snd_name, bool searchInWholeSequence);
  static bool IsValidPlay();
  static void AddMuteMusicToHiddenMenu(engine::RectTransform* parent);

  // Builds the controller when it is not yet built (every operation does).
  static void Initialize();
  static bool initialized();
  static void Reset();

 private:
  static void OnScreenObscured();
  static void OnLoadProgressChange(float progress);
};

}  // namespace Vexo::Audio

namespace Vexo::Utility {
class AudioCoreBridge {
 public:
  // Sets HandleTimeScale on every audio group.
  static void ChangeHandleTimeScaleForAudio(bool handle);
};
}  // namespace Vexo::Utility

namespace Vexo::Audio {
class LanguageAudio {
 public:
  static engine::AudioClip* GetSoundByName(const std::string& name, bool multilanguage);
};
}  // namespace Vexo::Audio
