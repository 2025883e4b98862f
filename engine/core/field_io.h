#pragma once
// Reading and writing field values of registered types from and to JSON.
// Specialise FieldIO<T> for a new value type next to its definition.
//
// Every registration includes this, so it holds no JSON code: the readers and
// writers take the JSON value by reference and do their work in
// field_io.cpp; what depends on T (a cast, a list's element, an enum's range)
// is handed over as a plain function. A specialisation declares its Read and
// Write here and defines them in its own .cpp.
#include <cstddef>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace engine {

using Json = nlohmann::json;
struct FieldContext;
struct WriteContext;

// A short rendering of a value for an error line (a long text is cut).
std::string BriefJson(const Json& v);
std::string ShortTypeName(std::type_index type);
template <class E>
std::string EnumName(E value);

template <class T>
constexpr bool InRange(long long n) {
  if constexpr (std::is_unsigned_v<T>)
    return n >= 0 && static_cast<unsigned long long>(n) <= std::numeric_limits<T>::max();
  else
    return n >= static_cast<long long>(std::numeric_limits<T>::min()) &&
           n <= static_cast<long long>(std::numeric_limits<T>::max());
}

// The parts of the readers and writers that do not depend on the field's type.
namespace field_io {
// Numbers and true/false; instantiated in field_io.cpp for every arithmetic type.
template <class T>
bool ReadNumber(T& out, const Json& v, FieldContext& ctx);
template <class T>
void WriteNumber(const T& in, Json& out);
// An enumeration's value by name or number; `in_range` says whether its
// underlying type holds a number, `flags` whether values combine with `|`.
bool ReadEnum(long long& out, const Json& v, FieldContext& ctx, std::type_index type, bool (*in_range)(long long),
              bool flags);
void WriteText(const std::string& in, Json& out);
// A registered record: its fields from a JSON object.
bool ReadRecord(void* out, std::type_index type, const Json& v, FieldContext& ctx);
void WriteRecord(const void* in, std::type_index type, Json& out, WriteContext& ctx);
// A list: `start` empties it and makes room for n items, `read_item` appends one.
bool ReadList(void* list, const Json& v, FieldContext& ctx, void (*start)(void* list, size_t n),
              void (*read_item)(void* list, const Json& item, FieldContext& ctx));
void WriteList(const void* list, size_t n, Json& out, WriteContext& ctx,
               void (*write_item)(const void* list, size_t i, Json& out, WriteContext& ctx));
// A reference: `set` stores an object (cast to the field's type; null clears
// it); `set_from` stores a scene object or its component of the field's type
// and says whether there was one, for scene references only (null for assets).
bool ReadRef(void* ref, const Json& v, FieldContext& ctx, std::type_index type, void (*set)(void* ref, Object* o),
             bool (*set_from)(void* ref, SceneObject* o));
void WriteNull(Json& out);
void WriteSceneRef(const SceneObject* so, ObjectId id, Json& out, WriteContext& ctx);
}  // namespace field_io

template <class T, class = void>
struct FieldIO {
  // Registered records (plain structs described with VEXO_REGISTER) and enums.
  // A number names a value of the enumeration, or for a set of flags (an
  // enumeration with `|`) only bits its values name; anything else is refused,
  // as code switching over the value would fall through every case.
  static bool Read(T& out, const Json& v, FieldContext& ctx) {
    if constexpr (std::is_enum_v<T>) {
      constexpr bool kFlags = requires(T a) { a | a; };
      long long n = 0;
      if (!field_io::ReadEnum(n, v, ctx, typeid(T), &InRange<std::underlying_type_t<T>>, kFlags)) return false;
      out = static_cast<T>(n);
      return true;
    } else {
      return field_io::ReadRecord(&out, typeid(T), v, ctx);
    }
  }
  static void Write(const T& in, Json& out, WriteContext& ctx) {
    if constexpr (std::is_enum_v<T>)
      field_io::WriteText(EnumName(in), out);
    else
      field_io::WriteRecord(&in, typeid(T), out, ctx);
  }
};

template <class T>
struct FieldIO<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
  static bool Read(T& out, const Json& v, FieldContext& ctx) { return field_io::ReadNumber(out, v, ctx); }
  static void Write(const T& in, Json& out, WriteContext&) { field_io::WriteNumber(in, out); }
};

// Texts; vectors and colours are arrays of numbers, a colour may also be "#RRGGBB[AA]".
#define VEXO_FIELD_IO_DECLARE(Type)                                  \
  template <>                                                        \
  struct FieldIO<Type> {                                             \
    static bool Read(Type& out, const Json& v, FieldContext& ctx);   \
    static void Write(const Type& in, Json& out, WriteContext& ctx); \
  }
VEXO_FIELD_IO_DECLARE(std::string);
VEXO_FIELD_IO_DECLARE(Vector2);
VEXO_FIELD_IO_DECLARE(Vector3);
VEXO_FIELD_IO_DECLARE(Vector4);
VEXO_FIELD_IO_DECLARE(Quaternion);
VEXO_FIELD_IO_DECLARE(Rect);
VEXO_FIELD_IO_DECLARE(Color);
#undef VEXO_FIELD_IO_DECLARE

template <class T>
struct FieldIO<std::vector<T>> {
  // References inside fix themselves up through pointers into the list: it
  // is never resized after its items are read.
  static bool Read(std::vector<T>& out, const Json& v, FieldContext& ctx) {
    return field_io::ReadList(
        &out, v, ctx,
        [](void* list, size_t n) {
          auto& l = *static_cast<std::vector<T>*>(list);
          l.clear();
          l.reserve(n);
        },
        [](void* list, const Json& item, FieldContext& c) {
          auto& l = *static_cast<std::vector<T>*>(list);
          l.emplace_back();
          FieldIO<T>::Read(l.back(), item, c);
        });
  }
  static void Write(const std::vector<T>& in, Json& out, WriteContext& ctx) {
    field_io::WriteList(&in, in.size(), out, ctx, [](const void* list, size_t i, Json& item, WriteContext& c) {
      FieldIO<T>::Write((*static_cast<const std::vector<T>*>(list))[i], item, c);
    });
  }
};

// A reference field: scene objects and components are {"ref": local id}
// (optionally {"ref": id, "component": "TypeName"}), or {"object": [index,
// generation]} for a live object outside the data; assets are a resource path.
template <class T>
struct FieldIO<Ref<T>> {
  static constexpr bool kSceneRef = std::is_base_of_v<Component, T> || std::is_same_v<T, SceneObject>;
  static bool Read(Ref<T>& out, const Json& v, FieldContext& ctx) {
    auto set = [](void* ref, Object* o) { *static_cast<Ref<T>*>(ref) = dynamic_cast<T*>(o); };
    if constexpr (kSceneRef) {
      auto set_from = [](void* ref, SceneObject* o) {
        if constexpr (std::is_same_v<T, SceneObject>) {
          *static_cast<Ref<T>*>(ref) = o;
          return true;
        } else {
          T* c = o->GetComponent<T>();
          *static_cast<Ref<T>*>(ref) = c;
          return c != nullptr;
        }
      };
      return field_io::ReadRef(&out, v, ctx, typeid(T), set, set_from);
    } else {
      return field_io::ReadRef(&out, v, ctx, typeid(T), set, nullptr);
    }
  }
  static void Write(const Ref<T>& in, Json& out, WriteContext& ctx) {
    T* p = in.get();
    if (!p) {
      field_io::WriteNull(out);
    } else if constexpr (kSceneRef) {
      const SceneObject* so = nullptr;
      if constexpr (std::is_same_v<T, SceneObject>)
        so = p;
      else
        so = p->scene_object();
      // References outside what is written keep pointing at the same live object.
      field_io::WriteSceneRef(so, p->id(), out, ctx);
    } else {
      field_io::WriteText(p->name(), out);
    }
  }
};

}  // namespace engine
