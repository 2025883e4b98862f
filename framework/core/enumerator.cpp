/*
 * Resumes a routine one step at a time and translates what its promise reports into a
 * YieldInstruction. Plain waits keep their kind and seconds, while nested routines, conditions and
 * handles become nested enumerators for the caller to step.
 */
#include "framework/core/enumerator.h"

namespace Vexo {

bool RoutineEnumerator::MoveNext() {
  if (done_ || !routine_) return false;
  engine::Routine::Handle h = routine_.Release();
  // Keep ownership in routine_ while resuming.
  routine_ = engine::Routine(h);
  h.resume();
  auto& p = h.promise();
  if (p.error) {
    // Marked done before the rethrow, so a further MoveNext returns false instead of resuming a
    // finished coroutine.
    done_ = true;
    std::exception_ptr e = std::exchange(p.error, nullptr);
    std::rethrow_exception(e);
  }
  if (h.done()) {
    done_ = true;
    return false;
  }
  // Back to the one-frame default, so that seconds or a nested enumerator from the previous yield
  // can't leak into this one.
  current_ = {};
  using K = engine::YieldKind;
  switch (p.kind) {
    case K::NextFrame:
      break;
    case K::Seconds:
      current_.kind = YieldInstruction::Kind::Seconds;
      current_.seconds = p.seconds;
      break;
    case K::Realtime:
      current_.kind = YieldInstruction::Kind::Realtime;
      current_.seconds = p.seconds;
      break;
    case K::EndOfFrame:
      current_.kind = YieldInstruction::Kind::EndOfFrame;
      break;
    case K::Nested:
      current_.kind = YieldInstruction::Kind::Nested;
      // The exchange empties the promise's field, leaving the new enumerator as the owner of the
      // nested routine.
      current_.nested = std::make_shared<RoutineEnumerator>(engine::Routine(std::exchange(p.nested, {})));
      break;
    case K::Enumerator:
      current_.kind = YieldInstruction::Kind::Nested;
      current_.nested = std::exchange(p.enumerator, nullptr);
      break;
    case K::Until: {
      auto pred = std::move(p.predicate);
      current_.kind = YieldInstruction::Kind::Nested;
      // Until waits while the predicate is false; an empty predicate ends the wait at once.
      current_.nested = std::make_shared<WhileEnumerator>([pred] { return pred && !pred(); });
      break;
    }
    case K::While: {
      auto pred = std::move(p.predicate);
      current_.kind = YieldInstruction::Kind::Nested;
      current_.nested = std::make_shared<WhileEnumerator>([pred] { return pred && pred(); });
      break;
    }
    case K::Handle: {
      auto handle = p.handle;
      current_.kind = YieldInstruction::Kind::Nested;
      current_.nested = std::make_shared<WhileEnumerator>([handle] { return engine::Routines::IsRunning(handle); });
      break;
    }
  }
  return true;
}

}  // namespace Vexo
