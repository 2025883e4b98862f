#include "services/notifications/native_notifications.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/wall_clock.h"
#include "engine/platform/java_bridge.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/startup.h"
#include "services/store/store_text.h"

namespace Vexo {

namespace {
// A static inside the function is created on first use, so callers don't depend on the start-up
// order of globals. Shutdown empties it, and a later instance() call would create a new object.
std::unique_ptr<NativeNotifications::INativeNotification>& Instance() {
  static std::unique_ptr<NativeNotifications::INativeNotification> instance;
  return instance;
}
void ResetNotifications() { Instance().reset(); }
VEXO_ON_SHUTDOWN(ResetNotifications);

int64_t ToMillis(std::chrono::system_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// Sums and products past the range saturate; the checks in Build refuse them.
int64_t Add(int64_t a, int64_t b) {
  int64_t r;
  // An addition can overflow only when both numbers have the same sign, so the sign of b tells
  // which limit was passed.
  return __builtin_add_overflow(a, b, &r) ? (b < 0 ? INT64_MIN : INT64_MAX) : r;
}
int64_t Times1000(int64_t s) {
  int64_t r;
  // A delay above 9223372036854775 seconds doesn't fit in milliseconds and becomes INT64_MAX.
  // Problem then refuses the target time instead of seeing a wrapped, plausible one.
  return __builtin_mul_overflow(s, int64_t{1000}, &r) ? (s < 0 ? INT64_MIN : INT64_MAX) : r;
}

// A value for a log line: at most 60 bytes.
std::string Shown(const std::string& v) { return v.size() > 60 ? v.substr(0, 57) + "..." : v; }

bool IsResourceName(const std::string& s) {
  // The first character must be a letter: "icon_2" passes, while "2icon", "Icon" and an empty name
  // fail.
  if (s.empty() || s.size() > NativeNotifications::maxNameBytes || !(s[0] >= 'a' && s[0] <= 'z')) return false;
  for (char ch : s)
    if (!((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_')) return false;
  return true;
}

// An https address (http on loopback), checked as the store's links are.
bool IsLink(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return false;
  const size_t end = url.find_first_of("/?#", scheme + 3);
  return Vexo::AppStore::IsOnOrigin(url, url.substr(0, end));
}
}  // namespace

// The platform is looked at only when the object is created; later calls return the same one.
NativeNotifications::INativeNotification& NativeNotifications::instance() {
  auto& i = Instance();
  if (!i) {
    if (engine::Application::platform() == engine::RuntimePlatform::Android)
      i = std::make_unique<AndroidNotification>();
    else
      i = std::make_unique<NotSupportedNotification>();
  }
  return *i;
}

// The unnamed bool is accepted but has no effect. The result is that of Build, so false can mean
// refused values or a failed platform call.
bool NativeNotifications::Notify(const std::string& title, const std::string& message, int64_t delay_ms,
                                 int64_t repeat_ms, const std::string& intent_info, bool sound, bool,
                                 const std::string& url, const std::string& background_name) {
  Builder b(title, message);
  // A repeating reminder keeps one id, so asking again replaces it instead of adding one.
  if (repeat_ms != 0) b.id = Builder::FixedId(title + "\n" + message);
  return b.DelayMillis(delay_ms)
      .RepeatMillis(repeat_ms)
      .OpenIntent(intent_info)
      .Sound(sound)
      .OpenUrl(url)
      .Background(background_name)
      .Build();
}

// --- builder ---

using Builder = NativeNotifications::Builder;

Builder::Builder(std::string t, std::string m) : id(RandomId()), title(std::move(t)), message(std::move(m)) {}

Builder::Builder(int i, std::string t, std::string m, bool custom)
    : id(i), title(std::move(t)), message(std::move(m)), isCustomNotification(custom) {}

// The + 1 makes randomIdMax itself a possible result, taking the upper bound of Range as
// exclusive.
int Builder::RandomId() { return engine::Random::Range(randomIdMin, randomIdMax + 1); }

int Builder::FixedId(const std::string& key) {
  uint32_t h = 2166136261u;  // FNV-1a: the same id on every run and device
  for (unsigned char c : key) h = (h ^ c) * 16777619u;
  // The remainder is between 0 and the range size minus 1, so the id stays within randomIdMin and
  // randomIdMax. Two different texts can still map to the same id.
  return randomIdMin + static_cast<int>(h % static_cast<uint32_t>(randomIdMax - randomIdMin + 1));
}

// The clock is read here and not in Build, so the delay counts from this call.
Builder& Builder::DelayMillis(int64_t ms) {
  targetTime = Add(ToMillis(engine::WallClock::Now()), ms);
  return *this;
}

Builder& Builder::TargetTime(TimePoint when) {
  targetTime = ToMillis(when);
  return *this;
}

Builder& Builder::TargetTime(int weekday, int hours, int minutes) {
  using engine::WallClock;
  const TimePoint now = WallClock::Now();
  std::tm day = WallClock::ToLocal(now);
  day.tm_hour = 0;
  day.tm_min = 1;
  day.tm_sec = 0;
  TimePoint t = WallClock::FromLocal(day);
  // The double remainder keeps the step between 0 and 6 days. From Friday (5) to Monday (1), -4 %
  // 7 is -4, plus 7 is 3, so Monday is three days ahead.
  t = WallClock::AddDays(t, ((weekday - day.tm_wday) % 7 + 7) % 7);
  std::tm at = WallClock::ToLocal(t);
  at.tm_hour += hours;
  at.tm_min += minutes;
  t = WallClock::FromLocal(at);
  // If the moment has already passed today, the next one is a week later.
  if (t <= now) t = WallClock::AddDays(t, 7);
  return TargetTime(t);
}

Builder& Builder::RepeatMillis(int64_t ms) {
  repeatRate = ms;
  return *this;
}

// The widening comes before the product: 25 days are 2160000000 ms, more than a 32-bit int holds.
Builder& Builder::RepeatDays(int days) { return RepeatMillis(int64_t{days} * 24 * 60 * 60 * 1000); }
Builder& Builder::DelaySeconds(int64_t s) { return DelayMillis(Times1000(s)); }
Builder& Builder::RepeatSeconds(int64_t s) { return RepeatMillis(Times1000(s)); }

Builder& Builder::OpenIntent(std::string text) {
  intentInfo = std::move(text);
  return *this;
}

Builder& Builder::Sound(bool on) {
  sound = on ? 1 : 0;
  return *this;
}

Builder& Builder::VisibleIcon(bool on) {
  visibleIcon = on ? 1 : 0;
  return *this;
}

Builder& Builder::OpenUrl(std::string text) {
  url = std::move(text);
  return *this;
}

Builder& Builder::StyleType(std::string name) {
  styleName = std::move(name);
  return *this;
}

Builder& Builder::Background(std::string name) {
  backgroundName = std::move(name);
  return *this;
}

Builder& Builder::SmallIcon(std::string name) {
  smallIconName = std::move(name);
  return *this;
}

std::string Builder::ToJson() const {
  nlohmann::ordered_json j;
  j["id"] = id;
  j["title"] = title;
  j["message"] = message;
  j["targetTime"] = targetTime;
  j["repeatRate"] = repeatRate;
  j["intentInfo"] = intentInfo;
  j["sound"] = sound;
  j["visibleIcon"] = visibleIcon;
  j["url"] = url;
  j["backgroundName"] = backgroundName;
  j["smallIconName"] = smallIconName;
  j["styleName"] = styleName;
  j["isCustomNotification"] = isCustomNotification;
  // Bytes that are not valid UTF-8 are replaced instead of making dump() throw, so a damaged title
  // can't stop the call with an exception.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Returns the first problem found, or an empty string when the builder can be used. Text limits
// count bytes, so a non-ASCII letter uses up more than one.
std::string Builder::Problem() const {
  auto size = [](const char* field, const std::string& v, size_t max) {
    return v.size() > max ? std::string("\"") + field + "\" has " + std::to_string(v.size()) + " bytes, more than " +
                                std::to_string(max)
                          : std::string();
  };
  for (std::string why : {size("title", title, maxTitleBytes), size("message", message, maxMessageBytes),
                          size("intentInfo", intentInfo, maxIntentBytes), size("url", url, maxUrlBytes)})
    if (!why.empty()) return why;
  if (!url.empty() && !IsLink(url)) return "\"url\" is not an https address: " + Shown(url);
  for (auto [field, v] : {std::pair<const char*, const std::string*>{"backgroundName", &backgroundName},
                          {"smallIconName", &smallIconName},
                          {"styleName", &styleName}})
    if (!IsResourceName(*v))
      return std::string("\"") + field + "\" is not a resource name (a-z, 0-9, _; at most " +
             std::to_string(maxNameBytes) + "): " + Shown(*v);
  // The clock is read again, so a delay of exactly maxAheadMillis still passes if time has moved
  // on since DelayMillis. The saturated values from Add fall outside these limits.
  const int64_t now = ToMillis(engine::WallClock::Now());
  if (targetTime < 0 || targetTime > Add(now, maxAheadMillis))
    return "\"targetTime\" " + std::to_string(targetTime) + " is not within a year from now";
  // 0 means no repeat; any other value has to lie within the two limits, so negative ones are
  // refused.
  if (repeatRate != 0 && (repeatRate < minRepeatMillis || repeatRate > maxRepeatMillis))
    return "\"repeatRate\" " + std::to_string(repeatRate) + " ms is not 0 or from " + std::to_string(minRepeatMillis) +
           " to " + std::to_string(maxRepeatMillis);
  return {};
}

bool Builder::Build() {
  if (targetTime == 0) {
    engine::Log::Error("NativeNotifications: Unable to build a notification without target time.");
    return false;
  }
  if (std::string why = Problem(); !why.empty()) {
    engine::Log::Error("NativeNotifications: notification " + std::to_string(id) + " refused: " + why);
    return false;
  }
  // An id of -1 asks for one to be chosen here. A repeating notification gets the fixed id, the
  // same one Notify uses for equal text. The id stays in the builder, so building it again reuses
  // it.
  if (id == -1) id = repeatRate != 0 ? FixedId(title + "\n" + message) : RandomId();
  bool ok = NativeNotifications::instance().InitNotification(*this);
  if (engine::Application::is_development_build())
    engine::Log::Info("Build NativeNotification Id: " + std::to_string(id) + "\nMsg: " + title + " | " + message +
                      "\nTime: " + std::to_string(targetTime) + " Repeat: " + std::to_string(repeatRate) +
                      "\nStyle: " + styleName + "\nBackground: " + backgroundName + "\nSmall Icon: " + smallIconName +
                      "\nIcon: " + std::to_string(visibleIcon) + "\nTarget URL: " + url);
  return ok;
}

// --- Android ---

template <class R, class... A>
std::optional<R> AndroidNotification::Call(const char* method, A&&... args) {
  // Once a lookup or call has failed, this object answers nullopt without trying the plug-in
  // again, so the error is logged once and not at every call.
  if (!valid_class_) return std::nullopt;
  engine::JavaClass plugin(native_android_class_name);
  if (!plugin) {
    engine::Log::Info(std::string("NativeNotifications: no plug-in ") + native_android_class_name);
    valid_class_ = false;
    return std::nullopt;
  }
  try {
    // std::monostate stands for a Java method without a result. Returning R{} gives callers a
    // filled optional, which lets them tell success from the empty one of a failure.
    if constexpr (std::is_same_v<R, std::monostate>) {
      plugin.CallStatic(method, engine::CurrentActivity(), std::forward<A>(args)...);
      return R{};
    } else {
      return plugin.CallStatic<R>(method, engine::CurrentActivity(), std::forward<A>(args)...);
    }
  } catch (const std::exception& e) {
    // The 1 counts the activity, which is passed ahead of the caller's arguments.
    engine::Log::Error(std::string("NativeNotifications: Exeption in method ") + method + " with " +
                       std::to_string(1 + sizeof...(A)) + " args\n" + e.what());
    valid_class_ = false;
    return std::nullopt;
  }
}

// The result is dropped in these three calls, so a failure shows only in the log.
void AndroidNotification::CancelById(int id) { Call<std::monostate>("cancelNotificationById", id); }
void AndroidNotification::CancelAllNotifications() { Call<std::monostate>("cancelAllNotification"); }
void AndroidNotification::RestorePausedNotifications() { Call<std::monostate>("restoreNotifications"); }
std::optional<std::string> AndroidNotification::GetLaunchIntent() { return Call<std::string>("getLastIntentContent"); }
std::optional<std::string> AndroidNotification::GetAllNotifications() {
  return Call<std::string>("getAllSavedNotificationsString");
}
bool AndroidNotification::CancelObsoleteNotifications() {
  return Call<std::monostate>("cancelObsoleteNotifications").has_value();
}

bool AndroidNotification::InitNotification(const NativeNotifications::Builder& builder) {
  // Once per installation, and marked only when the plug-in took the call.
  if (engine::Prefs::GetInt(obsoletePref, 0) != 1 && CancelObsoleteNotifications()) {
    engine::Prefs::SetInt(obsoletePref, 1);
    engine::Prefs::Save();
  }
  // True means that the plug-in call returned without an exception, not that the notification has
  // been shown.
  return Call<std::monostate>("initNotification", builder.ToJson()).has_value();
}

}  // namespace Vexo
