#pragma once
// A boxed value shared by reference (the characters' movement counters).
template <class T>
class Reference {
 public:
  Reference() = default;
  explicit Reference(T value) : Value(std::move(value)) {}
  explicit operator T() const { return Value; }
  T Value{};
};
