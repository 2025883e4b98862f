#pragma once
// Waiting in a step routine on anything that reports whether it is done:
//
//   auto request = Http::Get(url);
//   request->Send();
//   co_yield WaitFor(request);   // resumes the frame the request completes
#include <memory>

#include "engine/routines/routine.h"

namespace engine {

template <class T>
class WaitForDone : public StepEnumerator {
 public:
  explicit WaitForDone(std::shared_ptr<T> op) : op_(std::move(op)) {}
  bool MoveNext() override { return op_ && !op_->is_done(); }

 private:
  std::shared_ptr<T> op_;
};

template <class T>
std::shared_ptr<StepEnumerator> WaitFor(std::shared_ptr<T> op) {
  return std::make_shared<WaitForDone<T>>(std::move(op));
}

}  // namespace engine
