#pragma once
// Reading and writing field values of registered types from and to JSON.
// Specialise FieldIO<T> for a new value type next to its definition.
#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace engine {

// A short rendering of a value for an error line (a long text is cut).
std::string BriefJson(const Json& v);
std::string ShortTypeName(std::type_index type);

template <class T>
constexpr bool InRange(long long n) {
  if constexpr (std::is_unsigned_v<T>)
    return n >= 0 && static_cast<unsigned long long>(n) <= std::numeric_limits<T>::max();
  else
    return n >= static_cast<long long>(std::numeric_limits<T>::min()) &&
           n <= static_cast<long long>(std::numeric_limits<T>::max());
}

// A JSON number as T when T can hold it: integers in T's range (a fraction is
// cut toward zero), floating values finite and within T's range. Never a cast
// that overflows.
template <class T>
std::optional<T> NumberAs(const Json& v) {
  if (!v.is_number()) return std::nullopt;
  if constexpr (std::is_integral_v<T>) {
    if (v.is_number_unsigned()) {
      unsigned long long u = v.get<unsigned long long>();
      if (u > static_cast<unsigned long long>(std::numeric_limits<T>::max())) return std::nullopt;
      return static_cast<T>(u);
    }
    if (v.is_number_integer()) {
      long long n = v.get<long long>();
      if (!InRange<T>(n)) return std::nullopt;
      return static_cast<T>(n);
    }
    double d = std::trunc(v.get<double>());
    // 2^digits is one past T's largest value, and exact as a double.
    const double hi = std::ldexp(1.0, std::numeric_limits<T>::digits);
    const double lo = std::is_signed_v<T> ? -hi : 0.0;
    if (!(d >= lo && d < hi)) return std::nullopt;
    return static_cast<T>(d);
  } else {
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return std::nullopt;
    return static_cast<T>(d);
  }
}

template <class T, class = void>
struct FieldIO {
  // Registered records (plain structs described with VEXO_REGISTER) and enums.
  static bool Read(T& out, const Json& v, FieldContext& ctx) {
    if constexpr (std::is_enum_v<T>) {
      if (v.is_number_integer()) {
        if (auto e = EnumFromNumber(v)) {
          out = *e;
          return true;
        }
      } else if (v.is_string()) {
        if (auto e = EnumParse<T>(v.get<std::string>())) {
          out = *e;
          return true;
        }
      }
      ctx.Error("bad enum value " + BriefJson(v) + " for " + ShortTypeName(typeid(T)));
      return false;
    } else {
      const TypeInfo* info = TypeRegistry::Find(typeid(T));
      if (!info) {
        ctx.Error("no reader for a field of type " + std::string(typeid(T).name()));
        return false;
      }
      if (!v.is_object()) {
        ctx.Error("expected an object for " + info->name + ", got " + BriefJson(v));
        return false;
      }
      TypeRegistry::ReadFields(*info, &out, v, ctx);
      return true;
    }
  }
  // A number names a value of the enumeration, or for a set of flags (an
  // enumeration with `|`) only bits its values name; anything else is refused,
  // as code switching over the value would fall through every case.
  static std::optional<T> EnumFromNumber(const Json& v) {
    using U = std::underlying_type_t<T>;
    long long n = 0;
    if (v.is_number_unsigned()) {
      if (v.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX)) return std::nullopt;
      n = static_cast<long long>(v.get<unsigned long long>());
    } else {
      n = v.get<long long>();
    }
    if (!InRange<U>(n)) return std::nullopt;
    const auto* names = EnumRegistry::Find(typeid(T));
    if (!names) return static_cast<T>(n);
    long long bits = 0;
    for (auto& [name, value] : *names) {
      if (value == n) return static_cast<T>(n);
      bits |= value;
    }
    if constexpr (requires(T a) { a | a; })
      if (n > 0 && (n & ~bits) == 0) return static_cast<T>(n);
    return std::nullopt;
  }
  static void Write(const T& in, Json& out, WriteContext& ctx) {
    if constexpr (std::is_enum_v<T>) {
      out = EnumName(in);
    } else if (const TypeInfo* info = TypeRegistry::Find(typeid(T))) {
      out = Json::object();
      TypeRegistry::WriteFields(*info, &in, out, ctx);
    }
  }
};

template <class T>
struct FieldIO<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
  static bool Read(T& out, const Json& v, FieldContext& ctx) {
    if (v.is_boolean()) {
      out = static_cast<T>(v.get<bool>());
      return true;
    }
    if constexpr (std::is_same_v<T, bool>) {
      ctx.Error("expected true or false, got " + BriefJson(v));
      return false;
    } else {
      if (!v.is_number()) {
        ctx.Error("expected a number, got " + BriefJson(v));
        return false;
      }
      if (auto n = NumberAs<T>(v)) {
        out = *n;
        return true;
      }
      if constexpr (std::is_integral_v<T>)
        ctx.Error("expected a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                  std::to_string(std::numeric_limits<T>::max()) + ", got " + BriefJson(v));
      else
        ctx.Error("expected a finite number within +-" + Json(std::numeric_limits<T>::max()).dump() + ", got " +
                  BriefJson(v));
      return false;
    }
  }
  static void Write(const T& in, Json& out, WriteContext&) { out = in; }
};

template <>
struct FieldIO<std::string> {
  static bool Read(std::string& out, const Json& v, FieldContext& ctx) {
    if (!v.is_string()) {
      ctx.Error("expected a text, got " + BriefJson(v));
      return false;
    }
    out = v.get<std::string>();
    return true;
  }
  static void Write(const std::string& in, Json& out, WriteContext&) { out = in; }
};

// Vectors and colours are arrays of numbers; a colour may also be "#RRGGBB[AA]".
template <class T, int N>
struct FloatArrayIO {
  static bool Read(T& out, const Json& v, FieldContext& ctx) {
    if (!v.is_array() || v.size() < static_cast<size_t>(N == 4 ? 3 : N)) {
      ctx.Error("expected an array of " + std::to_string(N) + " numbers, got " + BriefJson(v));
      return false;
    }
    // All or nothing: one bad number keeps the whole value as it was.
    T read = out;
    float* f = reinterpret_cast<float*>(&read);
    for (size_t i = 0; i < v.size() && i < static_cast<size_t>(N); ++i) {
      FieldPath path(ctx, i);
      if (!FieldIO<float>::Read(f[i], v[i], ctx)) return false;
    }
    out = read;
    return true;
  }
  static void Write(const T& in, Json& out, WriteContext&) {
    const float* f = reinterpret_cast<const float*>(&in);
    out = Json::array();
    for (int i = 0; i < N; ++i) out.push_back(f[i]);
  }
};
template <>
struct FieldIO<Vector2> : FloatArrayIO<Vector2, 2> {};
template <>
struct FieldIO<Vector3> : FloatArrayIO<Vector3, 3> {};
template <>
struct FieldIO<Vector4> : FloatArrayIO<Vector4, 4> {};
template <>
struct FieldIO<Quaternion> : FloatArrayIO<Quaternion, 4> {};
template <>
struct FieldIO<Rect> : FloatArrayIO<Rect, 4> {};
template <>
struct FieldIO<Color> {
  static bool Read(Color& out, const Json& v, FieldContext& ctx) {
    if (v.is_string()) {
      if (Color::Parse(v.get<std::string>().c_str(), out)) return true;
      ctx.Error("bad colour " + BriefJson(v));
      return false;
    }
    out.a = 1;
    return FloatArrayIO<Color, 4>::Read(out, v, ctx);
  }
  static void Write(const Color& in, Json& out, WriteContext& ctx) { FloatArrayIO<Color, 4>::Write(in, out, ctx); }
};

template <class T>
struct FieldIO<std::vector<T>> {
  static bool Read(std::vector<T>& out, const Json& v, FieldContext& ctx) {
    if (!v.is_array()) {
      ctx.Error("expected a list, got " + BriefJson(v));
      return false;
    }
    out.clear();
    out.reserve(v.size());
    for (auto& item : v) {
      FieldPath path(ctx, out.size());
      out.emplace_back();
      FieldIO<T>::Read(out.back(), item, ctx);
    }
    // References inside fix themselves up through pointers into `out`; never resize it after this.
    return true;
  }
  static void Write(const std::vector<T>& in, Json& out, WriteContext& ctx) {
    out = Json::array();
    for (auto& item : in) {
      Json j;
      FieldIO<T>::Write(item, j, ctx);
      out.push_back(std::move(j));
    }
  }
};

// A reference field: scene objects and components are {"ref": local id}
// (optionally {"ref": id, "component": "TypeName"}); assets are a resource path.
template <class T>
struct FieldIO<Ref<T>> {
  static constexpr bool kSceneRef = std::is_base_of_v<Component, T> || std::is_same_v<T, SceneObject>;
  static bool Read(Ref<T>& out, const Json& v, FieldContext& ctx) {
    if (v.is_null()) {
      out = nullptr;
      return true;
    }
    if constexpr (kSceneRef) {
      if (v.is_object() && v.contains("object") && v["object"].is_array() && v["object"].size() == 2) {
        auto index = NumberAs<uint32_t>(v["object"][0]), generation = NumberAs<uint32_t>(v["object"][1]);
        if (!index || !generation) {
          ctx.Error("expected {\"object\": [index, generation]}, got " + BriefJson(v));
          return false;
        }
        Object* o = Object::Find({*index, *generation});
        if constexpr (std::is_same_v<T, SceneObject>)
          out = dynamic_cast<SceneObject*>(o);
        else
          out = dynamic_cast<T*>(o);
        return true;
      }
      std::optional<int> local;
      if (v.is_object() && v.contains("ref") && v["ref"].is_number_integer()) local = NumberAs<int>(v["ref"]);
      if (!local) {
        ctx.Error("expected {\"ref\": id}, got " + BriefJson(v));
        return false;
      }
      Ref<T>* target = &out;
      std::string here = ctx.Here();
      ctx.fixups.push_back([target, id = *local, &ctx, here] {
        auto error = [&](const std::string& message) {
          FieldContext at;
          at.where = here;
          at.Error(message);
          ++ctx.errors;
        };
        SceneObject* o = ctx.resolve ? ctx.resolve(id) : nullptr;
        if (!o) {
          error("no object with id " + std::to_string(id));
          return;
        }
        if constexpr (std::is_same_v<T, SceneObject>) {
          *target = o;
        } else {
          T* c = o->GetComponent<T>();
          if (!c) error("object " + std::to_string(id) + " has no " + Demangle(typeid(T).name()));
          *target = c;
        }
      });
      return true;
    } else {
      if (!v.is_string()) {
        ctx.Error("expected a resource path, got " + BriefJson(v));
        return false;
      }
      Object* o = LoadAssetForField(v.get<std::string>(), typeid(T));
      *(&out) = dynamic_cast<T*>(o);
      return o != nullptr;
    }
  }
  static void Write(const Ref<T>& in, Json& out, WriteContext& ctx) {
    T* p = in.get();
    if (!p) {
      out = nullptr;
      return;
    }
    if constexpr (kSceneRef) {
      const SceneObject* so = nullptr;
      if constexpr (std::is_same_v<T, SceneObject>)
        so = p;
      else
        so = p->scene_object();
      int id = ctx.local_id ? ctx.local_id(so) : -1;
      // References outside what is written keep pointing at the same live object.
      if (id >= 0)
        out = Json{{"ref", id}};
      else
        out = Json{{"object", {p->id().index, p->id().generation}}};
    } else {
      out = p->name();
    }
  }
};

}  // namespace engine
