#pragma once
// Step routines: C++20 coroutines resumed once per frame by the runner.
//
//   Routine Walk() {
//     co_yield nullptr;                 // next frame
//     co_yield WaitSeconds{1.5f};       // scaled time
//     co_yield WaitRealtime{0.5f};      // unscaled time, goes on at time scale 0
//     co_yield WaitUntil{[this] { return done_; }};
//     co_yield Other();                 // nested: runs to its end first
//   }
//
// The first step runs inside the call that starts the routine. Write routines
// as member functions or free functions taking parameters by value; a
// coroutine lambda must not capture by reference.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/component.h"

namespace engine {

struct WaitSeconds {
  float seconds;
};
struct WaitRealtime {
  float seconds;
};
struct WaitEndOfFrame {};
struct WaitUntil {
  std::function<bool()> predicate;
};
struct WaitWhile {
  std::function<bool()> predicate;
};

// A custom wait or a hand-written step sequence: the runner calls MoveNext()
// once when it is yielded and then once per frame until it returns false.
class StepEnumerator {
 public:
  virtual ~StepEnumerator() = default;
  virtual bool MoveNext() = 0;
  virtual void Reset() {}
  virtual const void* Current() const { return nullptr; }
};

enum class YieldKind { NextFrame, Seconds, Realtime, EndOfFrame, Until, While, Nested, Handle, Enumerator };

class Routine {
 public:
  struct promise_type {
    YieldKind kind = YieldKind::NextFrame;
    float seconds = 0;
    std::function<bool()> predicate;
    std::coroutine_handle<promise_type> nested;
    RoutineHandle handle;
    std::shared_ptr<StepEnumerator> enumerator;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always yield_value(std::nullptr_t) { return Set(YieldKind::NextFrame); }
    std::suspend_always yield_value(WaitSeconds w) {
      seconds = w.seconds;
      return Set(YieldKind::Seconds);
    }
    std::suspend_always yield_value(WaitRealtime w) {
      seconds = w.seconds;
      return Set(YieldKind::Realtime);
    }
    std::suspend_always yield_value(WaitEndOfFrame) { return Set(YieldKind::EndOfFrame); }
    std::suspend_always yield_value(WaitUntil w) {
      predicate = std::move(w.predicate);
      return Set(YieldKind::Until);
    }
    std::suspend_always yield_value(WaitWhile w) {
      predicate = std::move(w.predicate);
      return Set(YieldKind::While);
    }
    std::suspend_always yield_value(Routine&& r) {
      nested = r.Release();
      return Set(YieldKind::Nested);
    }
    std::suspend_always yield_value(RoutineHandle h) {
      handle = h;
      return Set(YieldKind::Handle);
    }
    std::suspend_always yield_value(std::shared_ptr<StepEnumerator> e) {
      enumerator = std::move(e);
      return Set(YieldKind::Enumerator);
    }

   private:
    std::suspend_always Set(YieldKind k) {
      kind = k;
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }
  explicit operator bool() const { return static_cast<bool>(h_); }
  Handle Release() { return std::exchange(h_, {}); }

 private:
  Handle h_;
};

// Routines and invocations not tied to a component (framework runners).
class Routines {
 public:
  static RoutineHandle Start(Routine routine);
  static RoutineHandle Start(Component* owner, Routine routine);
  static void Stop(RoutineHandle handle);
  static bool IsRunning(RoutineHandle handle);
  static size_t running_count();
  // Engine phases.
  static void RunFrame();       // phase 8: routines, then invocations
  static void RunEndOfFrame();  // phase 12
  static void Reset();          // destroys every routine and invocation
};

}  // namespace engine
