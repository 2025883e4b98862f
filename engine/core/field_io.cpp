/*
 * Converts field values to and from JSON: numbers, enumerations, texts, float tuples, colours,
 * records, lists and references. Readers check the shape of the JSON, report a mismatch through
 * the FieldContext and return false. Records and lists pass the same context down to the readers
 * of their parts, so nested errors gather in one place. References by local id are not settled in
 * the same pass: ReadRef queues them in ctx.fixups, to be run once the ids can be resolved.
 */
#include "engine/core/field_io.h"

#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace engine {
namespace {

// A JSON number as T when T can hold it: integers in T's range (a fraction is
// cut toward zero), floating values finite and within T's range. Never a cast
// that overflows.
template <class T>
std::optional<T> NumberAs(const Json& v) {
  if (!v.is_number()) return std::nullopt;
  if constexpr (std::is_integral_v<T>) {
    if (v.is_number_unsigned()) {
      unsigned long long u = v.get<unsigned long long>();
      // Compared as unsigned, so a value above LLONG_MAX cannot turn negative on the way and pass
      // as small.
      if (u > static_cast<unsigned long long>(std::numeric_limits<T>::max())) return std::nullopt;
      return static_cast<T>(u);
    }
    if (v.is_number_integer()) {
      long long n = v.get<long long>();
      if (!InRange<T>(n)) return std::nullopt;
      return static_cast<T>(n);
    }
    // Cutting comes before the range test, so for unsigned char 255.9 becomes 255 and passes,
    // while 256.0 is refused; -0.5 becomes zero and passes too.
    double d = std::trunc(v.get<double>());
    // 2^digits is one past T's largest value, and exact as a double.
    const double hi = std::ldexp(1.0, std::numeric_limits<T>::digits);
    const double lo = std::is_signed_v<T> ? -hi : 0.0;
    // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused.
    // The upper bound is exclusive: for a 64-bit type the largest value itself would round up to
    // 2^63 as a double.
    if (!(d >= lo && d < hi)) return std::nullopt;
    return static_cast<T>(d);
  } else {
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return std::nullopt;
    return static_cast<T>(d);
  }
}

// Treats T as N consecutive floats in member order, so it fits only types laid out that way.
template <class T, int N>
struct FloatArrayIO {
  static bool Read(T& out, const Json& v, FieldContext& ctx) {
    // Types of four accept three numbers; the fourth then keeps the value it had, because the
    // working copy starts from out. Numbers past N are ignored.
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

// A number for an enumeration, when the enumeration has a value (or for flags, only bits) of that number.
std::optional<long long> EnumFromNumber(const Json& v, std::type_index type, bool (*in_range)(long long), bool flags) {
  long long n = 0;
  if (v.is_number_unsigned()) {
    // Past LLONG_MAX the conversion below would wrap to a negative number and might match a wrong
    // value.
    if (v.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX)) return std::nullopt;
    n = static_cast<long long>(v.get<unsigned long long>());
  } else {
    n = v.get<long long>();
  }
  if (!in_range(n)) return std::nullopt;
  const auto* names = EnumRegistry::Find(type);
  // With no names registered there is nothing to check against, so a number in range is enough.
  if (!names) return n;
  long long bits = 0;
  for (auto& [name, value] : *names) {
    if (value == n) return n;
    bits |= value;
  }
  // Flags may combine registered bits: with values 1, 2 and 8 the mask is 11, so 9 passes and 4
  // does not. Zero and negative numbers pass only as exact registered values, in the loop above.
  if (flags && n > 0 && (n & ~bits) == 0) return n;
  return std::nullopt;
}

}  // namespace

namespace field_io {

template <class T>
bool ReadNumber(T& out, const Json& v, FieldContext& ctx) {
  // Numeric fields take true and false as 1 and 0, but a bool field does not take a number.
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
    // The floating limit is printed through Json to get exponent form; std::to_string would spell
    // out a double's 309 digits.
    if constexpr (std::is_integral_v<T>)
      ctx.Error("expected a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                std::to_string(std::numeric_limits<T>::max()) + ", got " + BriefJson(v));
    else
      ctx.Error("expected a finite number within +-" + Json(std::numeric_limits<T>::max()).dump() + ", got " +
                BriefJson(v));
    return false;
  }
}

template <class T>
void WriteNumber(const T& in, Json& out) {
  out = in;
}

// The templates are defined only in this source file, so a number type needs a line here to link
// elsewhere. The list goes by distinct types, not widths: char, signed char and unsigned char are
// three, and long is separate from long long.
#define VEXO_FIELD_IO_NUMBER(T)                                           \
  template bool ReadNumber<T>(T & out, const Json& v, FieldContext& ctx); \
  template void WriteNumber<T>(const T& in, Json& out)
VEXO_FIELD_IO_NUMBER(bool);
VEXO_FIELD_IO_NUMBER(char);
VEXO_FIELD_IO_NUMBER(signed char);
VEXO_FIELD_IO_NUMBER(unsigned char);
VEXO_FIELD_IO_NUMBER(short);
VEXO_FIELD_IO_NUMBER(unsigned short);
VEXO_FIELD_IO_NUMBER(int);
VEXO_FIELD_IO_NUMBER(unsigned int);
VEXO_FIELD_IO_NUMBER(long);
VEXO_FIELD_IO_NUMBER(unsigned long);
VEXO_FIELD_IO_NUMBER(long long);
VEXO_FIELD_IO_NUMBER(unsigned long long);
VEXO_FIELD_IO_NUMBER(float);
VEXO_FIELD_IO_NUMBER(double);
#undef VEXO_FIELD_IO_NUMBER

bool ReadEnum(long long& out, const Json& v, FieldContext& ctx, std::type_index type, bool (*in_range)(long long),
              bool flags) {
  // True for signed and unsigned integers alike; a floating number such as 2.0 falls through to
  // the error. A text must equal one registered name exactly, so flags can be combined only as a
  // number.
  if (v.is_number_integer()) {
    if (auto n = EnumFromNumber(v, type, in_range, flags)) {
      out = *n;
      return true;
    }
  } else if (v.is_string()) {
    if (const auto* names = EnumRegistry::Find(type))
      for (auto& [name, value] : *names)
        if (name == v.get_ref<const std::string&>()) {
          out = value;
          return true;
        }
  }
  ctx.Error("bad enum value " + BriefJson(v) + " for " + ShortTypeName(type));
  return false;
}

void WriteText(const std::string& in, Json& out) { out = in; }

bool ReadRecord(void* out, std::type_index type, const Json& v, FieldContext& ctx) {
  const TypeInfo* info = TypeRegistry::Find(type);
  if (!info) {
    ctx.Error("no reader for a field of type " + std::string(type.name()));
    return false;
  }
  if (!v.is_object()) {
    ctx.Error("expected an object for " + info->name + ", got " + BriefJson(v));
    return false;
  }
  // The result says only that the value was an object of a registered type; trouble in single
  // fields does not turn it false.
  TypeRegistry::ReadFields(*info, out, v, ctx);
  return true;
}

void WriteRecord(const void* in, std::type_index type, Json& out, WriteContext& ctx) {
  if (const TypeInfo* info = TypeRegistry::Find(type)) {
    out = Json::object();
    TypeRegistry::WriteFields(*info, in, out, ctx);
  }
}

bool ReadList(void* list, const Json& v, FieldContext& ctx, void (*start)(void* list, size_t n),
              void (*read_item)(void* list, const Json& item, FieldContext& ctx)) {
  if (!v.is_array()) {
    ctx.Error("expected a list, got " + BriefJson(v));
    return false;
  }
  // Runs only after the shape check, so a value that is no list leaves the old contents alone.
  // Storage must not move after items are read, since fixups queued by ReadRef hold the addresses
  // of their fields.
  start(list, v.size());
  size_t i = 0;
  for (auto& item : v) {
    FieldPath path(ctx, i++);
    read_item(list, item, ctx);
  }
  return true;
}

void WriteList(const void* list, size_t n, Json& out, WriteContext& ctx,
               void (*write_item)(const void* list, size_t i, Json& out, WriteContext& ctx)) {
  out = Json::array();
  for (size_t i = 0; i < n; ++i) {
    // A fresh value per item: if the writer leaves it untouched, as WriteRecord does for an
    // unregistered type, a null goes in and later items keep their index.
    Json j;
    write_item(list, i, j, ctx);
    out.push_back(std::move(j));
  }
}

bool ReadRef(void* ref, const Json& v, FieldContext& ctx, std::type_index type, void (*set)(void* ref, Object* o),
             bool (*set_from)(void* ref, SceneObject* o)) {
  if (v.is_null()) {
    set(ref, nullptr);
    return true;
  }
  // Without set_from the field refers to an asset, loaded at once by path. A failed load still
  // stores null in the field before returning false.
  if (!set_from) {
    if (!v.is_string()) {
      ctx.Error("expected a resource path, got " + BriefJson(v));
      return false;
    }
    Object* o = LoadAssetForField(v.get<std::string>(), type);
    set(ref, o);
    return o != nullptr;
  }
  if (v.is_object() && v.contains("object") && v["object"].is_array() && v["object"].size() == 2) {
    auto index = NumberAs<uint32_t>(v["object"][0]), generation = NumberAs<uint32_t>(v["object"][1]);
    if (!index || !generation) {
      ctx.Error("expected {\"object\": [index, generation]}, got " + BriefJson(v));
      return false;
    }
    set(ref, Object::Find({*index, *generation}));
    return true;
  }
  std::optional<int> local;
  if (v.is_object() && v.contains("ref") && v["ref"].is_number_integer()) local = NumberAs<int>(v["ref"]);
  if (!local) {
    ctx.Error("expected {\"ref\": id}, got " + BriefJson(v));
    return false;
  }
  // Copied now, because the context will have moved on to other fields when the fixup runs.
  std::string here = ctx.Here();
  // The fixup keeps the raw field address and a reference to ctx, so both must stay in place until
  // it has run. Until then the field holds its old value, and the true returned below means only
  // that the id was well formed.
  ctx.fixups.push_back([ref, id = *local, &ctx, here, type, set_from] {
    auto error = [&](const std::string& message) {
      // A temporary context reports at the saved place; its own count is lost with it, so the
      // error is added to ctx by hand.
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
    if (!set_from(ref, o)) error("object " + std::to_string(id) + " has no " + Demangle(type.name()));
  });
  return true;
}

void WriteNull(Json& out) { out = nullptr; }

void WriteSceneRef(const SceneObject* so, ObjectId id, Json& out, WriteContext& ctx) {
  // Without a local id, the object's index and generation are written instead, in the order
  // ReadRef passes them to Object::Find.
  int local = ctx.local_id ? ctx.local_id(so) : -1;
  if (local >= 0)
    out = Json{{"ref", local}};
  else
    out = Json{{"object", {id.index, id.generation}}};
}

}  // namespace field_io

bool FieldIO<std::string>::Read(std::string& out, const Json& v, FieldContext& ctx) {
  if (!v.is_string()) {
    ctx.Error("expected a text, got " + BriefJson(v));
    return false;
  }
  out = v.get<std::string>();
  return true;
}
void FieldIO<std::string>::Write(const std::string& in, Json& out, WriteContext&) { out = in; }

#define VEXO_FIELD_IO_FLOATS(Type, N)                                       \
  bool FieldIO<Type>::Read(Type& out, const Json& v, FieldContext& ctx) {   \
    return FloatArrayIO<Type, N>::Read(out, v, ctx);                        \
  }                                                                         \
  void FieldIO<Type>::Write(const Type& in, Json& out, WriteContext& ctx) { \
    FloatArrayIO<Type, N>::Write(in, out, ctx);                             \
  }
VEXO_FIELD_IO_FLOATS(Vector2, 2)
VEXO_FIELD_IO_FLOATS(Vector3, 3)
VEXO_FIELD_IO_FLOATS(Vector4, 4)
VEXO_FIELD_IO_FLOATS(Quaternion, 4)
VEXO_FIELD_IO_FLOATS(Rect, 4)
#undef VEXO_FIELD_IO_FLOATS

bool FieldIO<Color>::Read(Color& out, const Json& v, FieldContext& ctx) {
  if (v.is_string()) {
    if (Color::Parse(v.get<std::string>().c_str(), out)) return true;
    ctx.Error("bad colour " + BriefJson(v));
    return false;
  }
  // Set first because an array of three leaves the fourth float as it was: [1, 0, 0] reads with
  // alpha 1.
  out.a = 1;
  return FloatArrayIO<Color, 4>::Read(out, v, ctx);
}
void FieldIO<Color>::Write(const Color& in, Json& out, WriteContext& ctx) {
  FloatArrayIO<Color, 4>::Write(in, out, ctx);
}

}  // namespace engine
