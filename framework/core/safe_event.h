#pragma once
// SafeEvent: the multicast event behind the framework's static events.
//
//   static SafeEvent<bool> changed;
//   changed += Delegate<void(bool)>::Bind<&Foo::OnChanged>(foo);  // a handler already present is ignored
//   changed.Invoke(true);                                          // a throwing handler is logged and removed
//
// Every handler still subscribed when its turn comes is called exactly once;
// one removed during the raise (by itself or by another handler) is skipped.
// Handlers added during a raise are called from the next raise on. Entries are
// shared, so a raise never touches a freed one.
#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/log.h"
#include "framework/core/utils.h"

namespace Vexo {

template <class... A>
class SafeEvent {
 public:
  using Handler = engine::Delegate<void(A...)>;

  SafeEvent() = default;
  SafeEvent(Handler h) { Add(std::move(h)); }  // NOLINT: an event from one handler

  // A null handler, or one equal to a subscribed one, changes nothing.
  SafeEvent& operator+=(Handler h) {
    Add(std::move(h));
    return *this;
  }
  // Removes the first equal handler.
  SafeEvent& operator-=(const Handler& h) {
    for (auto it = list_.begin(); it != list_.end(); ++it)
      if ((*it)->handler == h) {
        (*it)->removed = true;
        list_.erase(it);
        break;
      }
    return *this;
  }
  explicit operator bool() const { return !list_.empty(); }
  int Count() const { return static_cast<int>(list_.size()); }
  bool Contains(const Handler& h) const {
    return std::any_of(list_.begin(), list_.end(), [&](auto& e) { return e->handler == h; });
  }
  void Clear() {
    for (auto& e : list_) e->removed = true;
    list_.clear();
  }
  std::vector<Handler> GetInvocationList() const {
    std::vector<Handler> out;
    for (auto& e : list_) out.push_back(e->handler);
    return out;
  }

  void Invoke(A... args) {
    auto snapshot = list_;
    for (auto& e : snapshot) {
      if (e->removed) continue;
      if (!e->handler.valid()) {  // a handler whose object is gone
        RemoveEntry(e);
        continue;
      }
      try {
        e->handler(args...);
      } catch (const std::exception& ex) {
        Utils::LogException(ex, "SafeEvent");
        RemoveEntry(e);
      } catch (...) {
        engine::Log::Info("SafeEvent remove with TargetInvocationException: unknown exception");
        RemoveEntry(e);
      }
    }
  }

  // Swaps in an empty list first: handlers added meanwhile stay subscribed.
  void InvokeAndClear(A... args) {
    if (list_.empty()) return;
    auto old = std::move(list_);
    list_.clear();
    for (auto& e : old) {
      if (e->removed || !e->handler.valid()) continue;
      try {
        e->handler(args...);
      } catch (const std::exception& ex) {
        Utils::LogException(ex, "SafeEvent");
      } catch (...) {
        engine::Log::Info("SafeEvent TargetInvocationException: unknown exception");
      }
    }
    for (auto& e : old) e->removed = true;
  }

 private:
  struct Entry {
    Handler handler;
    bool removed = false;
  };
  void Add(Handler h) {
    if (!h || Contains(h)) return;
    list_.push_back(std::make_shared<Entry>(Entry{std::move(h)}));
  }
  void RemoveEntry(const std::shared_ptr<Entry>& e) {
    e->removed = true;
    std::erase(list_, e);
  }
  std::vector<std::shared_ptr<Entry>> list_;
};

}  // namespace Vexo
