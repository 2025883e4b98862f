#pragma once
// One value to interpolate: Process(t) sets the value for the fraction t
// (0 to 1, slightly above 1 on the last frame of a time-based tween).
#include <functional>

class LerpInstruction {
 public:
  virtual ~LerpInstruction() = default;
  virtual void Process(float t) = 0;
};

template <class T>
using LerpMethod = std::function<T(T initial, T last, float time_value)>;
template <class T>
using SetValueMethod = std::function<void(T value)>;

template <class T>
class LerpInstructionOf : public LerpInstruction {
 public:
  LerpInstructionOf(T initial_value, T last_value, LerpMethod<T> lerp, SetValueMethod<T> set_value)
      : initial(std::move(initial_value)),
        last(std::move(last_value)),
        lerpMethod(std::move(lerp)),
        setValueMethod(std::move(set_value)) {}
  // Clamps nothing itself: the lerp method decides.
  void Process(float t) override { setValueMethod(lerpMethod(initial, last, t)); }

  T initial;
  T last;
  LerpMethod<T> lerpMethod;
  SetValueMethod<T> setValueMethod;
};
