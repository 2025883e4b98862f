/*
 * Answers Java-style static calls with C++ functions. JavaRegistry maps names to shared
 * JavaClassDef objects; a JavaClass looks its definition up once, in its constructor, and forwards
 * calls and field access to it, while a JavaProxy holds callbacks that are invoked by name. A
 * class must therefore be registered before the JavaClass for it is built. The registry, each
 * definition and each proxy have their own mutex, and stored functions are copied out under it and
 * run after it is released.
 */
#include "engine/platform/java_bridge.h"

#include <set>
#include <sstream>

#include "engine/core/log.h"

namespace engine {
namespace {
struct RegistryState {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<JavaClassDef>> classes;
  std::set<std::string> warned;  // missing classes and members are reported once per run
};
RegistryState& R() {
  static RegistryState r;
  return r;
}

// True the first time `key` is seen since the last reset.
bool FirstWarning(const std::string& key) {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  // insert reports whether the key was new, so the test and the marking are one step under the
  // lock.
  return r.warned.insert(key).second;
}
}  // namespace

// Shows the type along with the value: an int 5 gives 5, an int64_t gives 5L, a float 1.5 gives
// 1.5f, and strings are quoted. Quotes inside a string are not escaped, so the text suits logs,
// not parsing.
std::string JavaValueToString(const JavaValue& v) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(int64_t i) const { return std::to_string(i) + "L"; }
    std::string operator()(float f) const {
      std::ostringstream o;
      o << f << "f";
      return o.str();
    }
    std::string operator()(double d) const {
      std::ostringstream o;
      o << d;
      return o.str();
    }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(const std::vector<int64_t>& a) const {
      std::string out = "[";
      for (size_t i = 0; i < a.size(); ++i) out += (i ? ", " : "") + std::to_string(a[i]);
      return out + "]";
    }
    std::string operator()(const std::vector<std::string>& a) const {
      std::string out = "[";
      for (size_t i = 0; i < a.size(); ++i) out += (i ? ", \"" : "\"") + a[i] + "\"";
      return out + "]";
    }
    // A null pointer held in the variant prints the same as the empty value.
    std::string operator()(const std::shared_ptr<JavaProxy>& p) const {
      return p ? "proxy " + p->interface_name() : "null";
    }
    std::string operator()(const std::shared_ptr<JavaObject>& o) const {
      return o ? "object " + o->class_name() : "null";
    }
  };
  return std::visit(Visitor{}, v);
}

// --- JavaProxy ---

bool JavaProxy::HasMethod(const std::string& method) const {
  std::lock_guard lock(mutex_);
  return methods_.count(method) != 0;
}

void JavaProxy::DefineReturning(std::string method, JavaMethod fn) {
  std::lock_guard lock(mutex_);
  // Defining a name again replaces the earlier function; a call already running keeps its own
  // copy.
  methods_[std::move(method)] = std::move(fn);
}

void JavaProxy::Define(std::string method, std::function<void(const JavaArgs&)> fn) {
  // The wrapper lets void functions share the map with returning ones. An empty function becomes a
  // method that does nothing, so Invoke finds it and gives no warning.
  DefineReturning(std::move(method), [fn = std::move(fn)](const JavaArgs& a) -> JavaValue {
    if (fn) fn(a);
    return {};
  });
}

JavaValue JavaProxy::Invoke(const std::string& method, const JavaArgs& args) {
  // Running a copy outside the lock lets the method redefine itself or invoke this proxy again.
  JavaMethod fn;
  {
    std::lock_guard lock(mutex_);
    auto it = methods_.find(method);
    if (it != methods_.end()) fn = it->second;
  }
  if (!fn) {
    Log::Warning("Java proxy " + interface_name_ + " has no method " + method);
    return {};
  }
  // Exceptions from a callback stop here. They are logged, and the caller gets the same empty
  // value as for a missing method.
  try {
    return fn(args);
  } catch (const std::exception& e) {
    Log::Exception(e);
  } catch (...) {
    Log::Error("Java proxy " + interface_name_ + "." + method + " failed with an unknown exception");
  }
  return {};
}

// --- JavaClassDef ---

JavaClassDef& JavaClassDef::Static(std::string method, JavaMethod fn) {
  std::lock_guard lock(mutex_);
  methods_[std::move(method)] = std::move(fn);
  // Returns itself so that definitions can be chained.
  return *this;
}

JavaClassDef& JavaClassDef::StaticVoid(std::string method, std::function<void(const JavaArgs&)> fn) {
  return Static(std::move(method), [fn = std::move(fn)](const JavaArgs& a) -> JavaValue {
    if (fn) fn(a);
    return {};
  });
}

JavaClassDef& JavaClassDef::Field(std::string field, JavaValue value) {
  std::lock_guard lock(mutex_);
  fields_[std::move(field)] = std::move(value);
  return *this;
}

std::vector<JavaCall> JavaClassDef::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::vector<JavaCall> JavaClassDef::CallsOf(const std::string& method) const {
  std::lock_guard lock(mutex_);
  std::vector<JavaCall> out;
  for (auto& c : calls_)
    if (c.method == method) out.push_back(c);
  return out;
}

void JavaClassDef::ClearCalls() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

bool JavaClassDef::Has(const std::string& method) const {
  std::lock_guard lock(mutex_);
  return methods_.count(method) != 0;
}

// Unlike JavaProxy::Invoke, this catches nothing: an exception thrown by the method reaches the
// caller.
JavaValue JavaClassDef::Invoke(const std::string& method, JavaArgs args) {
  JavaMethod fn;
  {
    std::lock_guard lock(mutex_);
    // Recorded before the lookup, so calls() also lists methods that are undefined or that throw.
    // args is copied because the method still needs it below.
    calls_.push_back({name_, method, args});
    auto it = methods_.find(method);
    if (it != methods_.end()) fn = it->second;
  }
  // Runs unlocked: a method may call back into the bridge or into a proxy.
  return fn ? fn(args) : JavaValue{};
}

bool JavaClassDef::GetField(const std::string& field, JavaValue& out) const {
  std::lock_guard lock(mutex_);
  auto it = fields_.find(field);
  // out keeps its old value when the field is missing.
  if (it == fields_.end()) return false;
  out = it->second;
  return true;
}

void JavaClassDef::SetField(const std::string& field, JavaValue value) {
  std::lock_guard lock(mutex_);
  fields_[field] = std::move(value);
}

// --- JavaRegistry ---

JavaClassDef& JavaRegistry::Register(const std::string& class_name) {
  auto def = std::make_shared<JavaClassDef>(class_name);
  auto& r = R();
  std::lock_guard lock(r.mutex);
  // Registering a name again puts a fresh definition in place of the old one, with no methods,
  // fields or calls. JavaClass objects built earlier go on using the definition they found.
  r.classes[class_name] = def;
  return *def;
}

void JavaRegistry::Unregister(const std::string& class_name) {
  // Declared before the lock, so it is destroyed after the mutex is released. If this was the last
  // reference, the definition and whatever its functions captured are torn down unlocked and can
  // use the registry.
  std::shared_ptr<JavaClassDef> gone;
  auto& r = R();
  std::lock_guard lock(r.mutex);
  auto it = r.classes.find(class_name);
  if (it != r.classes.end()) {
    gone = it->second;
    r.classes.erase(it);
  }
}

std::shared_ptr<JavaClassDef> JavaRegistry::Find(const std::string& class_name) {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  auto it = r.classes.find(class_name);
  return it == r.classes.end() ? nullptr : it->second;
}

bool JavaRegistry::empty() {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  return r.classes.empty();
}

void JavaRegistry::Reset() {
  // Outlives the lock for the same reason as in Unregister. Clearing warned lets missing classes
  // and members be reported again.
  std::map<std::string, std::shared_ptr<JavaClassDef>> gone;
  auto& r = R();
  std::lock_guard lock(r.mutex);
  gone.swap(r.classes);
  r.warned.clear();
}

// --- JavaClass ---

JavaClass::JavaClass(std::string class_name) : name_(std::move(class_name)), def_(JavaRegistry::Find(name_)) {
  if (!def_ && FirstWarning(name_)) Log::Warning("Java class not found: " + name_);
}

JavaValue JavaClass::CallStaticWith(const std::string& method, JavaArgs args) {
  if (!def_) return {};  // the lookup has already warned
  if (!def_->Has(method)) {
    if (FirstWarning(name_ + "." + method)) Log::Warning("Java method not found: " + name_ + "." + method);
    def_->Invoke(method, std::move(args));  // still recorded
    return {};
  }
  return def_->Invoke(method, std::move(args));
}

bool JavaClass::GetStaticValue(const std::string& field, JavaValue& out) {
  if (!def_) return false;
  if (def_->GetField(field, out)) return true;
  // The key joins with # where methods use a dot, so a method and a field of the same name each
  // get their own warning.
  if (FirstWarning(name_ + "#" + field)) Log::Warning("Java field not found: " + name_ + "." + field);
  return false;
}

void JavaClass::SetStaticValue(const std::string& field, JavaValue value) {
  // Without a definition the write is dropped silently, as the constructor has dealt with the
  // warning.
  if (def_) def_->SetField(field, std::move(value));
}

void JavaClass::WarnType(const std::string& member, const JavaValue& v) const {
  // Not limited by FirstWarning, so each call logs.
  Log::Warning("Java value of " + name_ + "." + member + " has an unexpected type: " + JavaValueToString(v));
}

std::shared_ptr<JavaObject> CurrentActivity() {
  // Quiet on the desktop, where there is no player class at all.
  if (!JavaRegistry::Find(kJavaPlayerClass)) return nullptr;
  // The check above matters because building a JavaClass for an unregistered name would log a
  // warning.
  return JavaClass(kJavaPlayerClass).GetStatic<std::shared_ptr<JavaObject>>("currentActivity");
}

}  // namespace engine
