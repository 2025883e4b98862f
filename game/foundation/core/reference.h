#pragma once
// A shared boxed value: copies see each other's changes. Walking routines hold
// a character's counter this way, so a state behaviour raising it later is
// seen by a walk already running.
#include <memory>

template <class T>
class Reference {
 public:
  explicit Reference(T value = T{}) : box_(std::make_shared<T>(value)) {}
  T Value() const { return *box_; }
  void SetValue(T value) { *box_ = value; }
  T& operator*() const { return *box_; }

 private:
  std::shared_ptr<T> box_;
};
