/*
 * Starts, steps, loops, completes and frees tweens. Update walks the top-level records: FastStep
 * handles the ordinary frame of a started plain tween, and Goto does the rest, from reading the
 * start values to completion. A sequence maps its position to a time for each child and sends it
 * there through Goto, so Update skips children. User functions may kill or create tweens, so after
 * calling one the code checks Alive with the generation and fetches its references again.
 */
#pragma once
// The tween store, internal to engine/tween: a flat vector of hot records
// (times, flags, values) that the per-frame update walks, the setters beside
// them, and per-slot cold data (functions, callbacks, sequence items) kept at
// stable addresses so callbacks may create tweens while they run. Slots freed while callbacks run are recycled only
// once the outermost call returns, so a running callback is never destroyed under it.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_plugin.h"

namespace engine {

using tween_detail::Plugin;
using tween_detail::Reader;
using tween_detail::ValueKind;
using tween_detail::Writer;

namespace tween_detail {

// A Callback record is a bare timer: Goto writes no value for it and just runs the shared start,
// update and completion steps.
enum class RecordKind : unsigned char { Tweener, Sequence, Callback };

// One entry on a sequence's timeline: either a child tween, named by slot and generation, or a
// callback. Times are in seconds on the sequence's own timeline.
struct SeqItem {
  uint32_t index = 0, generation = 0;
  bool is_callback = false;
  // Whether the timeline stands at or after `start`; the callback fires when this changes, in
  // either direction.
  bool passed = false;
  double start = 0;
  // A child's delay plus all its loops, measured once by Adopt.
  double full = 0;
  TweenCallback cb;
};

// One cache line: what every step reads. A float tween's values live here
// too, so the common tween touches this line and its setter only.
struct alignas(64) Hot {
  // Raised each time the slot is reused, so handles to an earlier tween stop matching.
  uint32_t generation = 0;
  // 0 means top level, which is why the slot is stored plus one.
  uint32_t parent = 0;  // sequence slot + 1
  bool alive : 1 = false;
  bool playing : 1 = true;
  bool started : 1 = false;
  bool complete : 1 = false;
  bool ignore_ts : 1 = false;
  bool auto_kill : 1 = true;
  bool relative : 1 = false;
  bool from : 1 = false;
  bool speed_based : 1 = false;
  bool has_target : 1 = false;
  bool plugin : 1 = false;
  bool custom_ease : 1 = false;
  bool rare_callbacks : 1 = false;  // OnUpdate, OnStepComplete or way-point callbacks set
  bool custom_shape : 1 = false;    // overshoot or period set: read from Warm
  bool plain : 1 = false;           // FastStep may step it once started (see Refresh)
  RecordKind kind = RecordKind::Tweener;
  ValueKind vkind = ValueKind::None;
  unsigned char n = 0;
  Ease ease = Ease::OutQuad;
  LoopType loop_type = LoopType::Restart;
  int loops = 1;
  int completed_loops = 0;
  float delay = 0;
  float duration = 0;
  // When the duration changes, FastStep sees the mismatch and computes the inverse again. It
  // starts at 0, a duration FastStep rejects, so the first use computes it too.
  float inv_of = 0;                         // the duration inv_duration was taken from
  float start1 = 0, change1 = 0, end1 = 0;  // ValueKind::Float
  double inv_duration = 0;                  // 1 / duration, for the direct step
  // A double keeps small frame steps from being rounded away in tweens that run for long.
  double time = 0;                          // since creation, delay included

  // Called whenever one of the flags `plain` sums up changes.
  void Refresh() {
    // Lists what FastStep can do without Goto. Quaternions are out because it blends component by
    // component, and the other exclusions need code it does not call.
    plain = kind == RecordKind::Tweener && !plugin && !custom_ease && !rare_callbacks && vkind != ValueKind::None &&
            vkind != ValueKind::Quaternion;
  }
};
// A new field that outgrows the line fails the build here; rarely read data belongs in Warm or
// Cold.
static_assert(sizeof(Hot) == 64);

// Read each step only by the tweens that need it: values of more than one
// float, the target, an ease shape other than the default.
struct Warm {
  // Unused by float tweens, whose values sit in Hot; go through Start(), Change() and End() to get
  // the right ones.
  float start[4] = {0, 0, 0, 0};
  float change[4] = {0, 0, 0, 0};
  float end[4] = {0, 0, 0, 0};
  float overshoot = kDefaultOvershoot;
  float period = kDefaultPeriod;
  Ref<Object> target;
};

struct Cold {
  Reader read;
  std::unique_ptr<Plugin> plugin;
  EaseFunction ease_fn;
  TweenId id;
  TweenCallback on_start, on_update, on_step_complete, on_complete, on_kill, on_pause, on_play;
  WaypointCallback on_waypoint;
  // Highest way-point index reported in the current loop; -1 means none yet.
  int last_waypoint = -1;
  std::vector<SeqItem> items;
  double last_insert = 0;
  double seq_pos = 0;  // sequences: last timeline position driven
};

// Setters in fixed chunks: cheap to index, and never moved while a setter
// runs and creates tweens.
class WriterStore {
 public:
  // With 256 writers per chunk, slot 600 is entry 88 of chunk 2. The index is not checked.
  Writer& operator[](uint32_t i) { return chunks_[i >> kShift][i & kMask]; }
  void emplace_back() {
    // The size is a multiple of 256 exactly when the last chunk is full or none exists. Growing
    // the list moves the chunk pointers, not the writers.
    if ((size_ & kMask) == 0) chunks_.push_back(std::make_unique<Writer[]>(kChunk));
    ++size_;
  }
  void clear() {
    chunks_.clear();
    size_ = 0;
  }

 private:
  static constexpr uint32_t kShift = 8, kChunk = 1u << kShift, kMask = kChunk - 1;
  std::vector<std::unique_ptr<Writer[]>> chunks_;
  uint32_t size_ = 0;
};

}  // namespace tween_detail

using tween_detail::Cold;
using tween_detail::Hot;
using tween_detail::RecordKind;
using tween_detail::SeqItem;
using tween_detail::Warm;

// The single store behind all handles. It takes no locks, so tweens must be used from one thread.
class TweenManager {
 public:
  static TweenManager& I() {
    static TweenManager m;
    return m;
  }

  TweenSettings settings;
  std::vector<Hot> hot;
  std::vector<Warm> warm;
  // Setters beside the hot records, reached without the cold data.
  tween_detail::WriterStore writers;
  std::vector<std::unique_ptr<Cold>> cold;
  // Emptied slots, ready for Alloc.
  std::vector<uint32_t> free_list;
  // Killed slots whose functions are still intact, because one of them may be running.
  std::vector<uint32_t> pending_free;
  // Nesting depth of the Busy guards.
  int busy = 0;
  bool updating = false;

  // Held around code that may run user functions. Guards nest, and the outermost one frees the
  // killed slots as it ends, also when an exception passes through.
  struct Busy {
    TweenManager& m;
    explicit Busy(TweenManager& mm) : m(mm) { ++m.busy; }
    ~Busy() {
      if (--m.busy == 0) m.FlushFree();
    }
  };

  Hot& H(uint32_t i) { return hot[i]; }
  Warm& W(uint32_t i) { return warm[i]; }
  Cold& C(uint32_t i) { return *cold[i]; }
  // The n values of a value tween.
  float* Start(uint32_t i) { return hot[i].vkind == ValueKind::Float ? &hot[i].start1 : warm[i].start; }
  // Like Start() and End(), this points into hot or warm and goes stale when Alloc grows them, so
  // fetch it again after user code has run.
  float* Change(uint32_t i) { return hot[i].vkind == ValueKind::Float ? &hot[i].change1 : warm[i].change; }
  float* End(uint32_t i) { return hot[i].vkind == ValueKind::Float ? &hot[i].end1 : warm[i].end; }
  float Overshoot(uint32_t i) const { return hot[i].custom_shape ? warm[i].overshoot : kDefaultOvershoot; }
  float Period(uint32_t i) const { return hot[i].custom_shape ? warm[i].period : kDefaultPeriod; }
  // Null can mean no target was set or the object is gone; callers test has_target first to tell
  // the two apart.
  Object* Target(uint32_t i) { return hot[i].has_target ? warm[i].target.get() : nullptr; }
  // The bound check matters after Reset, when an old handle may name a slot beyond the end.
  bool Alive(uint32_t i, uint32_t gen) const { return i < hot.size() && hot[i].alive && hot[i].generation == gen; }
  // Generation 0 is never handed out, so a default handle fails here. The pointer is valid until
  // the hot records grow.
  Hot* Get(const TweenHandle& h) {
    if (h.generation_ == 0 || !Alive(h.index_, h.generation_)) return nullptr;
    return &hot[h.index_];
  }
  static TweenHandle Handle(uint32_t i, uint32_t gen) {
    TweenHandle h;
    h.index_ = i;
    h.generation_ = gen;
    return h;
  }
  static void Bind(TweenHandle& h, uint32_t i, uint32_t gen) {
    h.index_ = i;
    h.generation_ = gen;
  }

  // While an update runs, new tweens go past its end so it skips them.
  uint32_t Alloc(RecordKind kind) {
    uint32_t i;
    if (!free_list.empty() && !updating) {
      i = free_list.back();
      free_list.pop_back();
      // The cold data and the writer of a reused slot were already emptied by FlushFree; the hot
      // record is reset below.
      warm[i] = Warm{};
    } else {
      // The four stores grow together so that one index fits them all.
      i = static_cast<uint32_t>(hot.size());
      hot.emplace_back();
      warm.emplace_back();
      writers.emplace_back();
      cold.push_back(std::make_unique<Cold>());
    }
    Hot& r = hot[i];
    // Taken before the record is reset. On wrap-around 0 is skipped, since it marks a handle that
    // was never a tween.
    uint32_t gen = r.generation + 1;
    if (gen == 0) gen = 1;
    r = Hot{};
    r.generation = gen;
    r.alive = true;
    r.kind = kind;
    // Sequences and timers run evenly unless SetEase says otherwise.
    r.ease = kind == RecordKind::Tweener ? settings.default_ease : Ease::Linear;
    r.auto_kill = settings.default_auto_kill;
    return i;
  }

  // Repeats until no slot is pending, since emptying one may kill further tweens.
  void FlushFree() {
    while (!pending_free.empty()) {
      auto list = std::move(pending_free);
      pending_free.clear();
      for (uint32_t i : list) {
        // Dropping the functions may run destructors of captured objects;
        // anything they do lands in a new pending list.
        Cold old = std::move(*cold[i]);
        *cold[i] = Cold{};
        Writer old_writer = std::move(writers[i]);
        writers[i] = nullptr;
        // The old functions are destroyed at the end of this pass, when the slot is already empty
        // and listed, so a destructor that creates a tween may even take this slot.
        free_list.push_back(i);
      }
    }
  }

  // Runs a user function, skipping an empty one. In safe mode exceptions are logged and the step
  // goes on; otherwise they reach the caller.
  template <class F, class... A>
  [[gnu::always_inline]] void Call(const F& f, A... args) {
    if (!f) return;
    if (!settings.safe_mode) {
      f(args...);
      return;
    }
    try {
      f(args...);
    } catch (const std::exception& e) {
      Log::Exception(e);
    } catch (...) {
      Log::Error("Tween callback threw a non-standard exception");
    }
  }

  // False means the callback killed its own tween, and the caller must stop using the slot.
  bool Fire(uint32_t i, uint32_t gen, TweenCallback Cold::*cb) {
    Call(C(i).*cb);
    return Alive(i, gen);
  }

  void KillRecord(uint32_t i, bool run_on_kill) {
    if (!hot[i].alive) return;
    Busy busy_guard(*this);
    // Cleared first, so a second kill from inside OnKill returns at once and the slot is not
    // queued twice.
    hot[i].alive = false;
    if (hot[i].kind == RecordKind::Sequence) {
      // Children end with their sequence, without their OnKill.
      for (auto& it : C(i).items)
        if (!it.is_callback && Alive(it.index, it.generation)) KillRecord(it.index, false);
    }
    pending_free.push_back(i);
    // The slot is already queued, but the guard above keeps this function intact until it has
    // returned.
    if (run_on_kill) Call(C(i).on_kill);
  }

  // A custom ease that throws a std::exception in safe mode falls back to the raw fraction, so the
  // tween continues linearly.
  float EaseOf(uint32_t i, float f) {
    Hot& r = hot[i];
    if (r.custom_ease) {
      Cold& c = C(i);
      if (c.ease_fn) {
        if (!settings.safe_mode) return c.ease_fn(f);
        try {
          return c.ease_fn(f);
        } catch (const std::exception& e) {
          Log::Exception(e);
          return f;
        }
      }
    }
    return EvaluateEase(r.ease, f, Overshoot(i), Period(i));
  }

  // Writes the value for raw fraction f; returns the eased fraction.
  float ApplyValue(uint32_t i, float f, int inc) {
    // Done before the record is fetched, because a custom ease is user code and may move the
    // records.
    float e = EaseOf(i, f);
    Hot& r = hot[i];
    const Writer& write = writers[i];
    // With nothing to write the eased fraction is still returned.
    if (r.vkind == ValueKind::None || !write) return e;
    float out[4];
    const float* start = Start(i);
    if (r.plugin) {
      C(i).plugin->Evaluate(e, start, out);
    } else if (r.vkind == ValueKind::Quaternion) {
      const float* end = End(i);
      Quaternion q;
      // The ends are copied exactly, and an ease that overshoots, say to 1.1, stays at the end
      // instead of turning past it.
      if (e >= 1)
        q = {end[0], end[1], end[2], end[3]};
      else if (e <= 0)
        q = {start[0], start[1], start[2], start[3]};
      else
        q = Quaternion::Slerp({start[0], start[1], start[2], start[3]}, {end[0], end[1], end[2], end[3]}, e);
      out[0] = q.x;
      out[1] = q.y;
      out[2] = q.z;
      out[3] = q.w;
    } else {
      Interpolate(i, e, inc, out);
    }
    Call(write, static_cast<const float*>(out));
    return e;
  }

  // Lands exactly on the end (or start) values at the ends of a cycle.
  [[gnu::always_inline]] void Interpolate(uint32_t i, float e, int inc, float* out) {
    const Hot& r = hot[i];
    if (r.vkind == ValueKind::Float) {
      // Adding the change to the start may miss the end by a rounding error, hence the exact
      // cases. Incremental loops add whole changes: start 2, change 3, inc 2 and e 0.5 give 9.5.
      out[0] = inc == 0 && e == 1.0f   ? r.end1
               : inc == 0 && e == 0.0f ? r.start1
                                       : r.start1 + r.change1 * (e + static_cast<float>(inc));
      return;
    }
    const float* start = Start(i);
    if (inc == 0 && e == 1.0f) {
      const float* end = End(i);
      for (int k = 0; k < r.n; ++k) out[k] = end[k];
    } else if (inc == 0 && e == 0.0f) {
      for (int k = 0; k < r.n; ++k) out[k] = start[k];
    } else {
      const float* change = Change(i);
      float k1 = e + static_cast<float>(inc);
      for (int k = 0; k < r.n; ++k) out[k] = start[k] + change[k] * k1;
    }
  }

  // The common frame of a started plain tween: no loop end, no completion,
  // no rare callbacks. Does what Goto would; false leaves the step to Goto.
  [[gnu::always_inline]] bool FastStep(uint32_t i, float dt) {
    Hot& r = hot[i];
    if (!r.started || !r.plain) return false;
    // A missing or dying target is left to Goto, which kills the tween.
    if (r.has_target) {
      Object* t = Target(i);
      if (!t || t->is_destroying()) return false;
    }
    double new_time = r.time + dt;
    double local = new_time - r.delay;
    double d = r.duration;
    // Left to Goto: a running delay, a zero duration, time going backwards and the end of the last
    // loop.
    if (local < 0 || d <= 0 || new_time < r.time || (r.loops >= 0 && local >= d * r.loops)) return false;
    if (r.duration != r.inv_of) {
      r.inv_of = r.duration;
      r.inv_duration = 1 / d;
    }
    // With duration 0.5 and local time 1.2, q is 2.4: two loops are done and f is 0.4.
    double q = local * r.inv_duration;
    int done = static_cast<int>(q);  // q >= 0: truncation is the floor
    double f = q - done;
    // Near a loop boundary the product may round across it; the full step
    // divides exactly and decides.
    if (done != r.completed_loops || f < 1e-9 || f > 1 - 1e-9) return false;
    // Stored after the last exit that returns false, so Goto still finds the old time and can tell
    // which loops have passed.
    r.time = new_time;
    // Odd loops of a Yoyo run backwards.
    bool backward = r.loop_type == LoopType::Yoyo && (done & 1);
    f = backward ? 1 - f : f;
    const Writer& write = writers[i];
    if (!write) return true;
    float e = EvaluateEase(r.ease, static_cast<float>(f), Overshoot(i), Period(i));
    float out[4];
    Interpolate(i, e, r.loop_type == LoopType::Incremental ? done : 0, out);
    // The setter runs last because it may kill this tween or move its record; `r` must not be used
    // after it.
    Call(write, static_cast<const float*>(out));
    return true;
  }

  // Reads the start values; false when the tween died meanwhile.
  bool Begin(uint32_t i) {
    uint32_t gen = hot[i].generation;
    // Sequences and timers have no values to read.
    if (hot[i].kind != RecordKind::Tweener) return true;
    if (!hot[i].from) {
      float cur[4] = {0, 0, 0, 0};
      if (C(i).read) Call(C(i).read, static_cast<float*>(cur));
      if (!Alive(i, gen)) return false;
      // Fetched after the getter, which may have moved the records.
      Hot& r = hot[i];
      float* start = Start(i);
      float* end = End(i);
      for (int k = 0; k < r.n; ++k) start[k] = cur[k];
      // A plugin receives the relative flag in its own Begin below instead.
      if (r.relative && !r.plugin) {
        if (r.vkind == ValueKind::Quaternion) {
          Quaternion q = Quaternion{cur[0], cur[1], cur[2], cur[3]} * Quaternion{end[0], end[1], end[2], end[3]};
          end[0] = q.x;
          end[1] = q.y;
          end[2] = q.z;
          end[3] = q.w;
        } else {
          // A start of 2 with a relative end of 3 becomes an end of 5.
          for (int k = 0; k < r.n; ++k) end[k] = start[k] + end[k];
        }
      }
    }
    Hot& r = hot[i];
    float* start = Start(i);
    float* end = End(i);
    float* change = Change(i);
    for (int k = 0; k < r.n; ++k) {
      float d = end[k] - start[k];
      if (r.vkind == ValueKind::EulerFast) {
        // Takes the shortest way: from 350 to 10 the change is 20 and the end becomes 370, so the
        // exact end value agrees with start plus change.
        d = mathf::DeltaAngle(start[k], end[k]);
        end[k] = start[k] + d;
      }
      change[k] = d;
    }
    if (r.plugin) C(i).plugin->Begin(start, r.relative, r.duration);
    // Until now the duration held a speed. A change of (3, 4, 0) is 5 units long, and at 2 units
    // per second it takes 2.5 seconds. A speed of 0 gives duration 0.
    if (r.speed_based) {
      float len = 0;
      if (r.plugin) {
        len = C(i).plugin->Length();
      } else {
        for (int k = 0; k < r.n; ++k) len += change[k] * change[k];
        len = std::sqrt(len);
      }
      r.duration = r.duration > 0 ? len / r.duration : 0;
    }
    return true;
  }

  // Moves a tween to new_time, delay included, in either direction; `fire` decides whether its
  // callbacks run. Returns false once the tween is dead, including after a normal end with
  // auto-kill on.
  bool Goto(uint32_t i, double new_time, bool fire) {
    Busy busy_guard(*this);
    uint32_t gen = hot[i].generation;
    if (hot[i].has_target) {
      Object* t = Target(i);
      if (!t || t->is_destroying()) {
        KillRecord(i, false);
        return false;
      }
    }
    double old = hot[i].time;
    hot[i].time = new_time;
    if (new_time < hot[i].delay) {
      Hot& r = hot[i];
      // A started tween taken back into its delay returns to its start values and forgets its
      // loops. One still waiting writes nothing.
      if (r.started && new_time < old) {
        r.completed_loops = 0;
        r.complete = false;
        C(i).last_waypoint = -1;
        if (r.kind == RecordKind::Sequence)
          DriveChildren(i, 0, false);
        else if (r.kind == RecordKind::Tweener)
          ApplyValue(i, 0, 0);
      }
      return Alive(i, gen);
    }
    if (!hot[i].started) {
      // Set before any user code runs, so a nested call does not begin the tween twice.
      hot[i].started = true;
      if (!Begin(i)) return false;
      if (fire && !Fire(i, gen, &Cold::on_start)) return false;
    }
    // Fetched after Begin, which may have changed the duration and let the records move.
    Hot& r = hot[i];
    double local = new_time - r.delay;
    int prev = r.completed_loops;
    double d = r.duration;
    bool finished = false;
    int done;
    double pos;
    // Without a duration there is no position to compute: a finite tween finishes at once, and an
    // endless one counts one loop per forward step.
    if (d <= 0) {
      pos = 0;
      if (r.loops < 0) {
        done = prev + (new_time > old ? 1 : 0);
      } else {
        done = r.loops;
        finished = true;
      }
    } else if (r.loops >= 0 && local >= d * r.loops) {
      done = r.loops;
      finished = true;
      pos = d;
    } else {
      // With duration 1 and local time 2.5, two loops are done and the position is 0.5.
      done = static_cast<int>(std::floor(local / d));
      pos = local - done * d;
    }
    // On finishing, done is one past the last loop, so the direction is taken from loops - 1. A
    // Yoyo of two loops ends in cycle 1, which is backward, and so lands on its start value.
    int cycle = finished ? std::max(r.loops - 1, 0) : done;
    bool backward = r.loop_type == LoopType::Yoyo && (cycle & 1);
    double f = finished || d <= 0 ? 1.0 : pos / d;
    if (backward) f = 1 - f;
    r.completed_loops = done;
    bool forward_time = new_time >= old;

    if (r.kind == RecordKind::Sequence) {
      // The ease bends the whole timeline: the eased fraction times the duration is the position
      // the children are driven to.
      float e = r.ease == Ease::Linear && !r.custom_ease ? static_cast<float>(f) : EaseOf(i, static_cast<float>(f));
      if (!DriveSequence(i, prev, done, static_cast<double>(e) * d, finished, fire)) return false;
    } else if (r.kind == RecordKind::Tweener) {
      int inc = r.loop_type == LoopType::Incremental ? cycle : 0;
      // Copied now, because the setter may move the record `r` refers to.
      bool has_plugin = r.plugin;
      float e = ApplyValue(i, static_cast<float>(f), inc);
      if (!Alive(i, gen)) return false;
      if (has_plugin && fire && C(i).on_waypoint) {
        // A loop ended in this step, so its remaining way-points are reported first, and the next
        // loop then starts again from index 0. Backward Yoyo loops report none.
        if (done > prev && forward_time) {
          bool prev_back = hot[i].loop_type == LoopType::Yoyo && (prev & 1);
          if (!prev_back && !FireWaypoints(i, gen, C(i).plugin->WaypointAt(1))) return false;
          if (!finished) C(i).last_waypoint = -1;
        }
        if (!backward && !FireWaypoints(i, gen, C(i).plugin->WaypointAt(e))) return false;
      }
    }
    if (fire && !Fire(i, gen, &Cold::on_update)) return false;
    if (fire && forward_time) {
      // One call for each loop passed, so a long frame over three loop ends fires three times.
      for (int k = prev; k < done; ++k)
        if (!Fire(i, gen, &Cold::on_step_complete)) return false;
    }
    if (finished) {
      // A tween sent to its end again must not report completion twice.
      if (!hot[i].complete) {
        hot[i].complete = true;
        if (fire && !Fire(i, gen, &Cold::on_complete)) return false;
        // A child stays alive after finishing, because its sequence may loop or rewind and need it
        // again.
        if (hot[i].parent == 0) {
          hot[i].playing = false;
          if (hot[i].auto_kill) {
            KillRecord(i, fire);
            return false;
          }
        }
      }
    } else {
      // Moving back from the end makes the tween unfinished again.
      hot[i].complete = false;
    }
    return Alive(i, gen);
  }

  bool FireWaypoints(uint32_t i, uint32_t gen, int upto) {
    // Way-points skipped by a long step are reported one by one: from 1 up to 4 gives 2, 3 and 4.
    // The index is raised before the call, so a nested step does not repeat it.
    while (C(i).last_waypoint < upto) {
      int w = ++C(i).last_waypoint;
      Call(C(i).on_waypoint, w);
      if (!Alive(i, gen)) return false;
    }
    return true;
  }

  bool DriveSequence(uint32_t i, int prev, int done, double s, bool finished, bool fire) {
    uint32_t gen = hot[i].generation;
    // The previous loop is first played out to its end, or to 0 if it ran backwards, so items near
    // that edge are not missed.
    if (done > prev) {
      bool prev_back = hot[i].loop_type == LoopType::Yoyo && (prev & 1);
      if (!DriveChildren(i, prev_back ? 0.0 : hot[i].duration, fire)) return false;
      // A Yoyo continues from where it turned, and a finished sequence keeps its end values;
      // neither may be rewound.
      if (!finished && hot[i].loop_type != LoopType::Yoyo && !Rewind(i)) return false;
    }
    return DriveChildren(i, s, fire) && Alive(i, gen);
  }

  bool Rewind(uint32_t i) {
    uint32_t gen = hot[i].generation;
    size_t n = C(i).items.size();
    // Goes from last to first, so when several children drive one value the earliest writes last
    // and leaves its own start value.
    for (size_t k = n; k-- > 0;) {
      if (!Alive(i, gen)) return false;
      SeqItem& it = C(i).items[k];
      if (it.is_callback) {
        // Armed again without firing.
        it.passed = false;
        continue;
      }
      // A child that has not started has nothing to undo, and sending it to 0 could make it read
      // its start values too early.
      if (Alive(it.index, it.generation) && hot[it.index].started) Goto(it.index, 0, false);
    }
    if (!Alive(i, gen)) return false;
    // Makes the drive that follows count as forward movement from the beginning.
    C(i).seq_pos = 0;
    return true;
  }

  bool DriveChildren(uint32_t i, double s, bool fire) {
    uint32_t gen = hot[i].generation;
    double prev = C(i).seq_pos;
    C(i).seq_pos = s;
    // Moving back visits the items in reverse, undoing overlapping children in the opposite order.
    bool fwd = s >= prev;
    size_t n = C(i).items.size();
    for (size_t k = 0; k < n; ++k) {
      if (!Alive(i, gen)) return false;
      SeqItem& it = C(i).items[fwd ? k : n - 1 - k];
      if (it.is_callback) {
        // A callback at 1 fires when the position goes from 0.9 to 1.1 and again on the way back
        // to 0.8. With fire off the flag still follows the position.
        bool passed = s >= it.start;
        if (passed != it.passed) {
          it.passed = passed;
          if (fire && it.cb) {
            TweenCallback* cb = &it.cb;  // items never change once the sequence runs
            Call(*cb);
          }
        }
        continue;
      }
      // A child killed on its own is passed over and the rest play on.
      if (!Alive(it.index, it.generation)) continue;
      // The child's own time, held within its length: with start 2 and full 1.5, position 3 gives
      // 1 and position 5 gives 1.5.
      double ct = std::clamp(s - it.start, 0.0, it.full);
      Hot& c = hot[it.index];
      // Saves a step when nothing moves, but lets a child through at time 0 once its start is
      // reached, so that it begins.
      if (ct == c.time && (c.started || s < it.start)) continue;
      Goto(it.index, ct, fire);
    }
    return Alive(i, gen);
  }

  void Complete(uint32_t i) {
    Hot& r = hot[i];
    // An endless tween becomes finite, with the current loop as its last: after two completed
    // loops, loops is set to 3.
    if (r.loops < 0) r.loops = std::max(r.completed_loops + 1, 1);
    double full = r.delay + static_cast<double>(r.duration) * r.loops;
    if (r.speed_based && !r.started) {
      // The duration is known only once started.
      Goto(i, std::max<double>(r.delay, r.time), false);
      if (!hot[i].alive) return;
      full = hot[i].delay + static_cast<double>(hot[i].duration) * hot[i].loops;
    }
    // Does not go back in time, since Goto reports finished loops only when moving forward.
    Goto(i, std::max(full, hot[i].time), true);
  }

  // Only a top-level tween can be completed by the kill; a child is dropped silently.
  void Kill(uint32_t i, bool complete) {
    uint32_t gen = hot[i].generation;
    Busy busy_guard(*this);
    if (complete && hot[i].parent == 0) {
      if (!hot[i].complete) Complete(i);
      // With auto-kill on, completing has already killed the tween and run OnKill; this covers
      // tweens that are kept.
      if (Alive(i, gen)) KillRecord(i, true);
    } else {
      KillRecord(i, false);
    }
  }

  void Update(float scaled, float unscaled) {
    Busy busy_guard(*this);
    // Declared after the guard and so destroyed before it: new tweens may reuse slots again by the
    // time the killed ones are freed.
    struct Restore {
      bool& flag;
      bool was;
      ~Restore() { flag = was; }
    } restore{updating, updating};
    updating = true;
    // Fixed before the walk, so tweens appended by callbacks wait for the next update.
    size_t n = hot.size();
    for (size_t k = 0; k < n; ++k) {
      uint32_t i = static_cast<uint32_t>(k);
      const Hot& r = hot[i];
      if (!r.alive || r.parent != 0 || !r.playing || r.complete) continue;
      float dt = r.ignore_ts ? unscaled : scaled;
      // At time scale 0 running tweens stand still, but a new one without a delay still begins and
      // writes its first value.
      if (dt <= 0 && r.started) continue;
      if (FastStep(i, dt)) continue;
      Goto(i, hot[i].time + dt, true);
    }
  }

  // Runs fn on each live slot that passes pred and returns how many there were. The guard keeps
  // killed slots from being reused during the walk.
  template <class Pred, class Fn>
  int ForEach(Pred pred, Fn fn, bool include_children) {
    Busy busy_guard(*this);
    int count = 0;
    size_t n = hot.size();
    for (size_t k = 0; k < n; ++k) {
      uint32_t i = static_cast<uint32_t>(k);
      // Checked on reaching each slot, so a tween killed by an earlier fn is neither visited nor
      // counted.
      if (!hot[i].alive || (!include_children && hot[i].parent != 0)) continue;
      if (!pred(i)) continue;
      ++count;
      fn(i);
    }
    return count;
  }

  void Pause(uint32_t i) {
    if (!hot[i].playing) return;
    hot[i].playing = false;
    // Pausing a completed tween clears the flag without a report.
    if (!hot[i].complete) Call(C(i).on_pause);
  }
  void Play(uint32_t i) {
    // A completed tween has to be restarted instead, which clears its complete flag.
    if (hot[i].playing || hot[i].complete) return;
    hot[i].playing = true;
    Call(C(i).on_play);
  }

  void Reset() {
    hot.clear();
    warm.clear();
    writers.clear();
    cold.clear();
    free_list.clear();
    pending_free.clear();
    busy = 0;
    updating = false;
    settings = TweenSettings{};
  }

  // Sequence building.
  Hot* EditableSequence(const TweenHandle& h) {
    Hot* s = Get(h);
    if (!s || s->kind != RecordKind::Sequence) return nullptr;
    // DriveChildren keeps pointers into the items while callbacks run, so they must not change
    // from the start on.
    if (s->started) {
      Log::Warning("A sequence cannot change once it has started");
      return nullptr;
    }
    return s;
  }

  void AddItem(uint32_t seq, SeqItem item) {
    Cold& c = C(seq);
    // Keeps the items sorted by start, the order DriveChildren relies on. Equal starts go behind
    // those already there, so they run in the order they were added.
    auto pos = std::upper_bound(c.items.begin(), c.items.end(), item.start,
                                [](double v, const SeqItem& x) { return v < x.start; });
    c.items.insert(pos, std::move(item));
  }

  void RecomputeDuration(uint32_t seq) {
    double d = 0;
    for (auto& it : C(seq).items) d = std::max(d, it.start + it.full);
    // The length does not shrink, so time at the end that no item covers is kept.
    hot[seq].duration = std::max(hot[seq].duration, static_cast<float>(d));
  }

  // Takes `t` into the sequence; false (with a warning) when it cannot join.
  bool Adopt(uint32_t seq, const TweenHandle& t, SeqItem& out) {
    Hot* c = Get(t);
    if (!c) {
      Log::Warning("Cannot add a dead tween to a sequence");
      return false;
    }
    if (t.index_ == seq || c->parent != 0 || c->started) {
      Log::Warning("A tween can join one sequence, before it has started");
      return false;
    }
    // An endless child would have no length to place on the timeline.
    if (c->loops < 0) {
      Log::Warning("Infinite loops are not allowed inside a sequence; playing once");
      c->loops = 1;
    }
    c->parent = seq + 1;
    out.index = t.index_;
    out.generation = t.generation_;
    // Delay 0.5, duration 1 and three loops make 3.5. It is measured once, so later changes to the
    // child do not alter its place.
    out.full = static_cast<double>(c->delay) + static_cast<double>(c->duration) * c->loops;
    return true;
  }

  // Makes room at the front: items at 0 and 1 shifted by 0.5 land at 0.5 and 1.5, and their order
  // stays the same.
  void ShiftAll(uint32_t seq, double by) {
    for (auto& it : C(seq).items) it.start += by;
    C(seq).last_insert += by;
    hot[seq].duration += static_cast<float>(by);
  }
};

inline TweenManager& M() { return TweenManager::I(); }

}  // namespace engine
