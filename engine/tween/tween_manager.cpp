// Creating tweens and the global controls over all of them.
#include "engine/tween/tween_manager.h"

namespace engine {

using tween_detail::Plugin;
using tween_detail::Reader;
using tween_detail::ValueKind;
using tween_detail::Writer;

// ---- creation ----

TweenHandle tween_detail::CreateValue(ValueKind kind, int n, const float* end, Reader read, Writer write,
                                      float duration, Object* target) {
  // Fills a new slot but does not call the getter; the start values are read when the tween
  // begins, after its delay.
  auto& m = M();
  uint32_t i = m.Alloc(RecordKind::Tweener);
  Hot& r = m.H(i);
  // Must be set before End() is called, which picks the storage by kind: Hot for a float, Warm for
  // the others.
  r.vkind = kind;
  r.Refresh();
  r.n = static_cast<unsigned char>(n);
  // A duration of 0 makes the tween finish in the first step that gets past its delay.
  r.duration = std::max(0.0f, duration);
  float* e = m.End(i);
  // The value arrays hold four floats, whatever n says.
  for (int k = 0; k < n && k < 4; ++k) e[k] = end[k];
  if (target) {
    m.W(i).target = Ref<Object>(target);
    r.has_target = true;
  }
  m.C(i).read = std::move(read);
  m.writers[i] = std::move(write);
  return TweenManager::Handle(i, r.generation);
}

TweenHandle tween_detail::CreatePlugin(int n, std::unique_ptr<Plugin> plugin, Reader read, Writer write, float duration,
                                       Object* target) {
  // The end values stay zero because the plugin computes the value itself. The Vector3 kind keeps
  // the start values in Warm, where there is room for up to four.
  float zero[4] = {0, 0, 0, 0};
  TweenHandle h = CreateValue(ValueKind::Vector3, n, zero, std::move(read), std::move(write), duration, target);
  auto& m = M();
  m.H(h.slot()).plugin = true;
  // CreateValue has already marked the record plain, so the flag must be worked out again now that
  // a plugin is present.
  m.H(h.slot()).Refresh();
  m.C(h.slot()).plugin = std::move(plugin);
  return h;
}

// The getter returns the constant `from`, so the start is the same whenever the tween begins.
TweenHandle Tweens::Virtual(float from, float to, float duration, std::function<void(float)> on_value) {
  float e[1] = {to};
  return tween_detail::CreateValue(
      ValueKind::Float, 1, e, [from](float* o) { o[0] = from; },
      [f = std::move(on_value)](const float* v) {
        if (f) f(v[0]);
      },
      duration, nullptr);
}

// A timer without a value: the wait is its duration and the callback its on_complete. Killing it
// drops the call, while Kill(true) runs it at once.
TweenHandle Tweens::DelayedCall(float delay, TweenCallback callback, bool ignore_time_scale) {
  auto& m = M();
  uint32_t i = m.Alloc(RecordKind::Callback);
  Hot& r = m.H(i);
  r.duration = std::max(0.0f, delay);
  r.ignore_ts = ignore_time_scale;
  r.ease = Ease::Linear;
  m.C(i).on_complete = std::move(callback);
  return TweenManager::Handle(i, r.generation);
}

Sequence Tweens::NewSequence() {
  auto& m = M();
  uint32_t i = m.Alloc(RecordKind::Sequence);
  Sequence s;
  // Bind fills the Sequence in place, since Handle() would return a plain TweenHandle.
  TweenManager::Bind(s, i, m.H(i).generation);
  return s;
}

// ---- global control ----

void Tweens::Init(const TweenSettings& settings) {
  auto& m = M();
  m.settings = settings;
  // SetEase replaces Unset by this default, so the default itself has to be a real ease.
  if (m.settings.default_ease == Ease::Unset) m.settings.default_ease = Ease::OutQuad;
  // This only reserves room; more tweens than this still fit.
  if (settings.capacity > 0) {
    m.hot.reserve(static_cast<size_t>(settings.capacity));
    m.cold.reserve(static_cast<size_t>(settings.capacity));
  }
}

const TweenSettings& Tweens::settings() { return M().settings; }

// Children are not visited or counted, because killing a sequence kills its children.
int Tweens::KillAll(bool complete) {
  auto& m = M();
  return m.ForEach([](uint32_t) { return true; }, [&](uint32_t i) { m.Kill(i, complete); }, false);
}

// Compares object ids instead of resolving each Ref. A matching child is removed without being
// completed, even when complete is true, since the sequence owns its time.
int Tweens::Kill(Object* target, bool complete) {
  if (!target) return 0;
  auto& m = M();
  ObjectId id = target->id();
  return m.ForEach([&](uint32_t i) { return m.H(i).has_target && m.W(i).target.id() == id; },
                   [&](uint32_t i) { m.Kill(i, complete); }, true);
}

int Tweens::Kill(const TweenId& id, bool complete) {
  // Tweens without an id hold an empty TweenId, so an empty key would match all of them.
  if (id.empty()) return 0;
  auto& m = M();
  return m.ForEach([&](uint32_t i) { return m.C(i).id == id; }, [&](uint32_t i) { m.Kill(i, complete); }, true);
}

int Tweens::PauseAll() {
  auto& m = M();
  return m.ForEach([&](uint32_t i) { return m.H(i).playing; }, [&](uint32_t i) { m.Pause(i); }, false);
}

// OnPause may kill the tween it pauses; its handle is still returned but reads as inactive. The
// slot cannot be reused before ForEach ends, so the generation still belongs to that tween.
std::vector<TweenHandle> Tweens::PausePlaying() {
  auto& m = M();
  std::vector<TweenHandle> paused;
  m.ForEach([&](uint32_t i) { return m.H(i).playing; },
            [&](uint32_t i) {
              m.Pause(i);
              paused.push_back(TweenManager::Handle(i, m.H(i).generation));
            },
            false);
  return paused;
}

// Completed tweens are left out because Play refuses them, and they would distort the count.
int Tweens::PlayAll() {
  auto& m = M();
  return m.ForEach([&](uint32_t i) { return !m.H(i).playing && !m.H(i).complete; }, [&](uint32_t i) { m.Play(i); },
                   false);
}

// Children are passed over: a sequence sets their time and does not look at their playing flag.
int Tweens::Pause(Object* target) {
  if (!target) return 0;
  auto& m = M();
  ObjectId id = target->id();
  return m.ForEach([&](uint32_t i) { return m.H(i).has_target && m.W(i).target.id() == id && m.H(i).playing; },
                   [&](uint32_t i) { m.Pause(i); }, false);
}

int Tweens::Play(Object* target) {
  if (!target) return 0;
  auto& m = M();
  ObjectId id = target->id();
  return m.ForEach(
      [&](uint32_t i) { return m.H(i).has_target && m.W(i).target.id() == id && !m.H(i).playing && !m.H(i).complete; },
      [&](uint32_t i) { m.Play(i); }, false);
}

int Tweens::Pause(const TweenId& id) {
  if (id.empty()) return 0;
  auto& m = M();
  return m.ForEach([&](uint32_t i) { return m.C(i).id == id && m.H(i).playing; }, [&](uint32_t i) { m.Pause(i); },
                   false);
}

// Matches what Play would accept, so the count equals the tweens that resumed.
int Tweens::Play(const TweenId& id) {
  if (id.empty()) return 0;
  auto& m = M();
  return m.ForEach([&](uint32_t i) { return m.C(i).id == id && !m.H(i).playing && !m.H(i).complete; },
                   [&](uint32_t i) { m.Play(i); }, false);
}

// Reaches top-level tweens only. One that completes with auto-kill on is killed in the same call.
int Tweens::Complete(Object* target) {
  if (!target) return 0;
  auto& m = M();
  ObjectId id = target->id();
  return m.ForEach([&](uint32_t i) { return m.H(i).has_target && m.W(i).target.id() == id && !m.H(i).complete; },
                   [&](uint32_t i) { m.Complete(i); }, false);
}

// Children of sequences count too. No callback runs during this walk, so it needs no Busy guard.
bool Tweens::IsTweening(Object* target) {
  if (!target) return false;
  auto& m = M();
  ObjectId id = target->id();
  for (uint32_t i = 0; i < m.hot.size(); ++i) {
    const Hot& r = m.H(i);
    if (r.alive && r.has_target && m.W(i).target.id() == id && r.playing && !r.complete) return true;
  }
  return false;
}

// A sequence counts as one, whatever it holds.
int Tweens::TotalPlaying() {
  int n = 0;
  for (auto& r : M().hot)
    if (r.alive && r.parent == 0 && r.playing && !r.complete) ++n;
  return n;
}

// Includes paused tweens and completed ones kept by auto-kill off.
int Tweens::TotalActive() {
  int n = 0;
  for (auto& r : M().hot)
    if (r.alive && r.parent == 0) ++n;
  return n;
}

void Tweens::Update(float scaled_dt, float unscaled_dt) { M().Update(scaled_dt, unscaled_dt); }

void Tweens::Reset() { M().Reset(); }

}  // namespace engine
