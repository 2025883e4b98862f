/*
 * Translates StreamGroup calls into the integer group ids of AudioControllerBase and chains the
 * one-call PlaySound forms onto its request builder. A call runs Play, then the settings, then
 * Start, in that order, because a sound that is already running refuses a new group or new
 * intervals. The group helpers go through GetGroup, which can answer null, so each of them has a
 * fallback for a missing group. The GameSettings functions at the end sit on the same groups,
 * apart from vibration and language.
 */
#include "framework/audio/audio_controller.h"

#include "framework/audio/game_settings.h"
#include "framework/audio/vibration.h"
#include "framework/localization/localization_manager.h"

namespace Vexo {

using Audio::AudioHandler;
using Audio::AudioStreamContainer;
using Audio::PlayingSound;

namespace {
// The enum values must stay equal to FX, VOICE and MUSIC in AudioControllerBase, since the number
// is used as a position in the configured list of groups.
int Index(StreamGroup g) { return static_cast<int>(g); }
std::vector<float> PausePerName(size_t count, float interval) { return std::vector<float>(count, interval); }
}  // namespace

PlayingSound AudioController::PlaySound(const std::string& snd_name, StreamGroup group, float volume_override,
                                        bool loop) {
  return Play(std::vector<std::string>{snd_name}).Group(Index(group)).Volume(volume_override).Loop(loop).Start();
}

PlayingSound AudioController::PlaySound(engine::AudioClip* clip, StreamGroup group, float volume_override, bool loop) {
  return Play(std::vector<engine::AudioClip*>{clip}).Group(Index(group)).Volume(volume_override).Loop(loop).Start();
}

// The intervals replace those of the request instead of adding to them, which loses nothing here
// because a request made from clips carries no pauses.
PlayingSound AudioController::PlaySound(const std::vector<engine::AudioClip*>& clips, StreamGroup group,
                                        std::vector<float> intervals, float volume_override, bool loop) {
  return Play(clips).Group(Index(group)).Volume(volume_override).Loop(loop).Intervals(std::move(intervals)).Start();
}

PlayingSound AudioController::PlaySound(const std::vector<std::string>& snd_name, StreamGroup group, float interval,
                                        float volume_override, bool loop) {
  AudioHandler h = Play(snd_name);
  h.Group(Index(group)).Volume(volume_override).Loop(loop);
  // The list has one entry per name, pauses and missing sounds included, so it may be longer than
  // the request's own intervals. With a, ||0.5, b and an interval of 0.2, Play gives {0, 0.5} and
  // the result is {0.2, 0.7}, the third 0.2 being dropped. A single name has no intervals yet and
  // takes {0.2} whole.
  if (interval > 0) h.AddIntervals(PausePerName(snd_name.size(), interval));
  return h.Start();
}

// A single clip or name plays as a list of one.
float AudioController::PlaySound(engine::AudioClip* clip, engine::AudioSource* custom_src, StreamGroup group,
                                 float volume_override, bool loop, float pitch, Action on_complete) {
  return PlaySound(std::vector<engine::AudioClip*>{clip}, custom_src, group, {}, volume_override, loop, pitch,
                   std::move(on_complete));
}

float AudioController::PlaySound(const std::string& snd_name, engine::AudioSource* custom_src, StreamGroup group,
                                 float volume_override, bool loop, float pitch, Action on_complete) {
  return PlaySound(std::vector<std::string>{snd_name}, custom_src, group, 0.0f, volume_override, loop, pitch,
                   std::move(on_complete));
}

// Start comes after the callback is attached, and TimeLeft is read from the handle it returns, so
// the result is the time left at the moment of starting.
float AudioController::PlaySound(const std::vector<engine::AudioClip*>& clips, engine::AudioSource* custom_src,
                                 StreamGroup group, std::vector<float> intervals, float volume_override, bool loop,
                                 float pitch, Action on_complete) {
  return Play(clips)
      .Group(Index(group))
      .Volume(volume_override)
      .Loop(loop)
      .Intervals(std::move(intervals))
      .Pitch(pitch)
      .OnComplete(std::move(on_complete))
      .Start(custom_src)
      .TimeLeft();
}

float AudioController::PlaySound(const std::vector<std::string>& snd_name, engine::AudioSource* custom_src,
                                 StreamGroup group, float interval, float volume_override, bool loop, float pitch,
                                 Action on_complete) {
  AudioHandler h = Play(snd_name);
  h.Group(Index(group)).Volume(volume_override).Loop(loop).Pitch(pitch).OnComplete(std::move(on_complete));
  if (interval > 0) h.AddIntervals(PausePerName(snd_name.size(), interval));
  return h.Start(custom_src).TimeLeft();
}

// The pointer belongs to the controller and dies with AudioControllerBase::Reset, so fetch it
// again for each use instead of keeping it.
AudioStreamContainer* AudioController::GetGroup(StreamGroup group) {
  return AudioControllerBase::GetGroup(Index(group));
}

void AudioController::SetStreamsVolume(StreamGroup group, float volume) {
  if (auto* g = GetGroup(group)) g->SetVolume(volume, false);
}

// Reaches each group on the chosen side of the music-like split, where the StreamGroup form
// touches one group. Neither is saved.
void AudioController::SetStreamsVolume(float volume, bool is_music) {
  if (is_music)
    SetMusicVolume(volume, false);
  else
    SetSoundsVolume(volume, false);
}

void AudioController::MuteStreams(StreamGroup group, bool param, bool save_settings) {
  if (auto* g = GetGroup(group)) g->Mute(param, save_settings);
}

void AudioController::EnableMusic(bool param) { MuteStreams(StreamGroup::MUSIC, !param, true); }

int AudioController::StopSound(const std::string& snd_name, StreamGroup group) {
  auto* g = GetGroup(group);
  return g ? g->StopSound(snd_name, 0) : 0;
}

void AudioController::Release(StreamGroup group) {
  if (auto* g = GetGroup(group)) g->StopSounds(0);
}

// A missing group reads as 0, the same as a silent one.
float AudioController::GetGroupVolume(StreamGroup group) {
  auto* g = GetGroup(group);
  return g ? g->Volume() : 0.0f;
}

bool AudioController::IsSoundPlaying(const std::string& snd_name, StreamGroup group) {
  auto* g = GetGroup(group);
  return g && g->IsSoundPlaying(snd_name, false);
}

namespace Audio {
bool Common::IsMusicLikeGroup(StreamGroup group) {
  auto* g = AudioController::GetGroup(group);
  return g && g->IsMusicLike();
}
// With VOICE not music-like, FX decides, even when VOICE has been muted on its own.
bool Common::IsGroupSettingsMuted(StreamGroup group) {
  auto* g = AudioController::GetGroup(IsMusicLikeGroup(group) ? StreamGroup::MUSIC : StreamGroup::FX);
  return g && g->IsMuted();
}
float Common::GetGroupVolume(StreamGroup group) { return AudioController::GetGroupVolume(group); }
bool Common::IsSoloGroup(StreamGroup group) {
  auto* g = AudioController::GetGroup(group);
  return g && g->Solo();
}
}  // namespace Audio

}  // namespace Vexo

// ---- GameSettings ----

using Vexo::AudioController;
using Vexo::StreamGroup;

// The handler is attached to the group object itself, so a Reset of the controller drops it and it
// has to be added again afterwards.
void GameSettings::AddOnMusicVolumeChanged(VolumeHandler h) {
  if (auto* g = AudioController::GetGroup(StreamGroup::MUSIC)) g->OnGroupVolumeChanged += std::move(h);
}
void GameSettings::RemoveOnMusicVolumeChanged(const VolumeHandler& h) {
  if (auto* g = AudioController::GetGroup(StreamGroup::MUSIC)) g->OnGroupVolumeChanged -= h;
}
void GameSettings::AddOnSoundsVolumeChanged(VolumeHandler h) {
  if (auto* g = AudioController::GetGroup(StreamGroup::FX)) g->OnGroupVolumeChanged += std::move(h);
}
void GameSettings::RemoveOnSoundsVolumeChanged(const VolumeHandler& h) {
  if (auto* g = AudioController::GetGroup(StreamGroup::FX)) g->OnGroupVolumeChanged -= h;
}
void GameSettings::AddOnVibroEnabled(BoolHandler h) { Vexo::Vibration::OnVibroEnabled() += std::move(h); }
void GameSettings::RemoveOnVibroEnabled(const BoolHandler& h) { Vexo::Vibration::OnVibroEnabled() -= h; }
bool GameSettings::IsVibroEnabled() { return Vexo::Vibration::IsEnabled(); }
void GameSettings::EnableVibro(bool param) { Vexo::Vibration::SetEnabled(param, true); }
bool GameSettings::IsSoundsEnabled() {
  auto* g = AudioController::GetGroup(StreamGroup::FX);
  return g && !g->IsMuted();
}
// Mutes or unmutes the music-like groups as well, whereas IsSoundsEnabled looks at FX alone.
void GameSettings::EnableSounds(bool param) { AudioController::MuteAllStreams(!param, true); }
float GameSettings::GetMusicVol() { return AudioController::GetGroupVolume(StreamGroup::MUSIC); }
// Saved, and for the MUSIC group alone; SetStreamsVolume with is_music covers other music-like
// groups too and does not save.
void GameSettings::SetMusicVol(float param) {
  if (auto* g = AudioController::GetGroup(StreamGroup::MUSIC)) g->SetVolume(param, true);
}
float GameSettings::GetSoundsVol() { return AudioController::GetGroupVolume(StreamGroup::FX); }
void GameSettings::SetSoundsVol(float param) {
  if (auto* g = AudioController::GetGroup(StreamGroup::FX)) g->SetVolume(param, true);
}
int GameSettings::GetCurrentLang() { return static_cast<int>(Vexo::LocalizationManager::GetLanguage()); }
