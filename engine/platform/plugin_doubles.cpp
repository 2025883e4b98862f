/*
 * Builds fake Java classes out of C++ lambdas and registers them in the Java bridge. Install
 * obtains a class definition and has the derived Define fill it; each method goes through Method,
 * which checks a failure switch before the body runs. Data the lambdas need after registration,
 * such as held listeners or scheduled texts, sits in shared state blocks with their own mutexes.
 * Listener callbacks go through RunOnPluginThread, either inline or on a thread that Join
 * collects. Query methods read back the bridge's call record or the shared state.
 */
#include "engine/platform/plugin_doubles.h"

#include <nlohmann/json.hpp>

namespace engine {

// --- base ---

JavaClassDouble::JavaClassDouble(std::string class_name) : class_name_(std::move(class_name)) {}

// Plug-in threads are finished first, then the alive flag goes down, then the class leaves the
// bridge. The flag lives in the shared Failures block, which the method wrappers also own, so they
// can still read it once this object is gone.
JavaClassDouble::~JavaClassDouble() {
  Join();
  {
    std::lock_guard lock(failures_->mutex);
    failures_->alive = false;
  }
  Uninstall();
}

// Calls the pure virtual Define, so it must run on a fully constructed double and not from the
// base constructor. The definition found here is kept in def_ to recognise this registration later
// and to read its recorded calls.
void JavaClassDouble::Install() {
  JavaClassDef& def = JavaRegistry::Register(class_name_);
  def_ = JavaRegistry::Find(class_name_);
  Define(def);
}

// def_ stays set afterwards, so calls() and CallsOf() still answer from the old definition.
void JavaClassDouble::Uninstall() {
  // Only our own registration: another double may have replaced it.
  if (def_ && JavaRegistry::Find(class_name_) == def_) JavaRegistry::Unregister(class_name_);
}

// A double that was never installed has no definition and reports an empty list.
std::vector<JavaCall> JavaClassDouble::calls() const { return def_ ? def_->calls() : std::vector<JavaCall>{}; }

std::vector<JavaCall> JavaClassDouble::CallsOf(const std::string& method) const {
  return def_ ? def_->CallsOf(method) : std::vector<JavaCall>{};
}

void JavaClassDouble::ClearCalls() {
  if (def_) def_->ClearCalls();
}

// Takes effect on the next call without a new Install, since the wrapper looks the entry up each
// time. An empty message does not make the method throw, because the wrapper reads it as no
// failure.
void JavaClassDouble::FailCalls(const std::string& method, const std::string& message) {
  std::lock_guard lock(failures_->mutex);
  failures_->methods[method] = message;
}

void JavaClassDouble::StopFailing() {
  std::lock_guard lock(failures_->mutex);
  failures_->methods.clear();
}

JavaMethod JavaClassDouble::Method(const std::string& name, JavaMethod fn) {
  // A bridge handle cached by the framework may outlive the double: after its
  // end the method answers nothing instead of reaching into a dead object.
  return [failures = failures_, name, fn = std::move(fn)](const JavaArgs& args) -> JavaValue {
    // The message is copied out under the lock, and the throw or the body comes after the release,
    // so a body may itself use FailCalls or StopFailing without deadlock. An entry for the
    // method's own name wins over the one for all methods.
    std::string message;
    {
      std::lock_guard lock(failures->mutex);
      if (!failures->alive) return {};
      auto it = failures->methods.find(name);
      if (it == failures->methods.end()) it = failures->methods.find("");
      if (it != failures->methods.end()) message = it->second;
    }
    if (!message.empty()) throw JavaException(message);
    return fn ? fn(args) : JavaValue{};
  };
}

// A null fn is allowed: the method then does nothing except obey the failure switch.
JavaMethod JavaClassDouble::VoidMethod(const std::string& name, std::function<void(const JavaArgs&)> fn) {
  return Method(name, [fn = std::move(fn)](const JavaArgs& a) -> JavaValue {
    if (fn) fn(a);
    return {};
  });
}

// Inline work finishes before this returns, so its exceptions reach the caller. Threaded work may
// still be running on return; call Join before checking its effects.
void JavaClassDouble::RunOnPluginThread(bool on_thread, std::function<void()> work) {
  if (!on_thread) {
    work();
    return;
  }
  std::lock_guard lock(threads_mutex_);
  threads_.emplace_back(std::move(work));
}

void JavaClassDouble::Join() {
  // The list is swapped out so that joining happens without the lock; work still running may need
  // it to start another thread. A thread added after the swap is left for the next Join.
  std::vector<std::thread> joining;
  {
    std::lock_guard lock(threads_mutex_);
    joining.swap(threads_);
  }
  // Join may be reached from a plug-in thread itself, for example inside a listener callback. A
  // thread cannot join itself, so that one is detached, as destroying a joinable std::thread would
  // end the program.
  for (auto& t : joining)
    if (t.joinable() && t.get_id() != std::this_thread::get_id())
      t.join();
    else if (t.joinable())
      t.detach();
}

namespace {
// Gives null for a missing argument as well as for one of another type, so callers need a single
// check.
std::shared_ptr<JavaProxy> ProxyArg(const JavaArgs& args, size_t i) {
  if (i >= args.size()) return nullptr;
  auto p = std::get_if<std::shared_ptr<JavaProxy>>(&args[i]);
  return p ? *p : nullptr;
}

// Accepts only a first argument that holds a non-null Java object; its class is not checked.
void RequireActivity(const JavaArgs& args) {
  if (args.empty() || !std::holds_alternative<std::shared_ptr<JavaObject>>(args[0]) ||
      !std::get<std::shared_ptr<JavaObject>>(args[0]))
    throw JavaException("java.lang.NullPointerException: the current activity is missing");
}
}  // namespace

// --- vibration ---

void VibrationPluginDouble::Define(JavaClassDef& def) {
  // These methods need no body: the accessors below take their answers from the calls the bridge
  // records.
  def.Static("Vibrate", VoidMethod("Vibrate", nullptr));
  def.Static("VibratePattern", VoidMethod("VibratePattern", nullptr));
  def.Static("Stop", VoidMethod("Stop", nullptr));
}

// Lists the durations in recorded order, so Vibrate(20) and then Vibrate(50) give {20, 50}.
// ClearCalls empties this list too, and a call without arguments is skipped.
std::vector<int64_t> VibrationPluginDouble::durations() const {
  std::vector<int64_t> out;
  for (auto& c : CallsOf("Vibrate"))
    if (!c.args.empty()) out.push_back(FromJavaValue<int64_t>(c.args[0]));
  return out;
}

std::vector<std::vector<int64_t>> VibrationPluginDouble::patterns() const {
  std::vector<std::vector<int64_t>> out;
  for (auto& c : CallsOf("VibratePattern"))
    if (!c.args.empty()) out.push_back(FromJavaValue<std::vector<int64_t>>(c.args[0]));
  return out;
}

int VibrationPluginDouble::stops() const { return static_cast<int>(CallsOf("Stop").size()); }

// --- review ---

void ReviewPluginDouble::Define(JavaClassDef& def) {
  // The outcome and on_thread are read through this at each launch, so a test can change them
  // between launches without reinstalling.
  def.Static("launch", VoidMethod("launch", [this, state = state_](const JavaArgs& args) {
               auto proxy = ProxyArg(args, 0);
               if (!proxy) throw JavaException("java.lang.IllegalArgumentException: no listener");
               Outcome o = outcome;
               if (o == Outcome::Hold) {
                 std::lock_guard lock(state->mutex);
                 state->held.push_back(proxy);
                 return;
               }
               const char* method = o == Outcome::Complete ? "onComplete" : "onFailed";
               // The lambda owns a reference to the proxy, which keeps the listener alive until
               // the callback has run.
               RunOnPluginThread(on_thread, [proxy, method] { proxy->Invoke(method, {}); });
             }));
}

// Takes the whole held list out under the lock, so each launch is answered once and a listener
// that launches again from its callback does not deadlock. With two launches held, Answer(true)
// sends onComplete twice and held() drops to 0.
void ReviewPluginDouble::Answer(bool complete) {
  std::vector<std::shared_ptr<JavaProxy>> answer;
  {
    std::lock_guard lock(state_->mutex);
    answer.swap(state_->held);
  }
  const char* method = complete ? "onComplete" : "onFailed";
  for (auto& p : answer) RunOnPluginThread(on_thread, [p, method] { p->Invoke(method, {}); });
}

size_t ReviewPluginDouble::held() const {
  std::lock_guard lock(state_->mutex);
  return state_->held.size();
}

// --- app update ---

void AppUpdatePluginDouble::Define(JavaClassDef& def) {
  def.Static("check", VoidMethod("check", [this, state = state_](const JavaArgs& args) {
               auto proxy = ProxyArg(args, 0);
               if (!proxy) throw JavaException("java.lang.IllegalArgumentException: no listener");
               {
                 std::lock_guard lock(state->mutex);
                 // Stored before the outcome is looked at, so the Report methods can reach the
                 // listener under every outcome. A later check replaces it.
                 state->listener = proxy;
               }
               Outcome o = outcome;
               if (o == Outcome::Hold) return;
               // The settings are copied before any thread starts, so a test may change them while
               // reports are running. With the default numbers, Download reports a begin of 1000,
               // then progress of 250, 500 and 1000.
               int64_t total = total_bytes;
               std::vector<int64_t> steps = progress;
               RunOnPluginThread(on_thread, [proxy, o, total, steps] {
                 if (o == Outcome::Skip) {
                   proxy->Invoke("onSkippedAppUpdate", {});
                   return;
                 }
                 proxy->Invoke("onBeginLoadAppUpdate", {JavaValue(total)});
                 for (int64_t loaded : steps) proxy->Invoke("onLoadProgressAppUpdated", {JavaValue(loaded)});
               });
             }));
}

// Returns its own reference and releases the lock, so the Report methods invoke the listener
// unlocked and its callback may call check again. Before the first check it is null and they do
// nothing.
std::shared_ptr<JavaProxy> AppUpdatePluginDouble::listener() const {
  std::lock_guard lock(state_->mutex);
  return state_->listener;
}

void AppUpdatePluginDouble::ReportSkipped() {
  if (auto p = listener()) p->Invoke("onSkippedAppUpdate", {});
}

void AppUpdatePluginDouble::ReportBegin(int64_t total) {
  if (auto p = listener()) p->Invoke("onBeginLoadAppUpdate", {JavaValue(total)});
}

void AppUpdatePluginDouble::ReportProgress(int64_t loaded) {
  if (auto p = listener()) p->Invoke("onLoadProgressAppUpdated", {JavaValue(loaded)});
}

// --- notifications ---

void NotificationPluginDouble::Define(JavaClassDef& def) {
  // The lambdas capture the shared state and not this, so they do not depend on the double's own
  // members.
  auto state = state_;
  def.Static("initNotification", VoidMethod("initNotification", [state](const JavaArgs& args) {
               RequireActivity(args);
               std::string json = args.size() > 1 ? FromJavaValue<std::string>(args[1]) : std::string();
               // Parsing runs with exceptions off: broken text gives a discarded value, which is
               // not an object, so the id stays -1.
               auto j = nlohmann::json::parse(json, nullptr, false);
               int id = -1;
               if (j.is_object() && j.contains("id") && j["id"].is_number_integer()) id = j["id"].get<int>();
               std::lock_guard lock(state->mutex);
               // A text with the id 7 replaces an earlier one with the id 7. Texts without an
               // integer id share the slot -1, where the last one wins.
               state->scheduled[id] = json;
             }));
  def.Static("cancelNotificationById", VoidMethod("cancelNotificationById", [state](const JavaArgs& args) {
               RequireActivity(args);
               // A missing id falls back to the same -1 slot; erasing an id that is not scheduled
               // changes nothing.
               int id = args.size() > 1 ? FromJavaValue<int>(args[1]) : -1;
               std::lock_guard lock(state->mutex);
               state->scheduled.erase(id);
             }));
  def.Static("cancelAllNotification", VoidMethod("cancelAllNotification", [state](const JavaArgs& args) {
               RequireActivity(args);
               std::lock_guard lock(state->mutex);
               state->scheduled.clear();
             }));
  // These two only check for the activity and leave the scheduled texts as they are.
  def.Static("restoreNotifications", VoidMethod("restoreNotifications", RequireActivity));
  def.Static("cancelObsoleteNotifications", VoidMethod("cancelObsoleteNotifications", RequireActivity));
  def.Static("getLastIntentContent", Method("getLastIntentContent", [state](const JavaArgs& args) -> JavaValue {
               RequireActivity(args);
               std::lock_guard lock(state->mutex);
               // Reading does not clear the intent; it stays until SetLaunchIntent replaces it.
               return state->launch_intent;
             }));
  def.Static("getAllSavedNotificationsString",
             Method("getAllSavedNotificationsString", [state](const JavaArgs& args) -> JavaValue {
               RequireActivity(args);
               std::lock_guard lock(state->mutex);
               // The array follows the map's id order. Text that does not parse goes in as a JSON
               // string, so oops under -1 and {"id":1} under 1 give ["oops",{"id":1}].
               nlohmann::json all = nlohmann::json::array();
               for (auto& [id, text] : state->scheduled) {
                 auto j = nlohmann::json::parse(text, nullptr, false);
                 all.push_back(j.is_discarded() ? nlohmann::json(text) : j);
               }
               // The replace handler substitutes invalid UTF-8, where the default handler would
               // throw out of dump.
               return all.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
             }));
}

std::map<int, std::string> NotificationPluginDouble::scheduled() const {
  std::lock_guard lock(state_->mutex);
  return state_->scheduled;
}

void NotificationPluginDouble::SetLaunchIntent(std::string text) {
  std::lock_guard lock(state_->mutex);
  state_->launch_intent = std::move(text);
}

// --- player ---

void PlayerClassDouble::Define(JavaClassDef& def) { def.Field("currentActivity", activity); }

// Installing in the body means that every member, including the player's activity, is constructed
// before its Define reads it.
AndroidPluginDoubles::AndroidPluginDoubles() {
  player.Install();
  vibration.Install();
  review.Install();
  app_update.Install();
  notification.Install();
}

// Only these two doubles start plug-in threads.
void AndroidPluginDoubles::Join() {
  review.Join();
  app_update.Join();
}

}  // namespace engine
