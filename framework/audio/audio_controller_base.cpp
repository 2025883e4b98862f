/*
 * Builds the audio groups on demand from the settings, turns names and clips into requests, and
 * passes volume, mute and stop calls on to the groups. One static state holds the groups and the
 * play gate; the accessors of the groups and the listener call Initialize first, so no explicit
 * start-up is needed. A request leaves Play as an AudioHandler, and its start comes back here to
 * ask IsValidPlay and GetGroup. The scene loader's events close and open the gate, and Reset drops
 * the groups so that the next call builds them anew.
 */
#include "framework/audio/audio_controller_base.h"

#include <cctype>
#include <charconv>

#include "engine/audio/audio_listener.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/startup.h"
#include "framework/core/vexo_debug.h"
#include "framework/core/vexo_settings.h"
#include "framework/localization/localization_manager.h"
#include "framework/scene_management/scene_loader_base.h"
#include "framework/ui/canvas_constructor.h"
#include "services/ads/ads_interop.h"
#include "services/hidden_menu/hidden_menu_extension.h"

namespace Vexo::Audio {

using SceneManagement::SceneLoaderBase;
using Utility::VexoDebug;
using Utility::VexoDebugExtensions;

namespace {
struct ControllerState {
  bool initialized = false;
  bool valid_play = true;
  bool release_on_change_scene = true;
  // Position is the group's id. Each container has its own allocation, so raw pointers from
  // GetGroup stay good until Reset clears the list.
  std::vector<std::unique_ptr<AudioStreamContainer>> groups;
};
// A function-local static is built at its first use, so calls from other static initialisers find
// it ready.
ControllerState& S() {
  static ControllerState state;
  return state;
}
void ResetController() { AudioControllerBase::Reset(); }
VEXO_ON_SHUTDOWN(ResetController);

// "||0.5" -> 0.5; false when the rest is not a number.
bool ParsePause(const std::string& item, float& out) {
  std::string_view rest(item);
  // The caller must have checked for the PAUSE prefix, since removing two characters from a
  // shorter string is undefined.
  rest.remove_prefix(2);
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.remove_suffix(1);
  // from_chars does not accept a leading plus sign, so ||+0.5 needs it taken off.
  if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
  if (rest.empty()) return false;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), out);
  // The number must use up the whole rest: ||0.5s is refused, although out may already hold 0.5.
  return ec == std::errc() && end == rest.data() + rest.size();
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + names[i];
  return out;
}
}  // namespace

std::string AudioControllerBase::GetDefaultNameGroup(int index) {
  switch (index) {
    case FX:
      return "FX";
    case VOICE:
      return "VOICE";
    case MUSIC:
      return "MUSIC";
    default:
      return "Id " + std::to_string(index);
  }
}

bool AudioControllerBase::initialized() { return S().initialized; }

void AudioControllerBase::Initialize() {
  auto& s = S();
  if (s.initialized) return;
  s.initialized = true;
  s.valid_play = true;
  float volume = engine::Prefs::GetFloat(main_volume_settings_pref, 1.0f);
  engine::AudioListener::set_volume(volume);
  engine::AudioListener::set_pause(false);
  // Ads go silent below 0.01, so a saved 0.005 mutes them though the listener still has a volume.
  ADS::Core::AdsInterop::set_muteSounds(volume < 0.01f);
  const auto& groups = VexoSettings::settings().audio_groups;
  for (size_t i = 0; i < groups.size(); ++i)
    s.groups.push_back(std::make_unique<AudioStreamContainer>(groups[i], GetDefaultNameGroup(static_cast<int>(i))));
  SceneLoaderBase::OnScreenObscured() += engine::Delegate<void()>(&AudioControllerBase::OnScreenObscured);
  SceneLoaderBase::OnLoadProgressChange() += engine::Delegate<void(float)>(&AudioControllerBase::OnLoadProgressChange);
}

void AudioControllerBase::Reset() {
  auto& s = S();
  // Sources and routines go with the engine; the streams only lose their owners here.
  s.groups.clear();
  s.initialized = false;
  s.valid_play = true;
  s.release_on_change_scene = true;
}

// The gate refuses new music too; music-like sounds already running are what survives.
void AudioControllerBase::OnScreenObscured() {
  ReleaseLeaveMusic();
  S().valid_play = false;
}

// A progress of 0.5 keeps the gate shut and 0.51 opens it; a report of half or less closes it
// again.
void AudioControllerBase::OnLoadProgressChange(float progress) { S().valid_play = progress > 0.5f; }

bool AudioControllerBase::IsValidPlay() {
  Initialize();
  auto& s = S();
  // Without a load in progress the gate opens itself, so a load that never reported more than half
  // cannot keep sounds out for good.
  if (!s.valid_play && !SceneLoaderBase::IsLoadingLevel()) s.valid_play = true;
  return s.valid_play;
}

AudioHandler AudioControllerBase::Play(const std::vector<engine::AudioClip*>& clip) {
  Initialize();
  if (clip.empty()) {
    VexoDebugExtensions::Error(VexoDebug::Audio, "ArgumentNull - AudioClips can not be empty!");
    return AudioHandler();
  }
  // Only the first clip is checked; a null further on stays in the request.
  if (!clip.front()) {
    VexoDebugExtensions::Error(VexoDebug::Audio, "You're trying to play a NULL AudioClip! Check it.");
    return AudioHandler();
  }
  return AudioHandler(AudioHandler::Clips(clip.begin(), clip.end()));
}

AudioHandler AudioControllerBase::Play(const std::vector<std::string>& sound) {
  Initialize();
  if (sound.empty()) {
    VexoDebugExtensions::Error(VexoDebug::Audio, "ArgumentNull - Audio clip names can not be empty!");
    return AudioHandler();
  }
  // One name keeps its intervals unset, which lets the start treat it as a single clip rather than
  // a sequence.
  if (sound.size() == 1) {
    engine::AudioClip* clip = GetSound(sound.front());
    return clip ? AudioHandler({clip}) : AudioHandler();
  }
  AudioHandler::Clips clips;
  std::vector<float> intervals;
  // Pauses add up until the next sound that is found. ||0.5, a, ||1, ||0.2, b, ||2 gives clips a,
  // b and intervals {0.5, 1.2, 2}; if a were missing, b would get 1.7.
  float pause = 0;
  for (auto& item : sound) {
    if (item.rfind(PAUSE, 0) == 0) {
      float value = 0;
      if (ParsePause(item, value)) pause += value;
      continue;
    }
    if (engine::AudioClip* clip = GetSound(item)) {
      intervals.push_back(pause);
      clips.emplace_back(clip);
      pause = 0;
    }
  }
  if (clips.empty()) {
    VexoDebugExtensions::Error(VexoDebug::Audio, "No sound was found for a queue! Sound Names: " + JoinNames(sound));
    return AudioHandler();
  }
  // A pause after the last clip becomes one interval more than there are clips.
  if (pause > 0) intervals.push_back(pause);
  AudioHandler handler(std::move(clips));
  handler.Intervals(std::move(intervals));
  return handler;
}

AudioHandler AudioControllerBase::PlayRandom(const std::vector<std::string>& sound) {
  // An empty list goes to Play for its error line before its size is used as a range.
  if (sound.empty()) return Play(sound);
  return Play(std::vector<std::string>{sound[engine::Random::Range(0, static_cast<int>(sound.size()))]});
}

AudioHandler AudioControllerBase::PlayRandom(const std::vector<engine::AudioClip*>& clip) {
  if (clip.empty()) return Play(clip);
  return Play(std::vector<engine::AudioClip*>{clip[engine::Random::Range(0, static_cast<int>(clip.size()))]});
}

// Duplicates are off, so asking for music that is already playing hands back the running sound
// with the new volume and loop instead of starting it over.
PlayingSound AudioControllerBase::PlayMusic(const std::string& name, float volume, bool loop) {
  return Play(std::vector<std::string>{name}).Group(MUSIC).Volume(volume).AllowDuplicate(false).Loop(loop).Start();
}

PlayingSound AudioControllerBase::PlayMusic(engine::AudioClip* clip, float volume, bool loop) {
  return Play(std::vector<engine::AudioClip*>{clip})
      .Group(MUSIC)
      .Volume(volume)
      .AllowDuplicate(false)
      .Loop(loop)
      .Start();
}

PlayingSound AudioControllerBase::PlayVoice(const std::string& snd_name, float volume_override, bool loop) {
  return Play(std::vector<std::string>{snd_name})
      .Group(VOICE)
      .Volume(volume_override)
      .AllowDuplicate(false)
      .Loop(loop)
      .Start();
}

void AudioControllerBase::SetVolume(float volume, bool save_prefs) {
  // Initialize has to come first: run later, it would put the saved volume over this one.
  Initialize();
  engine::AudioListener::set_volume(volume);
  // An unsaved change is temporary and leaves the ads' mute as it was.
  if (!save_prefs) return;
  engine::Prefs::SetFloat(main_volume_settings_pref, volume);
  ADS::Core::AdsInterop::set_muteSounds(volume < 0.01f);
}

float AudioControllerBase::GetVolume() {
  Initialize();
  return engine::AudioListener::volume();
}

// The former level is not remembered: 0.4, muted and unmuted, comes back as 1.
void AudioControllerBase::Mute(bool main_mute, bool save_prefs) { SetVolume(main_mute ? 0.0f : 1.0f, save_prefs); }
bool AudioControllerBase::IsMuted() { return GetVolume() == 0.0f; }

void AudioControllerBase::Pause(bool param) {
  // Initialize clears the listener's pause, so it must run before the pause is set.
  Initialize();
  engine::AudioListener::set_pause(param);
}

bool AudioControllerBase::IsPaused() {
  Initialize();
  return engine::AudioListener::pause();
}

void AudioControllerBase::SetSoundsVolume(float volume, bool save_prefs) {
  for (auto* g : GetGroups(false)) g->SetVolume(volume, save_prefs);
}

void AudioControllerBase::SetMusicVolume(float volume, bool save_prefs) {
  for (auto* g : GetGroups(true)) g->SetVolume(volume, save_prefs);
}

void AudioControllerBase::MuteAllStreams(bool mute, bool save_prefs) {
  for (auto* g : GetGroups()) g->Mute(mute, save_prefs);
}

bool AudioControllerBase::IsEnabledSounds() {
  if (GetVolume() == 0.0f) return false;
  for (auto* g : GetGroups())
    if (!g->IsMuted()) return true;
  return false;
}

int AudioControllerBase::StopSound(const std::string& snd_name, float fade_duration) {
  int count = 0;
  for (auto* g : GetGroups()) count += g->StopSound(snd_name, fade_duration);
  return count;
}

void AudioControllerBase::Release(bool leave_music) {
  for (auto* g : GetGroups())
    if (!leave_music || !g->IsMusicLike()) g->StopSounds(0);
}

void AudioControllerBase::ReleaseLeaveMusic() { Release(true); }

void AudioControllerBase::ReleaseOnChangeScene(bool enabled) {
  Initialize();
  engine::Delegate<void()> handler(&AudioControllerBase::OnScreenObscured);
  // Removing first keeps a second enabling from subscribing twice. Initialize must have run, or
  // its own subscription would later undo a disable.
  SceneLoaderBase::OnScreenObscured() -= handler;
  if (enabled) SceneLoaderBase::OnScreenObscured() += handler;
}

AudioStreamContainer* AudioControllerBase::GetGroup(int index) {
  Initialize();
  auto& groups = S().groups;
  if (index < 0 || index >= static_cast<int>(groups.size())) {
    VexoDebugExtensions::Error(VexoDebug::Audio, "There is no audio group " + std::to_string(index));
    return nullptr;
  }
  return groups[index].get();
}

std::vector<AudioStreamContainer*> AudioControllerBase::GetGroups() {
  Initialize();
  std::vector<AudioStreamContainer*> out;
  for (auto& g : S().groups) out.push_back(g.get());
  return out;
}

std::vector<AudioStreamContainer*> AudioControllerBase::GetGroups(bool music_like) {
  std::vector<AudioStreamContainer*> out;
  for (auto* g : GetGroups())
    if (g->IsMusicLike() == music_like) out.push_back(g);
  return out;
}

engine::AudioClip* AudioControllerBase::GetSound(const std::string& snd_name) {
  return LocalizationManager::GetSound(snd_name);
}

bool AudioControllerBase::IsSoundPlaying(const std::string& snd_name, bool searchInWholeSequence) {
  for (auto* g : GetGroups())
    if (g->IsSoundPlaying(snd_name, searchInWholeSequence)) return true;
  return false;
}

void AudioControllerBase::AddMuteMusicToHiddenMenu(engine::RectTransform* parent) {
  if (!parent) return;
  auto* music = GetGroup(MUSIC);
  if (!music) return;
  CanvasConstructor::AddToggle(parent, "Enable Music", !music->IsMuted(),
                               [](CanvasConstructor::ChangeToggle*, bool on) {
                                 // The group is looked up at each change because a pointer kept
                                 // from the menu's making could outlive a Reset. The mute is not
                                 // saved.
                                 if (auto* g = GetGroup(MUSIC)) g->Mute(!on, false);
                               });
}

namespace {
void AddMuteMusicLine() { AudioControllerBase::AddMuteMusicToHiddenMenu(HiddenMenuContext::current_block()); }
VEXO_HIDDEN_MENU_EXTENSION(AddMuteMusicLine, HiddenMenuExtension::GUILine, 0);
}  // namespace

engine::AudioClip* LanguageAudio::GetSoundByName(const std::string& name, bool) {
  return LocalizationManager::GetSound(name);
}

}  // namespace Vexo::Audio

namespace Vexo::Utility {
void AudioCoreBridge::ChangeHandleTimeScaleForAudio(bool handle) {
  try {
    // An exception leaves the groups after the failing one unchanged.
    for (auto* g : Audio::AudioControllerBase::GetGroups()) g->HandleTimeScale(handle);
  } catch (...) {
    // The bridge ignores every failure.
  }
}
}  // namespace Vexo::Utility
