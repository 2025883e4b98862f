#pragma once
// Bridge to the platform's Java classes. On a device the framework calls the
// maker's Android plug-ins through it; here it is a registry of named classes
// with static methods and fields. It is empty on the desktop (a call to a
// class that is not registered logs one warning and returns a default) and
// filled by tests with doubles that record their calls.
//
//   JavaClass vibration("com.vexoplugins.nativevibration.Vibration");
//   if (vibration) vibration.CallStatic("Vibrate", int64_t{20});
//   std::string text = notification.CallStatic<std::string>("getLastIntentContent", CurrentActivity());
//
// A double simulates a failing Java call by throwing JavaException from a
// method; CallStatic lets it through, as a Java exception reaches the caller.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class JavaProxy;
class JavaObject;

using JavaValue = std::variant<std::monostate, int, int64_t, float, double, bool, std::string, std::vector<int64_t>,
                               std::vector<std::string>, std::shared_ptr<JavaProxy>, std::shared_ptr<JavaObject>>;
using JavaArgs = std::vector<JavaValue>;
using JavaMethod = std::function<JavaValue(const JavaArgs&)>;

// What a failing Java call raises.
class JavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Converts a C++ argument to a bridge value (int64_t for 64-bit integers,
// std::string for texts, the proxy base for any proxy subclass).
template <class T>
JavaValue ToJavaValue(T&& value) {
  using D = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<D, JavaValue>) {
    return value;
  } else if constexpr (std::is_same_v<D, bool>) {
    return value;
  } else if constexpr (std::is_integral_v<D>) {
    if constexpr (sizeof(D) <= sizeof(int))
      return static_cast<int>(value);
    else
      return static_cast<int64_t>(value);
  } else if constexpr (std::is_same_v<D, float> || std::is_same_v<D, double>) {
    return value;
  } else if constexpr (std::is_convertible_v<D, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_same_v<D, std::vector<int64_t>> || std::is_same_v<D, std::vector<std::string>>) {
    return value;
  } else if constexpr (std::is_same_v<D, std::vector<long long>>) {
    return std::vector<int64_t>(value.begin(), value.end());
  } else if constexpr (std::is_convertible_v<D, std::shared_ptr<JavaProxy>>) {
    return std::shared_ptr<JavaProxy>(value);
  } else if constexpr (std::is_convertible_v<D, std::shared_ptr<JavaObject>>) {
    return std::shared_ptr<JavaObject>(value);
  } else {
    static_assert(sizeof(D) == 0, "type cannot cross the Java bridge");
  }
}

template <class... A>
JavaArgs MakeJavaArgs(A&&... args) {
  JavaArgs out;
  out.reserve(sizeof...(A));
  (out.push_back(ToJavaValue(std::forward<A>(args))), ...);
  return out;
}

// Reads a bridge value as R. Numbers convert between numeric types when the
// value fits; anything else fails (ok = false) and gives R{}.
template <class R>
R FromJavaValue(const JavaValue& v, bool* ok = nullptr) {
  auto done = [&](bool good) {
    if (ok) *ok = good;
  };
  if (auto p = std::get_if<R>(&v)) {
    done(true);
    return *p;
  }
  if constexpr (std::is_arithmetic_v<R> && !std::is_same_v<R, bool>) {
    double d = 0;
    bool num = true;
    if (auto i = std::get_if<int>(&v))
      d = *i;
    else if (auto l = std::get_if<int64_t>(&v)) {
      if constexpr (std::is_integral_v<R>) {
        if (*l < static_cast<int64_t>(std::numeric_limits<R>::min()) ||
            *l > static_cast<int64_t>(std::numeric_limits<R>::max())) {
          done(false);
          return R{};
        }
        done(true);
        return static_cast<R>(*l);
      }
      d = static_cast<double>(*l);
    } else if (auto f = std::get_if<float>(&v))
      d = *f;
    else if (auto g = std::get_if<double>(&v))
      d = *g;
    else
      num = false;
    if (num) {
      if constexpr (std::is_floating_point_v<R>) {
        done(true);
        return static_cast<R>(d);
      } else {
        const double hi = std::ldexp(1.0, std::numeric_limits<R>::digits);
        const double lo = std::is_signed_v<R> ? -hi : 0.0;
        if (std::trunc(d) == d && d >= lo && d < hi) {
          done(true);
          return static_cast<R>(d);
        }
      }
    }
  }
  done(false);
  return R{};
}

// Text form of a value, for logs and call records.
std::string JavaValueToString(const JavaValue& v);

// A Java object handed across the bridge (the current activity, an intent).
class JavaObject {
 public:
  explicit JavaObject(std::string class_name) : class_name_(std::move(class_name)) {}
  const std::string& class_name() const { return class_name_; }

 private:
  std::string class_name_;
};

// A callback object that implements a Java interface: the plug-in calls its
// methods by name, possibly on the plug-in's own thread. Subclasses define
// their methods in the constructor (or override Invoke). A method that throws
// is logged and answers nothing, as the plug-in's thread must not die.
class JavaProxy {
 public:
  explicit JavaProxy(std::string interface_name) : interface_name_(std::move(interface_name)) {}
  virtual ~JavaProxy() = default;
  JavaProxy(const JavaProxy&) = delete;
  JavaProxy& operator=(const JavaProxy&) = delete;

  const std::string& interface_name() const { return interface_name_; }
  bool HasMethod(const std::string& method) const;
  virtual JavaValue Invoke(const std::string& method, const JavaArgs& args);
  template <class... A>
  JavaValue Call(const std::string& method, A&&... args) {
    return Invoke(method, MakeJavaArgs(std::forward<A>(args)...));
  }

  // Subclasses define their methods in the constructor; tests may add more.
  void Define(std::string method, std::function<void(const JavaArgs&)> fn);
  void DefineReturning(std::string method, JavaMethod fn);

 private:
  std::string interface_name_;
  mutable std::mutex mutex_;
  std::map<std::string, JavaMethod> methods_;
};

// One recorded static call.
struct JavaCall {
  std::string class_name;
  std::string method;
  JavaArgs args;
};

// A registered class: static methods and fields, and the record of its calls.
class JavaClassDef {
 public:
  explicit JavaClassDef(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  JavaClassDef& Static(std::string method, JavaMethod fn);
  JavaClassDef& StaticVoid(std::string method, std::function<void(const JavaArgs&)> fn);
  JavaClassDef& Field(std::string field, JavaValue value);

  // Every call in order, recorded before the method runs (so failing calls are there too).
  std::vector<JavaCall> calls() const;
  std::vector<JavaCall> CallsOf(const std::string& method) const;
  void ClearCalls();

  // Bridge use.
  bool Has(const std::string& method) const;
  JavaValue Invoke(const std::string& method, JavaArgs args);
  bool GetField(const std::string& field, JavaValue& out) const;
  void SetField(const std::string& field, JavaValue value);

 private:
  std::string name_;
  mutable std::mutex mutex_;
  std::map<std::string, JavaMethod> methods_;
  std::map<std::string, JavaValue> fields_;
  std::vector<JavaCall> calls_;
};

class JavaRegistry {
 public:
  // Adds (or replaces) a class and returns it for filling in.
  static JavaClassDef& Register(const std::string& class_name);
  static void Unregister(const std::string& class_name);
  static std::shared_ptr<JavaClassDef> Find(const std::string& class_name);
  static bool empty();
  static void Reset();  // no classes; warnings about missing classes are given again
};

// A handle to a Java class, like the engine's class wrapper on Android.
class JavaClass {
 public:
  explicit JavaClass(std::string class_name);
  bool valid() const { return def_ != nullptr; }
  explicit operator bool() const { return valid(); }
  const std::string& name() const { return name_; }

  // Calls a static method. A missing class or method logs a warning and
  // gives R{}; JavaException from the method reaches the caller.
  template <class R = void, class... A>
  R CallStatic(const std::string& method, A&&... args) {
    JavaValue v = CallStaticWith(method, MakeJavaArgs(std::forward<A>(args)...));
    if constexpr (std::is_void_v<R>) {
      return;
    } else if constexpr (std::is_same_v<R, JavaValue>) {
      return v;
    } else {
      return Convert<R>(v, method);
    }
  }
  JavaValue CallStaticWith(const std::string& method, JavaArgs args);

  template <class T>
  T GetStatic(const std::string& field) {
    JavaValue v;
    if (!GetStaticValue(field, v)) return T{};
    if constexpr (std::is_same_v<T, JavaValue>)
      return v;
    else
      return Convert<T>(v, field);
  }
  bool GetStaticValue(const std::string& field, JavaValue& out);
  template <class T>
  void SetStatic(const std::string& field, T&& value) {
    SetStaticValue(field, ToJavaValue(std::forward<T>(value)));
  }
  void SetStaticValue(const std::string& field, JavaValue value);

 private:
  template <class R>
  R Convert(const JavaValue& v, const std::string& member) {
    bool ok = false;
    R r = FromJavaValue<R>(v, &ok);
    if (!ok && !std::holds_alternative<std::monostate>(v)) WarnType(member, v);
    return r;
  }
  void WarnType(const std::string& member, const JavaValue& v) const;

  std::string name_;
  std::shared_ptr<JavaClassDef> def_;
};

// The engine's Java player class and the current activity it holds in its
// static field "currentActivity"; null on the desktop.
inline constexpr const char* kJavaPlayerClass = "com.vexo.engine.VexoPlayer";
std::shared_ptr<JavaObject> CurrentActivity();

}  // namespace engine
