// A tween's handle: its state, options, callbacks and control.
#include "engine/tween/tween_manager.h"

namespace engine {

using tween_detail::ValueKind;

// ---- handle ----

bool TweenHandle::IsActive() const { return M().Get(*this) != nullptr; }
// A finished child of a sequence keeps its playing flag, so the complete flag has to be tested as
// well.
bool TweenHandle::IsPlaying() const {
  Hot* r = M().Get(*this);
  return r && r->playing && !r->complete;
}
bool TweenHandle::IsComplete() const {
  Hot* r = M().Get(*this);
  return r && r->complete;
}
bool TweenHandle::IsSequence() const {
  Hot* r = M().Get(*this);
  return r && r->kind == RecordKind::Sequence;
}
// The record's time counts the delay, so it is taken off here and clamped to 0 while the delay
// still runs. With delay 0.5, duration 2 and time 5.5, two loops are done: the total is 5, the
// current loop 1.
float TweenHandle::Elapsed(bool include_loops) const {
  Hot* r = M().Get(*this);
  if (!r) return 0;
  double local = std::max(0.0, r->time - r->delay);
  if (!include_loops && r->duration > 0) {
    // At completion completed_loops equals loops, so the subtraction below would give 0 instead of
    // a full last loop.
    if (r->complete) return r->duration;
    local -= static_cast<double>(r->duration) * r->completed_loops;
  }
  return static_cast<float>(local);
}
// A dead handle gives 0. Three loops of 2 seconds give 6.
float TweenHandle::Duration(bool include_loops) const {
  Hot* r = M().Get(*this);
  if (!r) return 0;
  if (!include_loops) return r->duration;
  if (r->loops < 0) return std::numeric_limits<float>::infinity();
  return r->duration * static_cast<float>(r->loops);
}
float TweenHandle::Delay() const {
  Hot* r = M().Get(*this);
  return r ? r->delay : 0;
}
int TweenHandle::Loops() const {
  Hot* r = M().Get(*this);
  return r ? r->loops : 0;
}
int TweenHandle::CompletedLoops() const {
  Hot* r = M().Get(*this);
  return r ? r->completed_loops : 0;
}

// Ease::Unset selects the default from the settings.
TweenHandle& TweenHandle::SetEase(Ease ease, float overshoot, float period) {
  if (Hot* r = M().Get(*this)) {
    r->ease = ease == Ease::Unset ? M().settings.default_ease : ease;
    // EaseOf and FastStep read the shape from Warm only when this flag is set; otherwise they use
    // the default constants.
    r->custom_shape = overshoot != kDefaultOvershoot || period != kDefaultPeriod;
    M().W(index_).overshoot = overshoot;
    M().W(index_).period = period;
    // An ease function set earlier would otherwise win over the named ease. Refresh must follow
    // because custom_ease is one of the flags behind `plain`.
    r->custom_ease = false;
    r->Refresh();
  }
  return *this;
}
TweenHandle& TweenHandle::SetEase(std::string_view name) {
  if (auto e = EaseFromName(name)) return SetEase(*e);
  Log::Warning("Unknown ease '" + std::string(name) + "'");
  return *this;
}
// The curve is moved into the stored function, so the tween owns what it evaluates.
TweenHandle& TweenHandle::SetEase(TweenCurve curve) {
  return SetEase(EaseFunction([c = std::move(curve)](float t) { return c.Evaluate(t); }));
}
// An empty function switches back to the built-in ease. A real one clears `plain`, since FastStep
// evaluates built-in eases only.
TweenHandle& TweenHandle::SetEase(EaseFunction ease) {
  if (Hot* r = M().Get(*this)) {
    r->custom_ease = static_cast<bool>(ease);
    r->Refresh();
    M().C(index_).ease_fn = std::move(ease);
  }
  return *this;
}
// Negative delays become 0. The clock includes the delay, so a change on a running tween also
// shifts its position within the loop.
TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (Hot* r = M().Get(*this)) r->delay = std::max(0.0f, seconds);
  return *this;
}
// Any negative count is stored as -1 and 0 becomes 1, so later code can test loops < 0 for endless
// play.
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (Hot* r = M().Get(*this)) {
    r->loops = loops < 0 ? -1 : std::max(loops, 1);
    r->loop_type = type;
  }
  return *this;
}
// The flag is consumed by Begin when the end values are worked out.
TweenHandle& TweenHandle::SetRelative(bool relative) {
  if (Hot* r = M().Get(*this)) {
    if (r->started)
      Log::Warning("SetRelative has no effect once a tween has started");
    else
      r->relative = relative;
  }
  return *this;
}
TweenHandle& TweenHandle::SetUpdate(bool ignore_time_scale) {
  if (Hot* r = M().Get(*this)) r->ignore_ts = ignore_time_scale;
  return *this;
}
TweenHandle& TweenHandle::SetAutoKill(bool auto_kill) {
  if (Hot* r = M().Get(*this)) r->auto_kill = auto_kill;
  return *this;
}
// Begin replaces the duration of a speed-based tween, but Adopt measures a child's length before
// that, so a tween already in a sequence refuses the flag.
TweenHandle& TweenHandle::SetSpeedBased(bool speed_based) {
  if (Hot* r = M().Get(*this)) {
    if (r->parent != 0)
      Log::Warning("Speed-based tweens are not supported inside sequences");
    else
      r->speed_based = speed_based;
  }
  return *this;
}
TweenHandle& TweenHandle::SetId(TweenId id) {
  if (M().Get(*this)) M().C(index_).id = std::move(id);
  return *this;
}
// A null target clears has_target, and Goto then no longer ties the tween's life to an object.
TweenHandle& TweenHandle::SetTarget(Object* target) {
  if (Hot* r = M().Get(*this)) {
    M().W(index_).target = Ref<Object>(target);
    r->has_target = target != nullptr;
  }
  return *this;
}
// Swaps the roles of the two ends. With a current value of 2 and an end of 5 the tween runs from 5
// to 2, or from 7 to 2 when relative.
TweenHandle& TweenHandle::From(bool relative) {
  auto& m = M();
  Hot* r = m.Get(*this);
  if (!r) return *this;
  if (r->started || r->kind != RecordKind::Tweener || r->plugin || r->vkind == ValueKind::None) {
    Log::Warning("From() applies to value tweens that have not started");
    return *this;
  }
  // Keeps the slot from being recycled if the getter or the setter kills this tween.
  TweenManager::Busy busy_guard(m);
  uint32_t i = index_, gen = generation_;
  float cur[4] = {0, 0, 0, 0};
  m.Call(m.C(i).read, static_cast<float*>(cur));
  if (!m.Alive(i, gen)) return *this;
  // Fetched again after the getter, which may create tweens and so move the records.
  Hot& h = m.H(i);
  float* start = m.Start(i);
  float* end = m.End(i);
  for (int k = 0; k < h.n; ++k) {
    float from = relative ? cur[k] + end[k] : end[k];
    start[k] = from;
    end[k] = cur[k];
  }
  // Begin skips reading the start when this is set, but still computes the change between the two
  // ends.
  h.from = true;
  h.relative = false;
  // The setter gets a local copy, because it may create tweens and so move the storage `start`
  // points to.
  float first[4] = {start[0], 0, 0, 0};
  for (int k = 1; k < h.n; ++k) first[k] = start[k];
  m.Call(m.writers[i], static_cast<const float*>(first));
  return *this;
}
// Delay, loops, loop type and time scale are overwritten on each call; the other options are
// touched only when the params set them, so an unset callback keeps the tween's own.
TweenHandle& TweenHandle::SetAs(const TweenParams& p) {
  if (!M().Get(*this)) return *this;
  if (p.ease != Ease::Unset) SetEase(p.ease, p.overshoot, p.period);
  SetDelay(p.delay).SetLoops(p.loops, p.loop_type).SetUpdate(p.ignore_time_scale);
  if (p.relative) SetRelative(true);
  if (p.speed_based) SetSpeedBased(true);
  if (p.auto_kill >= 0) SetAutoKill(p.auto_kill != 0);
  if (!p.id.empty()) SetId(p.id);
  if (p.target) SetTarget(p.target);
  if (p.on_start) OnStart(p.on_start);
  if (p.on_update) OnUpdate(p.on_update);
  if (p.on_step_complete) OnStepComplete(p.on_step_complete);
  if (p.on_complete) OnComplete(p.on_complete);
  if (p.on_kill) OnKill(p.on_kill);
  if (p.on_pause) OnPause(p.on_pause);
  if (p.on_play) OnPlay(p.on_play);
  if (p.on_waypoint_change) OnWaypointChange(p.on_waypoint_change);
  return *this;
}

// An empty callback does not clear rare_callbacks; the tween just keeps taking the full step
// through Goto.
#define VEXO_TWEEN_CALLBACK(Name, member, rare)      \
  TweenHandle& TweenHandle::Name(TweenCallback cb) { \
    if (Hot* r = M().Get(*this)) {                   \
      if (rare && cb) r->rare_callbacks = true;      \
      r->Refresh();                                  \
      M().C(index_).member = std::move(cb);          \
    }                                                \
    return *this;                                    \
  }
// The ones marked true would have to fire from ordinary frames or loop ends, which FastStep does
// not do. The rest fire at start, kill, pause or play, outside that path.
VEXO_TWEEN_CALLBACK(OnStart, on_start, false)
VEXO_TWEEN_CALLBACK(OnUpdate, on_update, true)
VEXO_TWEEN_CALLBACK(OnStepComplete, on_step_complete, true)
VEXO_TWEEN_CALLBACK(OnKill, on_kill, false)
VEXO_TWEEN_CALLBACK(OnPause, on_pause, false)
VEXO_TWEEN_CALLBACK(OnPlay, on_play, false)
#undef VEXO_TWEEN_CALLBACK

TweenHandle& TweenHandle::OnComplete(TweenCallback cb) {
  if (Hot* r = M().Get(*this)) {
    // The function given to DelayedCall is stored in this same member, so a plain assignment would
    // lose it. Repeated calls wrap again and run in the order they were added.
    if (r->kind == RecordKind::Callback && M().C(index_).on_complete) {
      // A delayed call keeps its own callback and runs this one after it.
      auto first = std::move(M().C(index_).on_complete);
      M().C(index_).on_complete = [first = std::move(first), cb = std::move(cb)] {
        first();
        if (cb) cb();
      };
    } else {
      M().C(index_).on_complete = std::move(cb);
    }
  }
  return *this;
}
// Way-points are reported by Goto alone, so the tween has to leave the fast path.
TweenHandle& TweenHandle::OnWaypointChange(WaypointCallback cb) {
  if (Hot* r = M().Get(*this)) {
    if (cb) r->rare_callbacks = true;
    r->Refresh();
    M().C(index_).on_waypoint = std::move(cb);
  }
  return *this;
}

void TweenHandle::Kill(bool complete) {
  if (M().Get(*this)) M().Kill(index_, complete);
}
void TweenHandle::Pause() {
  if (M().Get(*this)) M().Pause(index_);
}
void TweenHandle::Play() {
  if (M().Get(*this)) M().Play(index_);
}
void TweenHandle::TogglePause() {
  if (Hot* r = M().Get(*this)) r->playing ? Pause() : Play();
}
// Callbacks are not run. Without the delay the clock starts at the delay's end, so the first loop
// begins at once.
void TweenHandle::Restart(bool include_delay) {
  auto& m = M();
  Hot* r = m.Get(*this);
  if (!r) return;
  r->playing = true;
  r->complete = false;
  double t = include_delay ? 0.0 : r->delay;
  // Nothing has been written yet, so moving the clock is enough; the start values are read later
  // by Begin.
  if (!r->started) {
    r->time = t;
    return;
  }
  // Lets the way-point reports begin at index 0 again.
  m.C(index_).last_waypoint = -1;
  m.Goto(index_, t, false);
}
// A child is refused because its sequence sets its time.
void TweenHandle::Complete() {
  if (Hot* r = M().Get(*this); r && !r->complete && r->parent == 0) M().Complete(index_);
}
void TweenHandle::Goto(float seconds, bool and_play) {
  auto& m = M();
  if (!m.Get(*this)) return;
  uint32_t i = index_;
  // The clock includes the delay, so it is added back; negative seconds mean the start of the
  // first loop.
  m.Goto(i, m.H(i).delay + std::max(0.0f, seconds), false);
  // The jump may have killed the tween, by a dead target or by auto-kill at the end. The flag is
  // set directly, so neither OnPause nor OnPlay runs.
  if (m.Get(*this)) m.H(i).playing = and_play;
}

}  // namespace engine
