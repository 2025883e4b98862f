/*
 * Runs the calls bound in scene data and converts them to and from JSON. Invoke searches the
 * target's components anew on every run, so components added or removed in between are taken into
 * account, and it fires the code listeners last.
 */
#include "engine/core/action_list.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {

void ActionList::Invoke() const {
  for (auto& c : calls) {
    SceneObject* o = c.target.get();
    // A target that does not resolve is skipped silently, while a missing method is logged;
    // neither stops the remaining calls.
    if (!o) continue;
    Component* target = nullptr;
    for (Component* comp : o->components()) {
      const TypeInfo* t = comp->GetType();
      if (!t) continue;
      if (!c.component.empty() && t->name != c.component) continue;
      if (t->FindMethod(c.method)) {
        target = comp;
        break;
      }
    }
    if (!target) {
      Log::Error("Action list: no method '" + c.method + "' on '" + o->name() + "'");
      continue;
    }
    TypeRegistry::Invoke(target, c.method, c.arg);
  }
  listeners();
}

bool FieldIO<ActionList>::Read(ActionList& out, const Json& v, FieldContext& ctx) {
  if (!v.is_array()) {
    ctx.Error("expected a list of calls, got " + v.dump());
    return false;
  }
  out.calls.clear();
  out.calls.reserve(v.size());
  for (auto& j : v) {
    ActionCall& c = out.calls.emplace_back();
    if (j.contains("target")) FieldIO<Ref<SceneObject>>::Read(c.target, j["target"], ctx);
    c.component = j.value("component", "");
    c.method = j.value("method", "");
    if (j.contains("arg")) {
      const Json& a = j["arg"];
      // The integer test must precede is_number, which is also true for integers: 3 becomes an
      // int, 3.0 a float. A null, list or object leaves the default argument.
      if (a.is_boolean())
        c.arg = a.get<bool>();
      else if (a.is_number_integer())
        c.arg = a.get<int>();
      else if (a.is_number())
        c.arg = a.get<float>();
      else if (a.is_string())
        c.arg = a.get<std::string>();
    }
  }
  return true;
}

void FieldIO<ActionList>::Write(const ActionList& in, Json& out, WriteContext& ctx) {
  out = Json::array();
  for (auto& c : in.calls) {
    Json j;
    FieldIO<Ref<SceneObject>>::Write(c.target, j["target"], ctx);
    j["component"] = c.component;
    j["method"] = c.method;
    std::visit(
        [&](auto&& a) {
          using A = std::decay_t<decltype(a)>;
          // Any other alternative writes no "arg" key, and Read then keeps the default argument.
          if constexpr (std::is_same_v<A, int> || std::is_same_v<A, float> || std::is_same_v<A, bool> ||
                        std::is_same_v<A, std::string>)
            j["arg"] = a;
        },
        c.arg);
    out.push_back(std::move(j));
  }
}

}  // namespace engine
