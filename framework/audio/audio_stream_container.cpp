/*
 * Runs one group's sounds from a shared list of streams. A new sound takes an idle pooled stream
 * or gets another audio source on the group's persistent object, and volume, mute and stop calls
 * walk the same list. The methods that stop sounds walk a copy of it, because a stream may leave
 * the list as it stops. Volume changes, instant or faded, go through ApplyVolume. The stop methods
 * and the IsSoundPlaying queries also let outside handlers add to a counter.
 */
#include "framework/audio/audio_stream_container.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "framework/core/coroutine_handler.h"
#include "framework/core/next_frame_call.h"
#include "framework/core/utils.h"
#include "framework/core/vexo_debug.h"

namespace Vexo::Audio {

using Utility::VexoDebug;
using Utility::VexoDebugExtensions;

namespace {
std::string FormatSeconds(float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", value);
  return buf;
}
}  // namespace

// With nothing saved the group starts at volume 1 and unmuted; only a stored mute value of 1
// counts as muted.
AudioStreamContainer::AudioStreamContainer(AudioGroupSettings settings, std::string name)
    : stream_type_name(std::move(name)), group_settings(settings), solo_playing(settings.isSoloGroup) {
  volume = engine::Prefs::GetFloat(settings_volume_pref + stream_type_name, 1.0f);
  mute = engine::Prefs::GetInt(settings_muted_pref + stream_type_name, 0) == 1;
  auto* parent = engine::SceneObject::Create("[" + stream_type_name + "] AudioSources");
  parent->DontDestroyOnLoad();
  src_parent_ = parent;
}

// The fade routine holds a raw pointer to this group, so it must not outlive it.
AudioStreamContainer::~AudioStreamContainer() { CoroutineHandler::Stop(fadeVolumeAction); }

void AudioStreamContainer::LogHandlerException(const std::string& group, const std::exception& e) {
  Utils::LogException(e, "Audio group " + group);
}

void AudioStreamContainer::ApplyVolume(float v) {
  float multiplied = group_settings.volume_multiplier * v;
  for (auto& s : elements_)
    if (auto* src = s->src.get()) src->volume = multiplied * s->volume_self;
  OnGroupVolumeChanged.Invoke(stream_type_name, multiplied);
  volume = v;  // after the raise, so handlers still read the old volume
}

void AudioStreamContainer::SetVolume(float v, bool save_prefs) {
  if (save_prefs) {
    engine::Prefs::SetFloat(settings_volume_pref + stream_type_name, v);
    NextFrameCall::SavePrefs();
  }
  ApplyVolume(v);
}

// A duration of zero or less sets the volume at once, which also keeps FadeVolume from dividing by
// zero. The preference is written before the fade begins, so it holds the target even if the fade
// is cut short.
void AudioStreamContainer::SetVolume(float v, float duration, bool save_prefs) {
  if (duration <= 0) {
    SetVolume(v, save_prefs);
    return;
  }
  if (save_prefs) {
    engine::Prefs::SetFloat(settings_volume_pref + stream_type_name, v);
    NextFrameCall::SavePrefs();
  }
  // Only one fade may drive the volume, so the running one is stopped and its handle cleared
  // before the next starts from the current volume.
  CoroutineHandler::Stop(std::exchange(fadeVolumeAction, {}));
  auto h = CoroutineHandler::Start(FadeVolume(this, std::clamp(v, 0.0f, 1.0f), duration));
  // A fade may be over by the time Start returns, for instance when the volume is already at the
  // target. It has then cleared the field itself, and storing its handle would leave a finished
  // one there.
  if (engine::Routines::IsRunning(h)) fadeVolumeAction = h;
}

engine::Routine AudioStreamContainer::FadeVolume(AudioStreamContainer* self, float target, float duration) {
  // The step is the change due in one 0.2 s wait. From 1 to 0 over 2 s it is 0.1, giving ten
  // steps: the first is applied at once and the last after 1.8 s.
  float step = std::fabs(self->volume - target) / duration * 0.2f;
  while (true) {
    float v = self->volume;
    float next = v < target ? std::min(v + step, target) : std::max(v - step, target);
    // Rounding must not leave a sliver for an extra step.
    if (std::fabs(next - target) <= step * 1e-3f) next = target;
    self->ApplyVolume(next);
    // The exact comparison works because the last step assigns target itself rather than a
    // computed sum.
    if (self->volume == target) break;
    co_yield engine::WaitRealtime{0.2f};
  }
  self->fadeVolumeAction = {};
}

// Switching in either direction puts every live source back to its stream's own pitch.
void AudioStreamContainer::HandleTimeScale(bool handle) {
  handle_time_scale = handle;
  for (auto& s : elements_)
    if (auto* src = s->src.get()) src->pitch = s->pitch_self;
}

void AudioStreamContainer::Mute(bool param, bool save_prefs) {
  mute = param;
  if (save_prefs) {
    engine::Prefs::SetInt(settings_muted_pref + stream_type_name, param ? 1 : 0);
    NextFrameCall::SavePrefs();
  }
  // A stream muted on its own is left alone, so unmuting the group does not make it heard.
  for (auto& s : elements_)
    if (!s->mute_self)
      if (auto* src = s->src.get()) src->mute = param;
  OnGroupMuted.Invoke(param);
}

// An empty name is refused because handlers read it as any sound. The count starts with the
// matching streams here and goes to the handlers by reference, so the result includes theirs: two
// here and one added by a handler return 3.
int AudioStreamContainer::StopSound(const std::string& snd_name, float fade_duration) {
  if (snd_name.empty()) return 0;
  VexoDebugExtensions::Log(VexoDebug::Audio, "StopSound " + snd_name + " with fade " + FormatSeconds(fade_duration));
  int count = 0;
  // The shared pointers in the copy also keep each stream alive until the loop ends.
  auto snapshot = elements_;
  for (auto& s : snapshot) {
    if (!s->IsPlayingClip(snd_name, true)) continue;
    s->Stop(fade_duration);
    ++count;
  }
  OnStopSound.Invoke(stream_type_name, snd_name, count);
  return count;
}

// The counter given to handlers starts at the length of the list, idle streams included.
void AudioStreamContainer::StopSounds(float fade_duration) {
  auto snapshot = elements_;
  int count = static_cast<int>(snapshot.size());
  for (auto& s : snapshot) s->Stop(fade_duration);
  OnStopSound.Invoke(stream_type_name, std::string(), count);
}

// Handlers are asked only when no stream of this group matches, and any counter above zero means
// yes.
bool AudioStreamContainer::IsSoundPlaying(const std::string& snd_name, bool searchInWholeSequence) {
  if (snd_name.empty()) return false;
  for (auto& s : elements_)
    if (s->IsPlayingClip(snd_name, searchInWholeSequence)) return true;
  int counter = 0;
  OnSoundPlayingRequest.Invoke(stream_type_name, snd_name, counter);
  return counter > 0;
}

// The playing flag stays set during a pause, so a paused sound counts.
bool AudioStreamContainer::IsSoundPlayingAny() {
  for (auto& s : elements_)
    if (s->playing) return true;
  int counter = 0;
  OnSoundPlayingRequest.Invoke(stream_type_name, std::string(), counter);
  return counter > 0;
}

// A paused stream still has its sound and is passed over. AudioStream::Create puts a new stream
// into elements_ itself, so no BindStream call is needed here.
std::shared_ptr<AudioStream> AudioStreamContainer::GetEmpty() {
  for (auto& s : elements_)
    if (!s->playing && s->IsPooled()) return s;
  VexoDebugExtensions::Log(VexoDebug::Audio, "Creating new stream on group " + stream_type_name);
  // There is no editor here; the audio debug switch shows this diagnostic instead.
  if (VexoSettings::settings().audio_controller_debug && elements_.size() > 15) {
    VexoDebugExtensions::Error(VexoDebug::Audio, "Too many [" + std::to_string(elements_.size()) +
                                                     "] sound streams are created for " + stream_type_name +
                                                     " group.\nIt is recommended to take measures to reduce their "
                                                     "number.\n");
    VexoDebugExtensions::Error(VexoDebug::Audio, "List active streams now:\n");
    for (size_t i = 0; i < elements_.size(); ++i)
      if (elements_[i]->playing && elements_[i]->IsPooled())
        VexoDebugExtensions::Error(VexoDebug::Audio, std::to_string(i) + ". " + elements_[i]->GetClipName());
  }
  engine::SceneObject* parent = src_parent_.get();
  if (!parent) {
    // The pool object was destroyed from outside: build a new one.
    parent = engine::SceneObject::Create("[" + stream_type_name + "] AudioSources");
    parent->DontDestroyOnLoad();
    src_parent_ = parent;
  }
  auto* source = parent->AddComponent<engine::AudioSource>();
  return AudioStream::Create(source, this);
}

void AudioStreamContainer::BindStream(std::shared_ptr<AudioStream> stream) {
  if (stream) elements_.push_back(std::move(stream));
}

// Erasing may drop the last reference to the stream and shifts the list, so this must not run
// inside a direct loop over elements_. An unknown stream is ignored.
void AudioStreamContainer::UnbindStream(const AudioStream* stream) {
  auto it = std::find_if(elements_.begin(), elements_.end(), [&](auto& s) { return s.get() == stream; });
  if (it != elements_.end()) elements_.erase(it);
}

PlayingSound AudioStreamContainer::GetPlaying(const std::string& snd_name) const {
  if (snd_name.empty()) return PlayingSound::Empty;
  for (auto& s : elements_)
    if (s->IsPlayingClip(snd_name, true)) return PlayingSound(s);
  return PlayingSound::Empty;
}

std::vector<PlayingSound> AudioStreamContainer::GetAllPlaying() const {
  std::vector<PlayingSound> out;
  for (auto& s : elements_)
    if (s->playing) out.emplace_back(s);
  return out;
}

// Under the solo rule this stops every stream without an OnComplete listener, so it has to run
// before the new sound starts or it would stop that one too. Streams with a listener are kept and
// taken off the count: four streams with one listener give handlers 3.
void AudioStreamContainer::OnPrepareNewSound() {
  if (!solo_playing) return;
  auto snapshot = elements_;
  int counter = static_cast<int>(snapshot.size());
  for (auto& s : snapshot) {
    if (s->HasOnComplete()) {
      --counter;
      VexoDebugExtensions::Error(VexoDebug::Audio, "[" + stream_type_name + "] Sound " + s->GetClipName() +
                                                       " cannot be stopped due to SOLO playback, as it has listeners "
                                                       "for OnComplete.");
      continue;
    }
    s->Stop();
  }
  OnStopSound.Invoke(stream_type_name, std::string(), counter);
}

}  // namespace Vexo::Audio
