#pragma once
// The type, field and method registry.
//
// Every component, data asset and record type registers itself next to its
// definition:
//
//   VEXO_REGISTER(Foo, engine::Behaviour) {
//     b.Field("speed", &Foo::speed).Method("Jump", &Foo::Jump);
//   }
//
// The registry gives factories by name (scene data), base types, fields read
// from and written to JSON, methods and routines callable by name, and marker
// metadata (for "attributes" such as scene offers). Free functions are
// registered the same way through StaticRegistry (start-up hooks, debug-menu
// extensions).
//
// This header is included wherever a type registers, so it holds no JSON
// code (nlohmann/json_fwd.hpp only): a .cpp that reads or writes JSON values
// includes <nlohmann/json.hpp> itself.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

using Json = nlohmann::json;
class Routine;
class SceneObject;
class Component;

// Argument of a method called by name (action lists, animation events).
using MethodArg = std::variant<std::monostate, int, float, std::string, bool, Object*>;

// State while reading scene data: where we are (for error lines), deferred
// reference fix-ups and asset loading.
struct FieldContext {
  std::string where;  // e.g. "scene 'MainMenu', object 'Button'"
  // The field being read, as a path inside the outermost one ("steps[2].delay"),
  // and the type that outermost field belongs to; both empty between fields.
  std::string field;
  std::string owner;
  // Resolves a scene-local object id ({"ref": n}) to its scene object, once all objects exist.
  std::function<SceneObject*(int local_id)> resolve;
  std::vector<std::function<void()>> fixups;  // run after every object is created
  int errors = 0;
  // Where an error would be reported now: `where` and the field path.
  std::string Here() const;
  void Error(const std::string& message);
};

// Narrows the field path for a nested read and restores it when done.
class FieldPath {
 public:
  // A member of a record: "outer.key", or the outermost field of `owner`.
  FieldPath(FieldContext& ctx, const std::string& key, const std::string& owner);
  // An element of a list: "outer[index]".
  FieldPath(FieldContext& ctx, size_t index);
  ~FieldPath();
  FieldPath(const FieldPath&) = delete;
  FieldPath& operator=(const FieldPath&) = delete;

 private:
  FieldContext& ctx_;
  std::string field_, owner_;
};

struct WriteContext {
  // Scene-local id of an object inside what is being written, or -1 when outside.
  std::function<int(const SceneObject*)> local_id;
};

struct FieldInfo {
  std::string name;
  std::function<bool(void* instance, const Json& value, FieldContext& ctx)> read;
  std::function<void(const void* instance, Json& out, WriteContext& ctx)> write;
};

struct MethodInfo {
  std::string name;
  std::function<void(Object*, const MethodArg&)> call;        // set for plain methods
  std::function<Routine(Object*, const MethodArg&)> routine;  // set for methods returning Routine
};

struct TypeInfo {
  std::string name;       // short name, without namespaces
  std::string full_name;  // with namespaces, as the compiler names it
  std::type_index type = typeid(void);
  std::optional<std::type_index> base;
  std::function<Object*()> make_object;  // set for Object-derived, default-constructible types
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<std::pair<std::string, Json>> markers;

  const TypeInfo* base_type() const;
  bool IsA(const TypeInfo* other) const;
  // Fields and methods of base types are found too.
  const FieldInfo* FindField(std::string_view name) const;
  const MethodInfo* FindMethod(std::string_view name) const;
  const Json* FindMarker(std::string_view kind) const;
};

class TypeRegistry {
 public:
  static TypeInfo& Add(std::type_index type, std::string full_name);
  static const TypeInfo* Find(std::type_index type);
  static const TypeInfo* Find(std::string_view name);  // short or full name, or an alias
  // Another name under which scene data may name a registered type (resolved when looked up).
  static bool AddAlias(std::string name, std::type_index type);
  static std::vector<const TypeInfo*> All();
  // Types carrying a marker of this kind, in name order.
  static std::vector<const TypeInfo*> WithMarker(std::string_view kind);
  // Reads every field present in `json` into `instance`; unknown field names are errors.
  static void ReadFields(const TypeInfo& type, void* instance, const Json& json, FieldContext& ctx);
  static void WriteFields(const TypeInfo& type, const void* instance, Json& out, WriteContext& ctx);
  // Calls a method by name on the object's registered type; false (and an error line) when absent.
  static bool Invoke(Object* target, std::string_view method, const MethodArg& arg = {});
};

// Enumerations read their names from scene data (an integer works too).
class EnumRegistry {
 public:
  static void Add(std::type_index type, std::vector<std::pair<std::string, long long>> names);
  static const std::vector<std::pair<std::string, long long>>* Find(std::type_index type);
};

template <class E>
std::string EnumName(E value) {
  if (auto* names = EnumRegistry::Find(typeid(E)))
    for (auto& [n, v] : *names)
      if (v == static_cast<long long>(value)) return n;
  return std::to_string(static_cast<long long>(value));
}

template <class E>
std::optional<E> EnumParse(std::string_view name) {
  if (auto* names = EnumRegistry::Find(typeid(E)))
    for (auto& [n, v] : *names)
      if (n == name) return static_cast<E>(v);
  return std::nullopt;
}

// Free functions with metadata: start-up hooks, debug-menu extensions, ...
// (StaticEntry is in engine/core/static_entry.h.)
struct StaticEntry;

class StaticRegistry {
 public:
  static bool Add(std::string kind, std::string name, std::function<void()> func);
  static bool Add(std::string kind, std::string name, std::function<void()> func, const Json& meta);
  static std::vector<const StaticEntry*> OfKind(std::string_view kind);
};

// Adds a marker to a type (TypeBuilder::Marker); no metadata is an empty object.
void AddMarker(TypeInfo& type, const char* kind, const Json* meta);

// Hook the asset module installs so scene data can name assets by resource path.
using AssetFieldLoader = std::function<Object*(const std::string& path, std::type_index type)>;
void SetAssetFieldLoader(AssetFieldLoader loader);
Object* LoadAssetForField(const std::string& path, std::type_index type);

}  // namespace engine

#include "engine/core/field_io.h"

namespace engine {

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F>
  TypeBuilder& Field(const char* name, F T::*member) {
    FieldInfo f;
    f.name = name;
    f.read = [member](void* inst, const Json& v, FieldContext& ctx) {
      return FieldIO<F>::Read(static_cast<T*>(inst)->*member, v, ctx);
    };
    f.write = [member](const void* inst, Json& out, WriteContext& ctx) {
      FieldIO<F>::Write(static_cast<const T*>(inst)->*member, out, ctx);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class R, class... A>
  TypeBuilder& Method(const char* name, R (T::*method)(A...)) {
    static_assert(sizeof...(A) <= 1, "methods called by name take at most one argument");
    MethodInfo m;
    m.name = name;
    if constexpr (std::is_same_v<R, Routine>) {
      m.routine = [method](Object* o, const MethodArg& arg) -> R {
        return CallWith<R, A...>(dynamic_cast<T*>(o), method, arg);
      };
    } else {
      m.call = [method](Object* o, const MethodArg& arg) {
        if (auto* t = dynamic_cast<T*>(o)) CallWith<R, A...>(t, method, arg);
      };
    }
    info_.methods.push_back(std::move(m));
    return *this;
  }

  TypeBuilder& Marker(const char* kind) {
    AddMarker(info_, kind, nullptr);
    return *this;
  }
  // Metadata given in braces needs <nlohmann/json.hpp> where it is written.
  TypeBuilder& Marker(const char* kind, const Json& meta) {
    AddMarker(info_, kind, &meta);
    return *this;
  }

 private:
  template <class R, class... A>
  static R CallWith(T* t, R (T::*method)(A...), const MethodArg& arg) {
    if constexpr (sizeof...(A) == 0) {
      return (t->*method)();
    } else {
      using P = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
      return (t->*method)(ArgAs<P>(arg));
    }
  }
  template <class P>
  static P ArgAs(const MethodArg& arg) {
    if constexpr (std::is_same_v<P, std::string>) {
      if (auto* s = std::get_if<std::string>(&arg)) return *s;
      return {};
    } else if constexpr (std::is_same_v<P, bool>) {
      if (auto* b = std::get_if<bool>(&arg)) return *b;
      if (auto* i = std::get_if<int>(&arg)) return *i != 0;
      return false;
    } else if constexpr (std::is_enum_v<P>) {
      if (auto* i = std::get_if<int>(&arg)) return static_cast<P>(*i);
      if (auto* s = std::get_if<std::string>(&arg)) return EnumParse<P>(*s).value_or(P{});
      return P{};
    } else if constexpr (std::is_arithmetic_v<P>) {
      if (auto* i = std::get_if<int>(&arg)) return static_cast<P>(*i);
      if (auto* f = std::get_if<float>(&arg)) return static_cast<P>(*f);
      return P{};
    } else if constexpr (std::is_pointer_v<P>) {
      if (auto* o = std::get_if<Object*>(&arg)) return dynamic_cast<P>(*o);
      return nullptr;
    } else {
      return P{};
    }
  }
  TypeInfo& info_;
};

template <class T, class Base>
bool RegisterType(const char* full_name, void (*describe)(TypeBuilder<T>&)) {
  TypeInfo& info = TypeRegistry::Add(typeid(T), full_name);
  if constexpr (!std::is_void_v<Base>) info.base = std::type_index(typeid(Base));
  if constexpr (std::is_base_of_v<Object, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    info.make_object = [] {
      T* t = new T();
      if constexpr (std::is_base_of_v<Component, T>) t->set_hooks(HooksOf<T>());
      return static_cast<Object*>(t);
    };
  TypeBuilder<T> b(info);
  if (describe) describe(b);
  return true;
}

}  // namespace engine

#define VEXO_CAT_(a, b) a##b
#define VEXO_CAT(a, b) VEXO_CAT_(a, b)

// Registers Type (with its base type, or void) and opens the body that describes it.
#define VEXO_REGISTER(Type, Base)                                                     \
  static void VEXO_CAT(vexo_describe_, __LINE__)(::engine::TypeBuilder<Type> & b);    \
  [[maybe_unused]] static const bool VEXO_CAT(vexo_registered_, __LINE__) =           \
      ::engine::RegisterType<Type, Base>(#Type, &VEXO_CAT(vexo_describe_, __LINE__)); \
  static void VEXO_CAT(vexo_describe_, __LINE__)([[maybe_unused]] ::engine::TypeBuilder<Type> & b)

// Registers an enumeration's names: VEXO_ENUM(Mode, {{"A", Mode::A}, {"B", Mode::B}}).
#define VEXO_ENUM(Type, ...)                                               \
  [[maybe_unused]] static const bool VEXO_CAT(vexo_enum_, __LINE__) = [] { \
    std::vector<std::pair<std::string, Type>> n = __VA_ARGS__;             \
    std::vector<std::pair<std::string, long long>> v;                      \
    for (auto& [k, e] : n) v.emplace_back(k, static_cast<long long>(e));   \
    ::engine::EnumRegistry::Add(typeid(Type), std::move(v));               \
    return true;                                                           \
  }()

// Registers a free function with a kind and optional metadata (given as the
// arguments of a Json, which then needs <nlohmann/json.hpp> where it is written).
#define VEXO_STATIC(kind, func, ...)                                    \
  [[maybe_unused]] static const bool VEXO_CAT(vexo_static_, __LINE__) = \
      ::engine::StaticRegistry::Add(kind, #func, &func __VA_OPT__(, ::engine::Json(__VA_ARGS__)))
