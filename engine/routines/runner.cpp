// The per-component runner of step routines and named invocations.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/routines/routine.h"

namespace engine {
namespace {

// One started routine together with the routines nested inside it. Entries live behind unique_ptr,
// so the raw pointers in by_id and by_owner stay valid when the vector grows.
struct Entry {
  uint64_t id = 0;
  Ref<Component> owner;
  const Component* owner_key = nullptr;  // the owner's address, for the per-owner index
  bool owned = false;
  std::vector<Routine::Handle> stack;  // innermost last; all owned by the entry
  std::string method;
  // Scaled or unscaled time, depending on the kind in the innermost promise; Ready compares it
  // with the matching clock.
  float until = 0;
  long stepped_frame = -1;
  // Only a mark. The coroutine frames are destroyed later, in Sweep, so a routine may stop itself
  // while it is executing.
  bool stopped = false;
  // Set for the length of Step. It keeps RunWaiting from resuming a coroutine that is already
  // executing and Sweep from destroying it.
  bool running = false;

  ~Entry() { Destroy(); }
  // Innermost first: a nested routine may refer to locals in its parent's frame, so the parent has
  // to outlive it.
  void Destroy() {
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
    stack.clear();
  }
  bool finished() const { return stopped || stack.empty(); }
};

struct Invocation {
  Ref<Component> owner;
  const Component* owner_key = nullptr;
  std::string method;
  const MethodInfo* resolved = nullptr;  // looked up once, at the first call
  float due = 0;
  float rate = 0;  // 0: once
  bool cancelled = false;
};

// What one component started: found at once when it stops, however many others run.
struct Owned {
  std::vector<Entry*> entries;
  std::vector<Invocation*> invocations;
};

// The two vectors own the records; the maps only point at them. Whoever removes a record must take
// it out of the maps too, as Sweep does.
struct State {
  std::vector<std::unique_ptr<Entry>> entries;  // in start order
  std::vector<std::unique_ptr<Invocation>> invocations;
  std::unordered_map<uint64_t, Entry*> by_id;
  std::unordered_map<const Component*, Owned> by_owner;
  uint64_t next_id = 1;
  bool registered = false;
};
State& S() {
  static State s;
  return s;
}

Entry* FindEntry(uint64_t id) {
  auto& m = S().by_id;
  auto it = m.find(id);
  return it == m.end() ? nullptr : it->second;
}

Owned* FindOwned(const Component* c) {
  auto& m = S().by_owner;
  auto it = m.find(c);
  return it == m.end() ? nullptr : &it->second;
}

void StopOwnedBy(Component* c) {
  Owned* o = FindOwned(c);
  if (!o) return;
  // The key is a bare address, which a later component may get again, so the owner reference is
  // compared as well. Records are marked, not erased, because this can be called while the lists
  // are being walked.
  for (Entry* e : o->entries)
    if (e->owned && e->owner.get() == c) e->stopped = true;
  for (Invocation* i : o->invocations)
    if (i->owner.get() == c) i->cancelled = true;
}

void EnsureRegistered() {
  auto& s = S();
  if (s.registered) return;
  s.registered = true;
  Lifecycle::AddStopListener(&StopOwnedBy);
}

template <class T>
void Unindex(std::vector<T*> Owned::*list, const Component* key, T* item) {
  auto& m = S().by_owner;
  auto it = m.find(key);
  if (it == m.end()) return;
  // The list to edit is picked by member pointer. A component's map node goes once both its lists
  // are empty, so by_owner holds no empty nodes.
  std::erase(it->second.*list, item);
  if (it->second.entries.empty() && it->second.invocations.empty()) m.erase(it);
}

// Resumes the innermost routine until it waits on something.
void Step(Entry& e) {
  e.running = true;
  e.stepped_frame = Time::frame_count();
  while (!e.stack.empty() && !e.stopped) {
    Routine::Handle top = e.stack.back();
    top.resume();
    auto& p = top.promise();
    // Tested before done(), since a coroutine that threw also sits at its final suspend point. The
    // error isn't passed up to a parent routine: the whole stack stops with it.
    if (p.error) {
      Log::Exception(p.error);
      e.stopped = true;  // an exception ends this routine only
      break;
    }
    if (top.done()) {
      // This frees the promise that p refers to, so p must not be read after it.
      top.destroy();
      e.stack.pop_back();
      continue;  // the parent resumes at once
    }
    if (e.stopped) break;
    // In this switch `continue` resumes the top of the stack again within the same frame, while
    // `break` leaves the loop with the routine waiting.
    switch (p.kind) {
      case YieldKind::Nested:
        if (p.nested) {
          // Ownership moves from the promise to the stack, leaving one owner to destroy the child.
          // The child's first step then runs at once, in the same frame as the parent's yield.
          e.stack.push_back(std::exchange(p.nested, {}));
          continue;
        }
        break;
      case YieldKind::Seconds:
        // A wait of 1.5 yielded at time 4.0 gives 5.5, and the first pass at or after that resumes
        // the routine.
        e.until = Time::time() + p.seconds;
        break;
      case YieldKind::Realtime:
        e.until = Time::realtime_since_startup() + p.seconds;
        break;
      case YieldKind::Enumerator:
        // The first MoveNext happens here, at the yield. A null or already finished enumerator
        // costs no frame.
        if (p.enumerator && p.enumerator->MoveNext()) break;
        p.enumerator.reset();
        continue;
      case YieldKind::Until:
        if (p.predicate && !p.predicate()) break;
        continue;
      case YieldKind::While:
        if (p.predicate && p.predicate()) break;
        continue;
      // NextFrame, EndOfFrame and Handle suspend without a test here, so even a handle whose
      // routine has ended waits for a later pass.
      default:
        break;
    }
    break;
  }
  e.running = false;
}

// Whether the entry's current wait is over (called once per frame in phase 8).
bool Ready(Entry& e, bool end_of_frame) {
  auto& p = e.stack.back().promise();
  if (end_of_frame) return p.kind == YieldKind::EndOfFrame;
  switch (p.kind) {
    case YieldKind::NextFrame:
      // A routine started in Update of frame 7 took its first step then, so phase 8 of frame 7
      // passes over it and frame 8 resumes it.
      return e.stepped_frame != Time::frame_count();
    case YieldKind::Seconds:
      return Time::time() >= e.until;
    case YieldKind::Realtime:
      return Time::realtime_since_startup() >= e.until;
    case YieldKind::EndOfFrame:
      return false;
    case YieldKind::Until:
      return p.predicate && p.predicate();
    case YieldKind::While:
      return !(p.predicate && p.predicate());
    case YieldKind::Handle:
      // An id no longer in the index counts as not running. If the awaited routine comes earlier
      // in the walk and ends there, the waiter resumes in the same frame.
      return !Routines::IsRunning(p.handle);
    case YieldKind::Enumerator:
      if (p.enumerator && p.enumerator->MoveNext()) return false;
      p.enumerator.reset();
      return true;
    case YieldKind::Nested:
      return true;
  }
  return true;
}

// Outside Reset, the one place that frees records. It runs after a walk, and the map entries go
// first, while the record can still be read.
void Sweep() {
  auto& s = S();
  std::erase_if(s.entries, [&s](std::unique_ptr<Entry>& e) {
    if (e->running || !e->finished()) return false;
    s.by_id.erase(e->id);
    if (e->owned) Unindex(&Owned::entries, e->owner_key, e.get());
    return true;
  });
  std::erase_if(s.invocations, [](std::unique_ptr<Invocation>& i) {
    if (!i->cancelled && i->owner) return false;
    Unindex(&Owned::invocations, i->owner_key, i.get());
    return true;
  });
}

void RunWaiting(bool end_of_frame) {
  auto& s = S();
  // Routines started during the walk took their first step already; they wait for the next pass.
  size_t n = s.entries.size();
  // Walked by index: Step can start routines, and the push_back may move the vector's storage. The
  // Entry itself stays where it is.
  for (size_t k = 0; k < n && k < s.entries.size(); ++k) {
    Entry* e = s.entries[k].get();
    if (e->finished() || e->running) continue;
    if (e->owned) {
      Component* c = e->owner.get();
      if (!c || c->is_destroying()) {
        e->stopped = true;
        continue;
      }
    }
    if (Ready(*e, end_of_frame)) Step(*e);
  }
  Sweep();
}

// Common path of every start. A refused start returns an empty handle, and the routine's frame is
// destroyed with the parameter.
RoutineHandle StartEntry(Component* owner, Routine routine, std::string method) {
  EnsureRegistered();
  if (!routine) return {};
  if (owner) {
    SceneObject* o = owner->scene_object();
    if (owner->is_destroying() || !o || !o->active_in_hierarchy()) {
      Log::Error("Coroutine couldn't be started because the game object '" + (o ? o->name() : std::string()) +
                 "' is inactive!");
      return {};
    }
  }
  auto& s = S();
  auto e = std::make_unique<Entry>();
  // Ids aren't reused, not even after Reset, so an old handle can't reach a newer routine.
  e->id = s.next_id++;
  e->owned = owner != nullptr;
  e->owner = owner;
  e->owner_key = owner;
  e->method = std::move(method);
  e->stack.push_back(routine.Release());
  Entry* raw = e.get();
  s.entries.push_back(std::move(e));
  // Indexed before the first step, so that the routine can already be found and stopped from
  // within that step.
  s.by_id.emplace(raw->id, raw);
  if (owner) s.by_owner[owner].entries.push_back(raw);
  uint64_t id = raw->id;
  // Runs up to the first wait. A routine that never waits is finished by now, and IsRunning
  // reports false for the returned handle.
  Step(*raw);
  return {id};
}

}  // namespace

RoutineHandle Routines::Start(Routine routine) { return StartEntry(nullptr, std::move(routine), {}); }
RoutineHandle Routines::Start(Component* owner, Routine routine) { return StartEntry(owner, std::move(routine), {}); }

void Routines::Stop(RoutineHandle h) {
  // Code already executing goes on to its next yield or its end; Step sees the mark there. An
  // unknown id is ignored.
  if (Entry* e = FindEntry(h.id)) e->stopped = true;
}

bool Routines::IsRunning(RoutineHandle h) {
  Entry* e = FindEntry(h.id);
  return e && !e->finished();
}

size_t Routines::running_count() {
  size_t n = 0;
  for (auto& e : S().entries) n += e->finished() ? 0 : 1;
  return n;
}

void Routines::RunFrame() {
  RunWaiting(false);
  // Named invocations due this frame (scaled time). Records are reached
  // through stable pointers: a called method may schedule more.
  auto& s = S();
  // Taken before the calls, so an invocation scheduled by a called method waits for the next frame
  // even with a delay of 0.
  size_t n = s.invocations.size();
  for (size_t k = 0; k < n && k < s.invocations.size(); ++k) {
    Invocation& inv = *s.invocations[k];
    Component* c = inv.owner.get();
    if (inv.cancelled || !c || c->is_destroying() || Time::time() < inv.due) continue;
    // Updated before the call, so inside a one-time method IsInvoking no longer counts it. Repeats
    // build on the old due time, not on now: due 1.0 with rate 0.5, called at 1.02, is next due at
    // 1.5. A backlog is worked off at one call per frame.
    if (inv.rate > 0)
      inv.due += inv.rate;
    else
      inv.cancelled = true;
    if (!inv.resolved) {
      const TypeInfo* t = c->GetType();
      inv.resolved = t ? t->FindMethod(inv.method) : nullptr;
      if (inv.resolved && !inv.resolved->call) inv.resolved = nullptr;
    }
    if (inv.resolved)
      inv.resolved->call(c, {});
    else
      TypeRegistry::Invoke(c, inv.method);  // reports the missing method
  }
  Sweep();
}

void Routines::RunEndOfFrame() { RunWaiting(true); }

void Routines::Reset() {
  auto& s = S();
  // Moved out first, so destructors of coroutine locals that call back into this runner find empty
  // lists instead of half-destroyed entries.
  auto entries = std::move(s.entries);
  s.entries.clear();
  s.by_id.clear();
  s.by_owner.clear();
  entries.clear();
  s.invocations.clear();
  s.by_id.clear();
  s.by_owner.clear();
}

// ---- Component members ----

RoutineHandle Component::StartRoutine(Routine routine) { return StartEntry(this, std::move(routine), {}); }

RoutineHandle Component::StartRoutine(std::string_view method) {
  const TypeInfo* t = GetType();
  const MethodInfo* m = t ? t->FindMethod(method) : nullptr;
  if (!m || !m->routine) {
    Log::Error("Coroutine '" + std::string(method) + "' couldn't be started: no such routine");
    return {};
  }
  // The name is kept for StopRoutine(name). Routines started from a Routine object carry an empty
  // one.
  return StartEntry(this, m->routine(this, {}), std::string(method));
}

void Component::StopRoutine(RoutineHandle handle) {
  // A handle to another component's routine is ignored.
  if (Entry* e = FindEntry(handle.id); e && e->owner.get() == this) e->stopped = true;
}

void Component::StopRoutine(std::string_view method) {
  if (Owned* o = FindOwned(this))
    for (Entry* e : o->entries)
      if (e->owner.get() == this && e->method == method) e->stopped = true;
}

void Component::StopAllRoutines() {
  if (Owned* o = FindOwned(this))
    for (Entry* e : o->entries)
      if (e->owned && e->owner.get() == this) e->stopped = true;
}

namespace {
void Schedule(Component* c, std::string_view method, float delay, float rate) {
  auto& s = S();
  auto inv = std::make_unique<Invocation>();
  inv->owner = c;
  inv->owner_key = c;
  inv->method = std::string(method);
  // A negative delay counts as 0: at time 10, a delay of -2 is due at 10, the next time RunFrame
  // gets to it.
  inv->due = Time::time() + std::max(0.0f, delay);
  inv->rate = rate;
  s.by_owner[c].invocations.push_back(inv.get());
  s.invocations.push_back(std::move(inv));
}
}  // namespace

void Component::Invoke(std::string_view method, float delay) {
  EnsureRegistered();
  Schedule(this, method, delay, 0);
}

void Component::InvokeRepeating(std::string_view method, float delay, float rate) {
  EnsureRegistered();
  if (rate <= 0) {
    Log::Error("InvokeRepeating: repeat rate must be positive");
    // Schedule reads a rate of 0 as a single call, so the method still runs once after the delay.
    rate = 0;
  }
  Schedule(this, method, delay, rate);
}

void Component::CancelInvoke() {
  if (Owned* o = FindOwned(this))
    for (Invocation* i : o->invocations)
      if (i->owner.get() == this) i->cancelled = true;
}

void Component::CancelInvoke(std::string_view method) {
  if (Owned* o = FindOwned(this))
    for (Invocation* i : o->invocations)
      if (i->owner.get() == this && i->method == method) i->cancelled = true;
}

bool Component::IsInvoking() const {
  if (Owned* o = FindOwned(this))
    for (Invocation* i : o->invocations)
      if (i->owner.get() == this && !i->cancelled) return true;
  return false;
}

bool Component::IsInvoking(std::string_view method) const {
  if (Owned* o = FindOwned(this))
    for (Invocation* i : o->invocations)
      if (i->owner.get() == this && !i->cancelled && i->method == method) return true;
  return false;
}

}  // namespace engine
