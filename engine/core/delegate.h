#pragma once
// Delegates with an identity, and a plain multicast event built on them.
//
//   auto d = Delegate<void(int)>::Bind<&Foo::OnValue>(foo);   // identity: object + method
//   Delegate<void(int)> f(&FreeFunction);                     // identity: the function
//   Delegate<void(int)> l(key, [](int) {...});                // identity: the key you give
//
// Two delegates are equal when their identities are. A delegate bound to an
// Object that has been destroyed is skipped when invoked.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine {

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
 public:
  Delegate() = default;
  Delegate(R (*fn)(A...)) : fn_(fn), key_(reinterpret_cast<const void*>(fn)) {}  // NOLINT
  template <class F>
  Delegate(const void* key, F&& f) : fn_(std::forward<F>(f)), key_(key) {}

  template <auto Method, class T>
  static Delegate Bind(T* target) {
    Delegate d;
    d.target_ = target;
    d.method_key_ = MethodKey<Method>();
    if constexpr (std::is_base_of_v<Object, T>) {
      Ref<T> ref(target);
      d.alive_ = [ref] { return static_cast<bool>(ref); };
    }
    d.fn_ = [target](A... args) -> R { return (target->*Method)(std::forward<A>(args)...); };
    d.key_ = target;
    return d;
  }

  // Callable and target still alive.
  bool valid() const { return fn_ && (!alive_ || alive_()); }
  explicit operator bool() const { return static_cast<bool>(fn_); }
  R operator()(A... args) const { return fn_(std::forward<A>(args)...); }
  bool operator==(const Delegate& o) const { return key_ == o.key_ && method_key_ == o.method_key_; }
  const void* target() const { return target_; }

 private:
  template <auto Method>
  static const void* MethodKey() {
    static const char tag = 0;
    return &tag;
  }
  std::function<R(A...)> fn_;
  std::function<bool()> alive_;
  const void* key_ = nullptr;
  const void* method_key_ = nullptr;
  const void* target_ = nullptr;
};

// Multicast list. Raising walks a snapshot, so handlers may add or remove
// handlers (themselves included) during a raise.
template <class... A>
class Event {
 public:
  using Handler = Delegate<void(A...)>;
  void Add(Handler h) {
    auto next = std::make_shared<std::vector<Handler>>(*list_);
    next->push_back(std::move(h));
    list_ = std::move(next);
  }
  void Remove(const Handler& h) {
    auto next = std::make_shared<std::vector<Handler>>(*list_);
    auto it = std::find(next->begin(), next->end(), h);
    if (it != next->end()) next->erase(it);
    list_ = std::move(next);
  }
  bool Contains(const Handler& h) const { return std::find(list_->begin(), list_->end(), h) != list_->end(); }
  void Clear() { list_ = std::make_shared<std::vector<Handler>>(); }
  size_t size() const { return list_->size(); }
  bool empty() const { return list_->empty(); }
  void operator()(A... args) const {
    auto snapshot = list_;
    for (auto& h : *snapshot)
      if (h.valid()) h(args...);
  }
  Event& operator+=(Handler h) {
    Add(std::move(h));
    return *this;
  }
  Event& operator-=(const Handler& h) {
    Remove(h);
    return *this;
  }

 private:
  std::shared_ptr<std::vector<Handler>> list_ = std::make_shared<std::vector<Handler>>();
};

}  // namespace engine
