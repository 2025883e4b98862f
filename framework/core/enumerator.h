#pragma once
// Hand-stepped enumerators. The engine's runner steps routines itself; the
// framework's loadables runner needs to look inside: what an enumerator
// yields (a wait, or a nested enumerator to run in the same frame), and to
// catch an exception of one level without ending the levels above it.
#include <functional>
#include <memory>

#include "engine/routines/routine.h"

namespace Vexo {

struct YieldInstruction {
  enum class Kind { NextFrame, Seconds, Realtime, EndOfFrame, Nested };
  Kind kind = Kind::NextFrame;
  float seconds = 0;
  std::shared_ptr<engine::StepEnumerator> nested;
};

class Enumerator : public engine::StepEnumerator {
 public:
  const YieldInstruction& current() const { return current_; }
  const void* Current() const override { return &current_; }

 protected:
  YieldInstruction current_;
};

// What `e` yields now: its instruction for a framework enumerator, else one frame.
inline YieldInstruction CurrentOf(const engine::StepEnumerator& e) {
  if (auto* f = dynamic_cast<const Enumerator*>(&e)) return f->current();
  return {};
}

// Steps a Routine by hand: each MoveNext resumes it once. Nested routines,
// enumerators and conditions show up as nested enumerators; an exception of
// the routine is thrown out of MoveNext.
class RoutineEnumerator : public Enumerator {
 public:
  explicit RoutineEnumerator(engine::Routine routine) : routine_(std::move(routine)) {}
  bool MoveNext() override;

 private:
  engine::Routine routine_;
  bool done_ = false;
};

// Goes on while the predicate holds (one frame at a time).
class WhileEnumerator : public Enumerator {
 public:
  explicit WhileEnumerator(std::function<bool()> keep_waiting) : keep_waiting_(std::move(keep_waiting)) {}
  bool MoveNext() override { return keep_waiting_ && keep_waiting_(); }

 private:
  std::function<bool()> keep_waiting_;
};

}  // namespace Vexo
