#pragma once
// Action lists bound in scene data: calls of (target object, component type,
// method name, optional argument) resolved through the method registry, plus
// listeners added by code.
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/registry.h"

namespace engine {

struct ActionCall {
  Ref<SceneObject> target;
  std::string component;  // registered type name; empty: the first component that has the method
  std::string method;
  MethodArg arg;
};

class ActionList {
 public:
  std::vector<ActionCall> calls;
  Event<> listeners;

  void AddListener(Delegate<void()> d) { listeners.Add(std::move(d)); }
  void RemoveListener(const Delegate<void()>& d) { listeners.Remove(d); }
  void RemoveAllListeners() { listeners.Clear(); }
  // Persistent calls first, in order, then code listeners.
  void Invoke() const;
};

template <>
struct FieldIO<ActionList> {
  // [{"target": {"ref": 3}, "component": "Foo", "method": "Bar", "arg": 1}, ...]
  static bool Read(ActionList& out, const Json& v, FieldContext& ctx);
  static void Write(const ActionList& in, Json& out, WriteContext& ctx);
};

}  // namespace engine
