/*
 * Collects the settings of a sound, starts it on a stream of its group, and controls it afterwards
 * through a light handle. AudioHandler stores settings until the start and from then on passes
 * those that can still change to its PlayingSound, while the rest are refused. PlayingSound holds
 * a weak pointer and a session number, so it no longer reaches its stream once that has ended or
 * serves another sound. InternalStart ties them together: it checks clips, play gate and group,
 * then reuses a running duplicate or plays on a stream for the caller's source or from the group.
 */
#include "framework/audio/audio_handler.h"

#include <cmath>

#include "engine/core/time.h"
#include "framework/audio/audio_controller_base.h"
#include "framework/audio/audio_stream.h"
#include "framework/audio/audio_stream_container.h"
#include "framework/core/coroutine_handler.h"
#include "framework/core/next_frame_call.h"
#include "framework/core/vexo_debug.h"

namespace Vexo::Audio {

using Utility::VexoDebug;
using Utility::VexoDebugExtensions;

const PlayingSound PlayingSound::Empty{};

namespace {
// Deferring lets the caller finish its chain of calls before the action runs, even when nothing
// could be played.
void RunNextFrame(std::function<void()> action) {
  if (action) NextFrameCall::Add(NextFrameCall::Action(nullptr, std::move(action)));
}

// An empty side is left out, and two empty ones give an empty function, so callers can still test
// the result.
std::function<void()> Chain(std::function<void()> first, std::function<void()> second) {
  if (!first) return second;
  if (!second) return first;
  return [first = std::move(first), second = std::move(second)] {
    first();
    second();
  };
}

// Waits while the sound lasts, or while the play gate refuses sounds.
class PlayingSoundWait : public engine::StepEnumerator {
 public:
  explicit PlayingSoundWait(PlayingSound sound) : sound_(std::move(sound)) {}
  // True means keep waiting. IsValidPlay reopens the gate once no level is loading, so a wait on a
  // refused sound ends too.
  bool MoveNext() override { return sound_.stream() != nullptr || !AudioControllerBase::IsValidPlay(); }
  void Reset() override {}

 private:
  PlayingSound sound_;
};
}  // namespace

// ---- PlayingSound ----

PlayingSound::PlayingSound(const std::shared_ptr<AudioStream>& stream) {
  if (stream && stream->playing) {
    stream_ = stream;
    session_ = stream->session();
    had_stream_ = true;
  }
}

// A handle with session 4 answers null as soon as its stream reports 5, even if that stream is
// playing. The lock ends on return, so the raw pointer is good only while something else owns the
// stream.
AudioStream* PlayingSound::stream() const {
  auto s = stream_.lock();
  if (!s || s->session() != session_ || !s->playing) return nullptr;
  return s.get();
}

std::shared_ptr<AudioStream> PlayingSound::shared_stream() const {
  auto s = stream_.lock();
  if (!s || s->session() != session_ || !s->playing) return nullptr;
  return s;
}

AudioStream* PlayingSound::Guarded() const {
  AudioStream* s = stream();
  if (!s && had_stream_ && allowWarnings)
    VexoDebugExtensions::Error(VexoDebug::Audio, "Can not access the stream because it is already completed!");
  return s;
}

bool PlayingSound::IsPlaying() const { return stream() != nullptr; }
bool PlayingSound::IsSequence() const {
  auto* s = stream();
  return s && s->IsSequence();
}
bool PlayingSound::IsPaused() const {
  auto* s = Guarded();
  return s && s->paused;
}
bool PlayingSound::Mute() const {
  auto* s = Guarded();
  return s && s->mute_self;
}
float PlayingSound::Volume() const {
  auto* s = Guarded();
  return s ? s->volume_self : 1.0f;
}
float PlayingSound::Pitch() const {
  auto* s = Guarded();
  return s ? s->pitch_self : 1.0f;
}
bool PlayingSound::Loop() const {
  auto* s = Guarded();
  if (!s) return false;
  // A sequence repeats by its own counter, -1 meaning endless; a single clip relies on the
  // source's loop flag.
  if (s->IsSequence()) return s->sequence()->repeats == -1;
  return s->src && s->src->loop;
}
int PlayingSound::Loops() const {
  auto* s = Guarded();
  if (!s) return 0;
  if (s->IsSequence()) return s->sequence()->repeats;
  return s->src && s->src->loop ? -1 : 0;
}
float PlayingSound::Time() const {
  auto* s = Guarded();
  return s && s->src ? s->src->time() : 0.0f;
}
float PlayingSound::TimeLeft() const {
  auto* s = Guarded();
  return s ? s->GetTimeLeft() : 0.1f;
}
// Quiet on an ended sound, as Clip is, because it asks stream() and not Guarded.
float PlayingSound::Length() const {
  auto* s = stream();
  return s ? s->GetLength() : 0.1f;
}
engine::AudioClip* PlayingSound::Clip() const {
  auto* s = stream();
  return s && s->src ? s->src->clip.get() : nullptr;
}
bool PlayingSound::IgnoreListenerPause() const {
  auto* s = Guarded();
  return s && s->src && s->src->ignore_listener_pause;
}
engine::AudioMixerGroup* PlayingSound::MixerGroup() const {
  auto* s = Guarded();
  return s && s->src ? s->src->output_audio_mixer_group : nullptr;
}

PlayingSound& PlayingSound::Volume(float volume) {
  if (auto* s = Guarded()) s->SetVolume(volume < 0 ? 1.0f : volume);
  return *this;
}
PlayingSound& PlayingSound::Loop(bool loop) {
  if (auto* s = Guarded()) s->SetLoops(loop ? -1 : 0);
  return *this;
}
PlayingSound& PlayingSound::Loops(int repetitions) {
  if (auto* s = Guarded()) s->SetLoops(repetitions);
  return *this;
}
PlayingSound& PlayingSound::Mute(bool mute) {
  if (auto* s = Guarded()) s->SetMute(mute);
  return *this;
}
PlayingSound& PlayingSound::Pitch(float pitch) {
  if (auto* s = Guarded()) s->SetPitch(pitch);
  return *this;
}
PlayingSound& PlayingSound::MixerGroup(engine::AudioMixerGroup* group) {
  if (auto* s = Guarded()) s->SetOutputMixerGroup(group);
  return *this;
}
PlayingSound& PlayingSound::Time(float seconds) {
  auto* s = Guarded();
  if (s && s->src) s->src->set_time(seconds);
  return *this;
}
PlayingSound& PlayingSound::Pause(bool pause) {
  if (auto* s = Guarded()) s->Pause(pause);
  return *this;
}
// On an ended sound the callback is not run, unlike in OnComplete and OnStop.
PlayingSound& PlayingSound::FadeVolume(float target, float duration, Action callback) {
  if (auto* s = Guarded()) s->SetSmoothVolume(duration, target, std::move(callback));
  return *this;
}
PlayingSound& PlayingSound::OnComplete(Action action) {
  if (!stream()) {
    // Called for its error line alone; the action still runs on the next frame, so code waiting
    // for the end is not left hanging.
    Guarded();
    RunNextFrame(std::move(action));
    return *this;
  }
  auto* s = stream();
  if (Loops() < 0 && VexoSettings::settings().audio_controller_debug)
    VexoDebugExtensions::Error(VexoDebug::Audio, AudioStream::wrongOnCompleteSubscribe);
  s->OnComplete = Chain(std::move(s->OnComplete), std::move(action));
  return *this;
}
PlayingSound& PlayingSound::OnStop(Action action) {
  if (auto* s = Guarded())
    s->AddOnStop(std::move(action));
  else
    RunNextFrame(std::move(action));
  return *this;
}
PlayingSound& PlayingSound::Stop() {
  // The shared pointer keeps the stream alive through Stop, even if its other owners let go of it
  // meanwhile. An ended sound is passed over without an error.
  if (auto s = shared_stream()) s->Stop();
  return *this;
}
PlayingSound& PlayingSound::Stop(float fade_duration) {
  if (auto s = shared_stream()) s->Stop(fade_duration);
  return *this;
}
bool PlayingSound::TryGetSource(engine::AudioSource*& source) const {
  source = nullptr;
  auto* s = Guarded();
  if (!s || !s->IsPooled()) return false;
  source = s->src.get();
  return true;
}
// Lets go without stopping the sound. had_stream_ stays as it was, so later guarded calls can
// still report an ended stream.
void PlayingSound::Dispose() {
  stream_.reset();
  session_ = 0;
}

PlayingSound::operator std::shared_ptr<engine::StepEnumerator>() const {
  return std::make_shared<PlayingSoundWait>(*this);
}

bool PlayingSound::operator==(const PlayingSound& other) const { return stream() == other.stream(); }
// Two ended handles are equal under operator== because both streams are null, but not here.
bool PlayingSound::Equals(const PlayingSound& other) const { return stream() != nullptr && stream() == other.stream(); }
// The hash follows the live stream and changes when the sound ends, so a handle kept as a hash key
// may no longer be found then.
size_t PlayingSound::GetHashCode() const { return std::hash<const void*>()(stream()); }

// ---- AudioHandler ----

bool AudioHandler::isSoundStarted() const { return playingSound.stream() != nullptr; }

bool AudioHandler::Refuse(const char* setting) const {
  if (!isSoundStarted()) return false;
  VexoDebugExtensions::Error(VexoDebug::Audio, std::string("Can't be changed ") + setting + " after start");
  return true;
}

AudioHandler& AudioHandler::Group(int index) {
  if (!Refuse("Group")) stream_group_id = index;
  return *this;
}
AudioHandler& AudioHandler::Volume(float v) {
  if (isSoundStarted())
    playingSound.Volume(v);
  else
    volume = v < 0 ? 1.0f : v;
  return *this;
}
AudioHandler& AudioHandler::Loop(bool l) {
  if (isSoundStarted()) {
    playingSound.Loop(l);
  } else {
    loop = l;
    repeats = l ? -1 : 0;
  }
  return *this;
}
AudioHandler& AudioHandler::Loops(int repetitions) {
  if (isSoundStarted()) {
    playingSound.Loops(repetitions);
  } else {
    loop = repetitions < 0;
    repeats = repetitions;
  }
  return *this;
}
AudioHandler& AudioHandler::Pitch(float p) {
  if (isSoundStarted())
    playingSound.Pitch(p);
  else
    pitch = p;
  return *this;
}
AudioHandler& AudioHandler::OnComplete(Action action) {
  if (isSoundStarted())
    playingSound.OnComplete(std::move(action));
  else
    complete_action = Chain(std::move(complete_action), std::move(action));
  return *this;
}
AudioHandler& AudioHandler::OnStop(Action action) {
  if (isSoundStarted())
    playingSound.OnStop(std::move(action));
  else
    stop_action = Chain(std::move(stop_action), std::move(action));
  return *this;
}
AudioHandler& AudioHandler::MixerGroup(engine::AudioMixerGroup* group) {
  if (isSoundStarted())
    playingSound.MixerGroup(group);
  else
    mixer_group = group;
  return *this;
}
AudioHandler& AudioHandler::IgnorePause(bool ignore) {
  if (!Refuse("Ignore Pause")) ignore_pause = ignore;
  return *this;
}
AudioHandler& AudioHandler::AllowDuplicate(bool allow) {
  if (!Refuse("AllowDuplicate")) duplicates_allowed = allow;
  return *this;
}
AudioHandler& AudioHandler::StartTime(float seconds) {
  if (!Refuse("StartTime")) start_time = seconds;
  return *this;
}
AudioHandler& AudioHandler::Intervals(std::vector<float> values) {
  if (!Refuse("Intervals")) intervals = std::move(values);
  return *this;
}
AudioHandler& AudioHandler::AddIntervals(const std::vector<float>& add) {
  if (add.empty()) return *this;
  if (Refuse("Intervals")) return *this;
  // Existing intervals keep their length: {1, 0} plus {0.5, 0.5, 0.5} gives {1.5, 0.5}, and extra
  // entries are dropped.
  if (intervals && !intervals->empty()) {
    for (size_t i = 0; i < add.size() && i < intervals->size(); ++i) (*intervals)[i] += add[i];
  } else {
    intervals = add;
  }
  return *this;
}

PlayingSound AudioHandler::Playing() {
  if (!isSoundStarted()) return Start();
  return playingSound;
}

PlayingSound AudioHandler::StartPhrase(std::function<void(bool)> animation_action) {
  // A phrase goes to VOICE whatever group was chosen before.
  if (!isSoundStarted()) stream_group_id = AudioControllerBase::VOICE;
  auto* group = AudioControllerBase::GetGroup(stream_group_id);
  if (group && group->IsMuted()) return PlayingSound::Empty;
  if (animation_action) {
    animation_action(true);
    // Reset once, however the line ends: by itself, stopped, or refused.
    auto done = std::make_shared<bool>(false);
    auto reset = [animation_action, done] {
      if (*done) return;
      *done = true;
      animation_action(false);
    };
    // Attached before the start, so a refused request carries it too. With no clips the stop
    // action is queued for the next frame, the check below resets at once, and the shared flag
    // makes the queued call do nothing.
    OnStop(reset);
    PlayingSound sound = Playing();
    if (!sound.stream()) reset();
    return sound;
  }
  return Playing();
}

// Converting to float has a side effect: it starts the sound if it is not running, and then gives
// its length instead of the time left.
AudioHandler::operator float() {
  if (isSoundStarted()) return playingSound.TimeLeft();
  PlayingSound sound = Start();
  return sound.stream() ? sound.Length() : 0.1f;
}

// Estimates one pass, without repeats. Clips of 2 and 3 seconds with intervals {0.5, 1}, pitch 2
// and a frame of 0.02 give 0.1 + (0.02 + 0.5 + 1) + (0.02 + 1 + 1.5) = 4.14.
float AudioHandler::CalculateFullLength() const {
  if (audio_clips.empty()) return 0.1f;
  float total = 0.1f;
  float pending = 0;
  float p = std::fabs(pitch);
  for (size_t i = 0; i < audio_clips.size(); ++i) {
    // A null clip adds no length, but its pause carries over to the next one.
    if (intervals && i < intervals->size()) pending += (*intervals)[i];
    if (auto* clip = audio_clips[i].get()) {
      total += engine::Time::delta_time() + pending + (p > 1e-6f ? clip->length() / p : clip->length());
      pending = 0;
    }
  }
  return total + pending;
}

PlayingSound AudioHandler::InternalStart(engine::AudioSource* source) {
  if (audio_clips.empty()) {
    // The exchange empties the callback so a second start cannot run it again; the stop action is
    // only copied and stays.
    RunNextFrame(std::exchange(complete_action, {}));
    RunNextFrame(stop_action);
    playingSound = PlayingSound::Empty;
    return playingSound;
  }
  if (!AudioControllerBase::IsValidPlay()) {
    // On the persistent runner, so a caller waiting for the stop is never stranded by the scene change.
    if (stop_action) DelayedCallHandler::DelayedCallScaled(stop_action, 1.0f, true);
    playingSound = PlayingSound::Empty;
    return playingSound;
  }
  AudioStreamContainer* group = AudioControllerBase::GetGroup(stream_group_id);
  if (!group) {
    playingSound = PlayingSound::Empty;
    return playingSound;
  }
  engine::AudioClip* first = audio_clips.front().get();
  // The first clip's name alone decides what counts as a duplicate. A match takes over the new
  // settings and callbacks, and a source passed in is left unused.
  if (!duplicates_allowed && first) {
    for (auto& stream : group->elements()) {
      if (!stream->playing || !stream->IsPlayingClip(AudioStream::ClipName(first), true)) continue;
      PlayingSound sound(stream);
      if (complete_action) stream->OnComplete = Chain(std::move(stream->OnComplete), complete_action);
      if (stop_action) stream->AddOnStop(stop_action);
      sound.Volume(volume).Pitch(pitch).MixerGroup(mixer_group);
      if (sound.IsSequence())
        sound.Loops(repeats);
      else
        sound.Loop(loop);
      // The stream has its copy now; kept here, it would be added again on a repeated start.
      complete_action = nullptr;
      playingSound = sound;
      return playingSound;
    }
  }
  group->OnPrepareNewSound();
  std::shared_ptr<AudioStream> stream;
  if (source) {
    stream = AudioStream::Create(source, group);
  } else {
    stream = group->GetEmpty();
  }
  // One clip with Loops(3) or with an interval of 0.2 does not count as single; one with endless
  // repeats of -1 and no intervals does.
  bool single = audio_clips.size() <= 1 && repeats <= 1 && (!intervals || intervals->empty());
  // Play is handed this handler with its settings, so the callback may be cleared only afterwards.
  playingSound = stream->Play(*this, single);
  complete_action = nullptr;
  return playingSound;
}

}  // namespace Vexo::Audio
