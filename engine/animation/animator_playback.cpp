// The animator's state machine: playing, cross-fades, transitions and clip events.
#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/animation/clip_target.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

// ---- playing ----

void Animator::Play(std::string_view state, int layer, float normalized_time) {
  // A fade of 0 makes SwitchTo swap the state at once instead of blending.
  CrossFade(state, 0, layer, normalized_time);
}

// Stores the request on its layer and lets ApplyPending carry it out, at once when no update is
// running. A call from a state callback or event receiver only leaves the request behind, and a
// later request for the same layer replaces it.
void Animator::CrossFade(std::string_view state, float duration, int layer, float normalized_time) {
  if (!EnsureBuilt()) return;
  int li = -1, si = -1;
  if (!built_for_->FindState(state, layer, li, si)) {
    std::string owner = scene_object() ? scene_object()->name() : std::string("?");
    Log::Warning("Animator.Play: state '" + std::string(state) + "' not found on '" + owner + "'");
    return;
  }
  Layer& L = layers_[li];
  L.has_pending = true;
  L.pending_state = si;
  L.pending_time = std::isfinite(normalized_time) ? normalized_time : 0;
  // std::max keeps its first argument when the comparison fails, so a NaN duration becomes 0 just
  // as a negative one does.
  L.pending_fade = std::max(0.0f, duration);
  // The flag stays up while enter and exit callbacks run, so a CrossFade made by one of them is
  // queued instead of recursing into SwitchTo.
  if (!in_update_) {
    in_update_ = true;
    ApplyPending(li);
    in_update_ = false;
  }
}

void Animator::ApplyPending(int li) {
  // A behaviour may play again from its enter callback; a few rounds settle it.
  for (int round = 0; round < 8 && ok() && li < static_cast<int>(layers_.size()); ++round) {
    Layer& L = layers_[li];
    if (!L.has_pending) return;
    // Cleared before the switch, because a callback inside SwitchTo may set it again and the next
    // round has to see that.
    L.has_pending = false;
    SwitchTo(li, L.pending_state, L.pending_time, L.pending_fade);
  }
}

void Animator::SwitchTo(int li, int s, float nt, float fade) {
  const AnimatorStateData& st = built_for_->layers[li].states[s];
  Layer& L = layers_[li];
  if (fade <= 0 || L.current < 0 || !L.entered) {
    // Outgoing states and times are copied before the layer is overwritten, as the exit calls
    // below need them. A current state that never had its enter call is left at -1 and gets no
    // exit call.
    int old = L.entered ? L.current : -1;
    float old_t = L.time;
    int old_next = L.in_transition ? L.next : -1;
    float old_next_t = L.next_time;
    L.in_transition = false;
    L.next = -1;
    L.current = s;
    L.time = nt;
    L.prev_time = -1;
    // FireEvents leaves out its lower bound, so the cursor starts just before nt. At nt 0.5 of a 2
    // s state it lies just under 1 s, and an event at exactly 1 s still fires.
    L.event_time = nt * st.length() - kEventEpsilon;
    L.entered = true;
    L.fresh = in_update_;
    if (old >= 0) Exit(li, old, old_t);
    if (old_next >= 0 && alive()) Exit(li, old_next, old_next_t);
    if (ok()) Enter(li, s, nt);
    return;
  }
  if (L.in_transition) {
    // A new cross-fade replaces the running one; its destination leaves.
    int on = L.next;
    L.in_transition = false;
    L.next = -1;
    Exit(li, on, L.next_time);
    if (!ok()) return;
  }
  L.next = s;
  L.next_time = nt;
  L.next_event_time = nt * st.length() - kEventEpsilon;
  L.next_fresh = in_update_;
  L.in_transition = true;
  L.elapsed = 0;
  L.duration = fade;
  Enter(li, s, nt);
}

void Animator::Enter(int li, int s, float nt) {
  if (li >= static_cast<int>(behaviours_.size())) return;
  auto& list = behaviours_[li][s].list;
  if (list.empty()) return;
  AnimatorStateInfo info = Info(li, s, nt);
  for (size_t i = 0; i < list.size() && ok(); ++i) LogExceptions([&] { list[i]->OnStateEnter(*this, info, li); });
}

void Animator::Exit(int li, int s, float nt) {
  if (li >= static_cast<int>(behaviours_.size())) return;
  auto& list = behaviours_[li][s].list;
  if (list.empty()) return;
  AnimatorStateInfo info = Info(li, s, nt);
  for (size_t i = 0; i < list.size() && ok(); ++i) LogExceptions([&] { list[i]->OnStateExit(*this, info, li); });
}

void Animator::CallUpdate(int li, int s, float nt) {
  if (li >= static_cast<int>(behaviours_.size())) return;
  auto& list = behaviours_[li][s].list;
  if (list.empty()) return;
  AnimatorStateInfo info = Info(li, s, nt);
  for (size_t i = 0; i < list.size() && ok(); ++i) LogExceptions([&] { list[i]->OnStateUpdate(*this, info, li); });
}

// All conditions must hold, so an empty list passes. Parameter indices are used unchecked and must
// be valid for values_.
bool Animator::CheckConditions(const AnimatorTransition& t) const {
  for (auto& c : t.conditions) {
    float v = values_[c.parameter];
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If:
        ok = v != 0;
        break;
      case ConditionMode::IfNot:
        ok = v == 0;
        break;
      case ConditionMode::Greater:
        ok = v > c.threshold;
        break;
      case ConditionMode::Less:
        ok = v < c.threshold;
        break;
      case ConditionMode::Equals:
        ok = v == c.threshold;
        break;
      case ConditionMode::NotEqual:
        ok = v != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::StartTransition(int li, const AnimatorTransition& t) {
  // Only the transition that is taken consumes its triggers. They are reset before SwitchTo, so
  // one set again by an enter or exit callback survives.
  for (auto& c : t.conditions)
    if (built_for_->parameters[c.parameter].type == AnimatorParameterType::Trigger) values_[c.parameter] = 0;
  Layer& L = layers_[li];
  // A duration of 0.25 that is not fixed, leaving a 2 s state, gives a fade of 0.5 s.
  float seconds = t.fixed_duration ? t.duration : t.duration * built_for_->layers[li].states[L.current].length();
  SwitchTo(li, t.to, t.offset, seconds);
}

// Fires the clip's events in the span after `from` up to and including `to`, both in unwrapped
// seconds, and moves `from` along. The cursor never goes back, so time that runs backwards fires
// nothing twice.
void Animator::FireEvents(int li, int s, float& from, float to) {
  const AnimationClip* clip = built_for_->layers[li].states[s].clip.get();
  if (!clip || clip->events().empty() || to <= from) {
    from = std::max(from, to);
    return;
  }
  float len = clip->length;
  // Copy: a receiver may add or clear events of this clip.
  std::vector<AnimationEvent> due;
  if (clip->loop && len > 0) {
    if (to - from > len * 64) from = to - len * 64;  // a huge step fires a bounded number of passes
    // Each pass k places an event at k * len + e.time. With len 1, from 0.9 and to 2.1, an event
    // at 0.5 is due once, at 1.5, and one at 0 twice, at 1 and 2. The max is for a cursor that
    // starts just below 0.
    long first = static_cast<long>(std::floor(std::max(from, 0.0f) / len));
    long last = static_cast<long>(std::floor(to / len));
    for (long k = first; k <= last; ++k)
      for (auto& e : clip->events()) {
        float t = static_cast<float>(k) * len + e.time;
        if (t > from && t <= to) due.push_back(e);
      }
  } else {
    for (auto& e : clip->events())
      if (e.time > from && e.time <= to) due.push_back(e);
  }
  // Moved before any receiver runs, so the collected events are not due again whatever a receiver
  // does.
  from = to;
  SceneObject* so = scene_object();
  if (!so) return;
  for (auto& e : due) {
    if (!alive()) return;
    bool received = false;
    // Iterates over a copy, since a receiver may add or remove components. Every component whose
    // type has the method gets the event.
    std::vector<Component*> comps = so->components();
    for (Component* comp : comps) {
      if (!Object::Find(comp->id()) || comp->is_destroying()) continue;
      const TypeInfo* type = comp->GetType();
      const MethodInfo* m = type ? type->FindMethod(e.function_name) : nullptr;
      if (!m || !m->call) continue;
      received = true;
      LogExceptions([&] { m->call(comp, e.argument); });
    }
    if (!received) {
      std::string key = "event:" + e.function_name;
      if (std::find(warned_.begin(), warned_.end(), key) == warned_.end()) {
        warned_.push_back(key);
        Log::Warning("Animation event '" + e.function_name + "' of clip '" + clip->name() + "' has no receiver on '" +
                     so->name() + "'");
      }
    }
  }
}

// Advances one layer: time and events first, then the end of a fade or the search for a
// transition, and OnStateUpdate last. Callbacks can change the animator, hence the ok() tests
// after them.
void Animator::UpdateLayer(int li, float dt) {
  const AnimatorLayerData& data = built_for_->layers[li];
  if (layers_[li].current < 0) return;
  if (!layers_[li].entered) {
    Layer& L = layers_[li];
    L.entered = true;
    L.fresh = true;
    L.prev_time = -1;
    L.event_time = L.time * data.states[L.current].length() - kEventEpsilon;
    Enter(li, L.current, L.time);
    if (!ok()) return;
  }
  {
    Layer& L = layers_[li];
    const AnimatorStateData& cur = data.states[L.current];
    // Time counts passes, not seconds: dt 0.5 at state speed 2 on a 4 s state adds 0.25.
    L.time += dt * StateSpeed(li, L.current) / cur.length();
  }
  FireEvents(li, layers_[li].current, layers_[li].event_time,
             layers_[li].time * data.states[layers_[li].current].length());
  if (!ok()) return;
  if (layers_[li].in_transition) {
    Layer& L = layers_[li];
    const AnimatorStateData& nxt = data.states[L.next];
    L.next_time += dt * StateSpeed(li, L.next) / nxt.length();
    FireEvents(li, L.next, L.next_event_time, L.next_time * nxt.length());
    if (!ok()) return;
  }
  Layer& L = layers_[li];
  if (L.in_transition) {
    L.elapsed += dt;
    if (L.elapsed >= L.duration) {
      int old = L.current;
      float old_t = L.time;
      // The destination brings its time and event cursor along, so the events it fired during the
      // fade do not repeat.
      L.current = L.next;
      L.time = L.next_time;
      L.event_time = L.next_event_time;
      L.fresh = L.next_fresh;
      // An exit time below one pass that went by during the fade does not count as crossed; it
      // waits for the next pass.
      L.prev_time = L.time;
      L.next = -1;
      L.in_transition = false;
      Exit(li, old, old_t);
      if (!ok()) return;
    }
  } else {
    const AnimatorStateData& cur = data.states[L.current];
    auto exit_ok = [&](const AnimatorTransition& t) {
      if (!t.has_exit_time) return true;
      float e = t.exit_time;
      // At or beyond a whole pass: checked on every update from then on.
      if (e >= 1) return L.time >= e;
      // Below one pass: checked once per pass, when k + e is crossed.
      float k = std::floor(L.time - e);
      // With e 0.9, going from 1.85 to 1.95 gives k = 1, and 1.9 lies above prev_time, so it
      // passes; the next update has prev_time 1.95 and fails. After an immediate switch prev_time
      // is -1, so a state started beyond e passes on its first check.
      return k >= 0 && k + e > L.prev_time;
    };
    const AnimatorTransition* take = nullptr;
    for (auto& t : data.any_transitions) {
      if (t.to == L.current && !t.can_transition_to_self) continue;
      if (exit_ok(t) && CheckConditions(t)) {
        take = &t;
        break;
      }
    }
    if (!take)
      for (auto& t : data.transitions)
        if (t.from == L.current && exit_ok(t) && CheckConditions(t)) {
          take = &t;
          break;
        }
    (void)cur;
    // Stored before StartTransition, because an immediate switch sets prev_time to -1 and that
    // value must remain.
    L.prev_time = L.time;
    if (take) {
      StartTransition(li, *take);
      if (!ok()) return;
    }
  }
  {
    Layer& L2 = layers_[li];
    // Both states are noted and their fresh flags used up before the first callback, so a state
    // entered in this pass gets no OnStateUpdate yet.
    int cur = L2.current;
    float cur_t = L2.time;
    bool cur_fresh = L2.fresh;
    L2.fresh = false;
    int nxt = L2.in_transition ? L2.next : -1;
    float nxt_t = L2.next_time;
    bool nxt_fresh = L2.next_fresh;
    L2.next_fresh = false;
    if (!cur_fresh) CallUpdate(li, cur, cur_t);
    if (nxt >= 0 && !nxt_fresh && ok()) CallUpdate(li, nxt, nxt_t);
  }
}

void Animator::Update(float delta_time) {
  if (!EnsureBuilt() || in_update_) return;
  if (needs_rebind_) Rebind();
  float dt = delta_time * speed;
  // A negative speed therefore holds the animator still; at dt 0 conditions are still checked and
  // the pose still written.
  if (!std::isfinite(dt) || dt < 0) dt = 0;
  in_update_ = true;
  for (size_t li = 0; li < layers_.size(); ++li) {
    UpdateLayer(static_cast<int>(li), dt);
    if (!ok()) break;
    // A state played during this layer's callbacks or events takes over before ApplyPose and shows
    // in the same update. A request for a layer already passed waits for the next one.
    ApplyPending(static_cast<int>(li));
    if (!ok()) break;
  }
  in_update_ = false;
  if (!alive()) return;
  if (!ok()) {
    EnsureBuilt();
    return;
  }
  ApplyPose();
}

}  // namespace engine
