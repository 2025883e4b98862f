#pragma once
// Reading and writing field values of registered types from and to JSON.
// Specialise FieldIO<T> for a new value type next to its definition.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace engine {

template <class T, class = void>
struct FieldIO {
  // Registered records (plain structs described with VEXO_REGISTER) and enums.
  static bool Read(T& out, const Json& v, FieldContext& ctx) {
    if constexpr (std::is_enum_v<T>) {
      if (v.is_number_integer()) {
        out = static_cast<T>(v.get<long long>());
        return true;
      }
      if (v.is_string())
        if (auto e = EnumParse<T>(v.get<std::string>())) {
          out = *e;
          return true;
        }
      ctx.Error("bad enum value " + v.dump());
      return false;
    } else {
      const TypeInfo* info = TypeRegistry::Find(typeid(T));
      if (!info) {
        ctx.Error("no reader for a field of type " + std::string(typeid(T).name()));
        return false;
      }
      if (!v.is_object()) {
        ctx.Error("expected an object for " + info->name);
        return false;
      }
      TypeRegistry::ReadFields(*info, &out, v, ctx);
      return true;
    }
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
    if (!v.is_number()) {
      ctx.Error("expected a number, got " + v.dump());
      return false;
    }
    out = v.get<T>();
    return true;
  }
  static void Write(const T& in, Json& out, WriteContext&) { out = in; }
};

template <>
struct FieldIO<std::string> {
  static bool Read(std::string& out, const Json& v, FieldContext& ctx) {
    if (!v.is_string()) {
      ctx.Error("expected a text, got " + v.dump());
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
      ctx.Error("expected an array of " + std::to_string(N) + " numbers, got " + v.dump());
      return false;
    }
    float* f = reinterpret_cast<float*>(&out);
    for (size_t i = 0; i < v.size() && i < static_cast<size_t>(N); ++i) f[i] = v[i].get<float>();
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
      ctx.Error("bad colour " + v.dump());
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
      ctx.Error("expected a list, got " + v.dump());
      return false;
    }
    out.clear();
    out.reserve(v.size());
    for (auto& item : v) {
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
        Object* o = Object::Find({v["object"][0].get<uint32_t>(), v["object"][1].get<uint32_t>()});
        if constexpr (std::is_same_v<T, SceneObject>)
          out = dynamic_cast<SceneObject*>(o);
        else
          out = dynamic_cast<T*>(o);
        return true;
      }
      if (!v.is_object() || !v.contains("ref") || !v["ref"].is_number_integer()) {
        ctx.Error("expected {\"ref\": id}, got " + v.dump());
        return false;
      }
      int local = v["ref"].get<int>();
      Ref<T>* target = &out;
      std::string where = ctx.where;
      ctx.fixups.push_back([target, local, &ctx, where] {
        SceneObject* o = ctx.resolve ? ctx.resolve(local) : nullptr;
        if (!o) {
          ctx.Error(where + ": no object with id " + std::to_string(local));
          return;
        }
        if constexpr (std::is_same_v<T, SceneObject>) {
          *target = o;
        } else {
          T* c = o->GetComponent<T>();
          if (!c) ctx.Error(where + ": object " + std::to_string(local) + " has no " + Demangle(typeid(T).name()));
          *target = c;
        }
      });
      return true;
    } else {
      if (!v.is_string()) {
        ctx.Error("expected a resource path, got " + v.dump());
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
