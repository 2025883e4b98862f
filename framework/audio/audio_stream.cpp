/*
 * Plays one sound at a time on an engine audio source, either a single clip or a sequence with
 * delays and repeats. Play copies the request's settings, then leaves the end to a coroutine:
 * WatchEnd for a single clip, RunSequence for a sequence. Both wait on WaitForEndAudio and finish
 * a natural end through CompleteStream, which calls Stop and then the completion action. The
 * session number changes at each Play and each effective Stop, so whatever belongs to an earlier
 * sound can tell that it is over. Volume, mute and pitch are stored as the stream's own values and
 * combined with the container's when applied.
 */
#include "framework/audio/audio_stream.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "framework/audio/audio_handler.h"
#include "framework/audio/audio_stream_container.h"
#include "framework/core/coroutine_handler.h"
#include "framework/core/utils.h"
#include "framework/core/vexo_debug.h"
#include "framework/core/vexo_settings.h"

namespace Vexo::Audio {

using Utility::VexoDebug;
using Utility::VexoDebugExtensions;

namespace {
// Seconds of clip at a pitch; a pitch of 0 holds the sound, so it counts at normal speed.
float AtPitch(float seconds, float pitch) {
  // The sign only sets the direction, so 3 seconds at pitch -1.5 count as 2.
  float p = std::fabs(pitch);
  return p > 1e-6f ? seconds / p : seconds;
}
// Compares without regard to case. The sizes are checked first because std::equal reads as many
// characters of b as a has, and the casts are needed because tolower is undefined for negative
// char values.
bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

// Gives the part after the last slash, so "Music/Theme" becomes "Theme"; a name without a slash is
// returned whole.
std::string AudioStream::ClipName(const engine::AudioClip* clip) {
  if (!clip) return {};
  const std::string& n = clip->name();
  size_t slash = n.find_last_of('/');
  return slash == std::string::npos ? n : n.substr(slash + 1);
}

// The stream must be owned by a shared_ptr, because Play, Stop and the coroutines call
// shared_from_this.
std::shared_ptr<AudioStream> AudioStream::Create(engine::AudioSource* source, AudioStreamContainer* group) {
  auto stream = std::make_shared<AudioStream>();
  stream->src = source;
  stream->container = group;
  if (source) source->play_on_awake = false;
  if (group) group->BindStream(stream);
  return stream;
}

bool AudioStream::IgnoresPause() const {
  auto* s = src.get();
  return s && s->ignore_listener_pause;
}

// A source is pooled when it sits on the container's own parent object. Stop unbinds streams on
// other sources from the group and leaves pooled ones bound.
bool AudioStream::IsPooled() const {
  auto* s = src.get();
  return s && container && s->scene_object() == container->src_parent();
}

void AudioStream::StopRoutine(engine::RoutineHandle& handle) {
  auto h = std::exchange(handle, {});
  CoroutineHandler::Stop(h);
}

PlayingSound AudioStream::Play(AudioHandler& handler, bool firstOnly) {
  auto* s = src.get();
  if (!s) {
    VexoDebugExtensions::Error(VexoDebug::Audio, "Play is called on null AudioSource");
    return PlayingSound::Empty;
  }
  // A fade-out begun for an earlier sound compares its saved number with this one, and so does not
  // stop the new sound.
  ++session_;
  OnComplete = handler.complete_action;
  // Only under the audio debug switch: there is no editor to show it in.
  if (handler.repeats < 0 && OnComplete && VexoSettings::settings().audio_controller_debug)
    VexoDebugExtensions::Error(VexoDebug::Audio, wrongOnCompleteSubscribe);
  on_stop_.clear();
  if (handler.stop_action) on_stop_.push_back(handler.stop_action);
  s->ignore_listener_pause = handler.ignore_pause;
  s->output_audio_mixer_group = handler.mixer_group;
  // Must follow the ignore_listener_pause assignment, which SetPitch reads to decide whether the
  // time scale applies.
  SetPitch(handler.pitch);
  s->mute = container && container->IsMuted();
  playing = true;
  paused = false;
  mute_self = false;
  SetVolume(handler.volume);
  if (firstOnly) {
    s->loop = handler.loop;
    engine::AudioClip* clip = handler.audio_clips.empty() ? nullptr : handler.audio_clips.front().get();
    s->clip = clip;
    float start = 0;
    // The start time wraps around the clip: 7 seconds into a 3 second clip starts at 1. The length
    // check keeps fmod from dividing by zero.
    if (clip && handler.start_time > 0 && clip->length() > 0) start = std::fmod(handler.start_time, clip->length());
    s->set_time(start);
    s->Play();
    // A looping clip has no natural end to watch for. With managed_call_stop off, the end of the
    // clip goes unnoticed here and the stream stays marked as playing.
    if (!s->loop && handler.managed_call_stop) StartSoundStopMonitor();
    LogClip("Play");
  } else {
    // A looping source would never let RunSequence move on to the next clip.
    s->loop = false;
    s->set_time(0);
    auto seq = std::make_shared<AudioSequenceStream>();
    seq->clips = handler.audio_clips;
    seq->intervals = handler.intervals;
    seq->repeats = handler.repeats;
    seq->length = handler.CalculateFullLength();
    // Set before the routine starts, since RunSequence runs only while this is still its own
    // sequence.
    sequence_ = seq;
    if (VexoDebugExtensions::IsEnabled(VexoDebug::Audio)) {
      std::vector<std::string> names;
      for (auto& c : seq->clips) names.push_back(c ? ClipName(c.get()) : "null");
      VexoDebugExtensions::Log(VexoDebug::Audio, "Playing sequence " + Utils::ConvertToString(names));
    }
    sequence_routine_ = CoroutineHandler::Start(RunSequence(shared_from_this(), seq));
  }
  return PlayingSound(shared_from_this());
}

// Holds the stream by shared_ptr so it outlives each wait. Every pass takes one step: a delay, a
// clip, the end or a repeat. An interval is waited before the clip of the same index, and one
// beyond the last clip is waited after it: with two clips and intervals {0, 2, 1}, 2 seconds
// precede the second clip and 1 second follows it.
engine::Routine AudioStream::RunSequence(std::shared_ptr<AudioStream> self, std::shared_ptr<AudioSequenceStream> seq) {
  while (self->sequence_ == seq) {
    int count = static_cast<int>(seq->clips.size());
    if (seq->delayNow && seq->intervals && seq->index < static_cast<int>(seq->intervals->size())) {
      float delay = (*seq->intervals)[seq->index];
      seq->delayNow = false;
      if (self->IgnoresPause())
        co_yield engine::WaitRealtime{delay};
      else
        co_yield engine::WaitSeconds{delay};
    } else if (seq->index < count) {
      engine::AudioClip* clip = seq->clips[seq->index].get();
      auto* s = self->src.get();
      if (clip && s) {
        s->clip = clip;
        s->Play();
        co_yield std::static_pointer_cast<engine::StepEnumerator>(std::make_shared<WaitForEndAudio>(self));
        // A clip destroyed under the source stops the sound rather than skipping on.
        auto* now = self->src.get();
        if (self->sequence_ == seq && (!now || !now->clip)) {
          // The handle is dropped first, otherwise Stop would stop the very coroutine that is
          // calling it.
          self->sequence_routine_ = {};
          self->Stop();
          co_return;
        }
      } else {
        // A missing clip costs one frame. Without this yield, an endless sequence of missing clips
        // would spin within a single step.
        co_yield nullptr;
      }
      seq->delayNow = true;
      ++seq->index;
    } else if (seq->repeats == 0 || seq->repeats == 1) {
      self->sequence_routine_ = {};
      self->CompleteStream();
      co_return;
    } else {
      // Counts down after each full pass: 3 becomes 2, then 1, and the third pass ends the
      // sequence. A negative count is left alone and repeats forever.
      if (seq->repeats > 0) --seq->repeats;
      seq->Reset();
    }
  }
}

// Returns true while the sound lasts. It is polled during the wait, so it also keeps the pitch in
// step with a changing time scale. A source that is not playing but holds a position other than 0,
// such as one paused midway, is not over.
bool WaitForEndAudio::MoveNext() {
  try {
    auto* s = stream_->src.get();
    if (!s || !s->clip) return false;
    if (stream_->container && stream_->container->HandleTimeScale() && !s->ignore_listener_pause)
      s->pitch = stream_->pitch_self * engine::Time::time_scale();
    // A stream paused at its very start holds position 0: still not over.
    return s->is_playing() || s->time_samples() != 0 || stream_->paused;
  } catch (const std::exception&) {
    return false;
  }
}

engine::Routine AudioStream::WatchEnd(std::shared_ptr<AudioStream> self) {
  co_yield std::static_pointer_cast<engine::StepEnumerator>(std::make_shared<WaitForEndAudio>(self));
  // Cleared before the sound is ended, because Stop would otherwise stop this running coroutine.
  self->sound_stop_monitor_ = {};
  auto* s = self->src.get();
  if (s && !s->clip)
    self->Stop();  // the clip went away: a stop, not a natural end
  else
    self->CompleteStream();
}

void AudioStream::StartSoundStopMonitor() {
  if (sound_stop_monitor_ && engine::Routines::IsRunning(sound_stop_monitor_)) return;
  sound_stop_monitor_ = CoroutineHandler::Start(WatchEnd(shared_from_this()));
}

void AudioStream::KillSoundStopMonitor() { StopRoutine(sound_stop_monitor_); }

// Keeps the unscaled value in volume_self, so 0.5 with a group multiplier of 0.4 sounds at 0.2 and
// a later group change can be computed afresh.
void AudioStream::SetVolume(float volume) {
  volume_self = volume;
  if (auto* s = src.get()) s->volume = (container ? container->VolumeMultiplierForStreams() : 1.0f) * volume;
}

void AudioStream::OnGroupVolume(float volume) {
  if (auto* s = src.get()) s->volume = volume_self * volume;
}

// Lifting the stream's own mute leaves it silent while the group is muted.
void AudioStream::SetMute(bool mute) {
  mute_self = mute;
  if (auto* s = src.get()) s->mute = mute || (container && container->IsMuted());
}

void AudioStream::SetPitch(float pitch) {
  pitch_self = pitch;
  auto* s = src.get();
  if (!s) return;
  // With scaling on, pitch 1.2 at time scale 0.5 plays at 0.6; sounds that ignore the listener
  // pause keep their own pitch.
  bool scaled = container && container->HandleTimeScale() && !s->ignore_listener_pause;
  s->pitch = scaled ? pitch * engine::Time::time_scale() : pitch;
}

void AudioStream::SetOutputMixerGroup(engine::AudioMixerGroup* group) {
  if (auto* s = src.get()) s->output_audio_mixer_group = group;
}

void AudioStream::SetLoops(int repetitions) {
  auto* s = src.get();
  if (sequence_) {
    if (s) s->loop = false;
    // The pass now playing is included, as the count drops only at its end: 2 means this pass and
    // one more.
    sequence_->repeats = repetitions;
    return;
  }
  if (repetitions >= 2) {
    if (s) s->loop = false;
    LogClip(
        "Set repetitions not supported for started single play. Try set number of repetitions before Start "
        "playback.",
        true);
    return;
  }
  // For a single clip, 0 and 1 both let the current pass run out, and the monitor is needed to
  // notice that end. A negative count loops, so the monitor is removed.
  if (repetitions >= 0) {
    if (s) s->loop = false;
    if (playing) StartSoundStopMonitor();
  } else {
    if (s) s->loop = true;
    KillSoundStopMonitor();
  }
}

float AudioStream::GetTimeLeft() const {
  if (!playing) return 0.1f;
  if (sequence_) return sequence_->length;
  auto* s = src.get();
  engine::AudioClip* clip = s ? s->clip.get() : nullptr;
  if (!clip) return 0;
  // A held sound (pitch 0) never ends by itself and is silent: nothing is left to hear.
  if (std::fabs(pitch_self) <= 1e-6f) return 0;
  // A 10 second clip at position 4 with pitch 2 has 3 seconds left. The time scale is not taken
  // into account.
  return std::max(0.0f, clip->length() - s->time()) / std::fabs(pitch_self);
}

float AudioStream::GetLength() const {
  if (sequence_) return sequence_->length;
  auto* s = src.get();
  engine::AudioClip* clip = s ? s->clip.get() : nullptr;
  if (!clip) return 0;
  return AtPitch(clip->length(), pitch_self);
}

// With searchInWholeSequence, a clip of the sequence matches even when it is not the one being
// heard; otherwise only the source's current clip counts.
bool AudioStream::IsPlayingClip(const std::string& clip_name, bool searchInWholeSequence) const {
  if (!playing) return false;
  auto same = [&](const engine::AudioClip* c) { return c && SameName(ClipName(c), clip_name); };
  if (searchInWholeSequence && sequence_)
    return std::any_of(sequence_->clips.begin(), sequence_->clips.end(), [&](auto& c) { return same(c.get()); });
  auto* s = src.get();
  return s && same(s->clip.get());
}

std::string AudioStream::GetClipName() const {
  auto* s = src.get();
  return s ? ClipName(s->clip.get()) : std::string();
}

bool AudioStream::IsAttachedTo(const engine::SceneObject* object) const {
  auto* s = src.get();
  return s && s->scene_object() == object;
}

// A new fade replaces the running one, whose callback is then never called. Without a positive
// duration the volume is set and the callback runs before this returns.
void AudioStream::SetSmoothVolume(float duration, float target, Action callback) {
  StopRoutine(smooth_volume_change_action_);
  if (duration > 0) {
    auto h = CoroutineHandler::Start(
        SmoothVolume(shared_from_this(), duration, std::clamp(target, 0.0f, 1.0f), std::move(callback)));
    // A fade that is already at its target may have finished by now, and a finished handle is not
    // stored.
    if (engine::Routines::IsRunning(h)) smooth_volume_change_action_ = h;
  } else {
    SetVolume(target);
    if (callback) callback();
  }
}

engine::Routine AudioStream::SmoothVolume(std::shared_ptr<AudioStream> self, float duration, float target,
                                          Action callback) {
  // The rate is fixed at the start: from 1 to 0.25 in 3 seconds is 0.25 per second.
  float rate = std::fabs(self->volume_self - target) / duration;
  while (true) {
    if (self->volume_self == target) {
      // Released before the callback, which may call Stop and would otherwise stop this coroutine
      // from within.
      self->smooth_volume_change_action_ = {};
      if (callback) callback();
      co_return;
    }
    float dt = self->IgnoresPause() ? engine::Time::unscaled_delta_time() : engine::Time::delta_time();
    float v = self->volume_self;
    float step = rate * dt;
    // The min and max land exactly on the target, which the equality test above relies on to end
    // the fade.
    self->SetVolume(v < target ? std::min(v + step, target) : std::max(v - step, target));
    co_yield nullptr;
  }
}

void AudioStream::Stop(float fade_duration) {
  auto* s = src.get();
  if (!s || !playing) {
    Stop();
    return;
  }
  // A sound that does not loop may end before the fade does, so a 5 second fade with 2 seconds
  // left takes 2.
  if (!s->loop) fade_duration = std::min(fade_duration, GetTimeLeft());
  std::weak_ptr<AudioStream> weak = weak_from_this();
  uint64_t session = session_;
  // The weak pointer keeps the callback from extending the stream's life, and the session check
  // spares a sound started since.
  SetSmoothVolume(fade_duration, 0, [weak, session] {
    auto self = weak.lock();
    if (self && self->session_ == session) self->Stop();
  });
}

void AudioStream::Stop() {
  // Makes repeated calls harmless: the stop handlers run once for each sound.
  if (!playing) return;
  auto keep = shared_from_this();  // the group's list may hold the last reference
  StopRoutine(smooth_volume_change_action_);
  StopRoutine(sequence_routine_);
  sequence_.reset();
  if (!IsPooled() && container) container->UnbindStream(this);
  StopRoutine(sound_stop_monitor_);
  // Cleared before the handlers run, so a handler that calls Stop again returns at once.
  playing = false;
  paused = false;
  if (auto* s = src.get()) {
    LogClip("Stopped");
    s->Stop();
    s->clip = nullptr;
  } else {
    VexoDebugExtensions::Error(VexoDebug::Audio, "Stop is called on null AudioSource");
  }
  // A sound that is stopped drops its completion action; CompleteStream takes the action out
  // beforehand to keep it.
  OnComplete = nullptr;
  ++session_;  // handles on this sound drop it here
  // Moved to a local list, so a handler can start a new sound or add handlers here without
  // changing the list being walked.
  auto handlers = std::move(on_stop_);
  on_stop_.clear();
  for (auto& h : handlers) {
    // Caught one by one, so a handler that throws does not keep the later ones from running.
    try {
      if (h) h();
    } catch (const std::exception& e) {
      Utils::LogException(e, "SafeEvent");
    }
  }
}

void AudioStream::CompleteStream() {
  if (!playing) return;
  auto keep = shared_from_this();
  // Taken before Stop, which clears it. The stop handlers therefore run first and the completion
  // action last, when the stream is free to play again.
  Action action = std::move(OnComplete);
  OnComplete = nullptr;
  LogClip("Completed");
  Stop();
  if (!action) return;
  try {
    action();
  } catch (const std::exception& e) {
    Utils::LogException(e, "Audio On Complete");
  }
}

void AudioStream::Pause(bool pause) {
  auto* s = src.get();
  if (!s) {
    VexoDebugExtensions::Error(VexoDebug::Audio, "Pause is called on null AudioSource");
    return;
  }
  if (!playing) {
    VexoDebugExtensions::Log(VexoDebug::Audio, "Pause is called on non-playing AudioStream");
    return;
  }
  // A repeated request does not reach the source.
  if (paused == pause) return;
  paused = pause;
  if (pause)
    s->Pause();
  else
    s->UnPause();
}

// Added actions run after the request's own stop action, in the order added. They also run at a
// natural end, since CompleteStream goes through Stop.
void AudioStream::AddOnStop(Action action) {
  if (action) on_stop_.push_back(std::move(action));
}

void AudioStream::LogClip(const std::string& msg, bool error) const {
  // Errors are logged even with the debug switch off.
  if (!error && !VexoSettings::settings().audio_controller_debug) return;
  auto* s = src.get();
  std::string text = "Audio: " + (s ? s->scene_object()->name() : std::string("source is missing")) + " [" +
                     GetClipName() + "] " + msg;
  if (error)
    engine::Log::Error(text);
  else
    engine::Log::Info(text);
}

}  // namespace Vexo::Audio
