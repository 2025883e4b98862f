#pragma once
// Local notifications: a notification is described with the Builder and
// handed as JSON text to the maker's Android plug-in, which schedules and
// shows it. Off Android nothing is scheduled and text queries give none.
//
//   NativeNotifications::Builder("Come back!", "The shop opens soon")
//       .DelaySeconds(3600).RepeatDays(1).Build();
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Vexo {

class NativeNotifications {
 public:
  static constexpr const char* defaultBackgroundName = "vexo_style_1";
  static constexpr const char* defaultSmallIconName = "ic_notify_small_gamepad";
  static constexpr const char* defaultStyleName = "vexo_notification_default";
  static constexpr int randomIdMin = 50, randomIdMax = 1499;
  // What the plug-in is handed at most: texts in bytes, times in ms.
  static constexpr size_t maxTitleBytes = 256, maxMessageBytes = 4096, maxIntentBytes = 4096, maxUrlBytes = 2048;
  static constexpr size_t maxNameBytes = 100;
  static constexpr int64_t minRepeatMillis = 60 * 1000;                    // the platform's shortest repeat
  static constexpr int64_t maxRepeatMillis = 366LL * 24 * 60 * 60 * 1000;  // and ours: a year
  static constexpr int64_t maxAheadMillis = 366LL * 24 * 60 * 60 * 1000;   // a target at most a year away

  class Builder {
   public:
    using TimePoint = std::chrono::system_clock::time_point;

    int id = -1;
    std::string title;
    std::string message;
    int64_t targetTime = 0;  // ms since 1970 (UTC)
    int64_t repeatRate = 0;  // ms; 0 shows once
    std::string intentInfo;
    int sound = 1;
    int visibleIcon = 1;
    std::string url;
    std::string backgroundName = defaultBackgroundName;
    std::string smallIconName = defaultSmallIconName;
    std::string styleName = defaultStyleName;
    bool isCustomNotification = false;

    Builder() = default;
    Builder(std::string title, std::string message);  // with a random id
    Builder(int id, std::string title, std::string message, bool custom);

    Builder& DelayMillis(int64_t ms);
    Builder& DelaySeconds(int64_t s);
    Builder& TargetTime(TimePoint when);
    // The next such weekday (0 Sunday ... 6 Saturday) at hours:minutes plus a
    // minute, local time; a moment already past moves on a week.
    Builder& TargetTime(int weekday, int hours, int minutes);
    Builder& RepeatMillis(int64_t ms);
    Builder& RepeatSeconds(int64_t s);
    Builder& RepeatDays(int days);
    Builder& OpenIntent(std::string text);
    Builder& Sound(bool on);
    Builder& VisibleIcon(bool on);
    Builder& OpenUrl(std::string text);
    Builder& StyleType(std::string name);
    Builder& Background(std::string name);
    Builder& SmallIcon(std::string name);

    // The plug-in's record, in the field order above.
    std::string ToJson() const;
    // Empty when the plug-in may be handed this record, else what is wrong,
    // naming the field: texts within their sizes, the link an https address
    // (or http on loopback) with nothing that could break out of it, resource
    // names of lower-case letters, digits and '_', and times within a year.
    std::string Problem() const;
    // Hands the notification to the plug-in; false when it was refused (no
    // time, a Problem(), no plug-in, a failed call). A repeating notification without an
    // id gets one fixed by its texts, so a new build replaces it.
    bool Build();

    static int RandomId();
    static int FixedId(const std::string& key);
  };

  class INativeNotification {
   public:
    virtual ~INativeNotification() = default;
    virtual void CancelById(int id) = 0;
    virtual void CancelAllNotifications() = 0;
    virtual void RestorePausedNotifications() = 0;
    virtual std::optional<std::string> GetLaunchIntent() = 0;
    virtual std::optional<std::string> GetAllNotifications() = 0;
    virtual bool CancelObsoleteNotifications() = 0;
    virtual bool InitNotification(const Builder& builder) = 0;
  };

  static INativeNotification& instance();
  static void CancelById(int id) { instance().CancelById(id); }
  static void CancelAllNotifications() { instance().CancelAllNotifications(); }
  static void RestorePausedNotifications() { instance().RestorePausedNotifications(); }
  static std::optional<std::string> GetLaunchIntent() { return instance().GetLaunchIntent(); }
  static std::optional<std::string> GetAllNotifications() { return instance().GetAllNotifications(); }
  static bool CancelObsoleteNotifications() { return instance().CancelObsoleteNotifications(); }
  // vibrate is not used.
  static bool Notify(const std::string& title, const std::string& message, int64_t delay_ms, int64_t repeat_ms = 0,
                     const std::string& intent_info = {}, bool sound = true, bool vibrate = true,
                     const std::string& url = {}, const std::string& background_name = defaultBackgroundName);
};

// The plug-in "com.vexoplugins.notification.Notification" through the Java bridge.
class AndroidNotification : public NativeNotifications::INativeNotification {
 public:
  static constexpr const char* native_android_class_name = "com.vexoplugins.notification.Notification";
  static constexpr const char* obsoletePref = "ObsoleteNotifications";

  void CancelById(int id) override;
  void CancelAllNotifications() override;
  void RestorePausedNotifications() override;
  std::optional<std::string> GetLaunchIntent() override;
  std::optional<std::string> GetAllNotifications() override;
  bool CancelObsoleteNotifications() override;
  bool InitNotification(const NativeNotifications::Builder& builder) override;
  bool valid_class() const { return valid_class_; }

 private:
  template <class R, class... A>
  std::optional<R> Call(const char* method, A&&... args);
  bool valid_class_ = true;
};

class NotSupportedNotification : public NativeNotifications::INativeNotification {
 public:
  void CancelById(int) override {}
  void CancelAllNotifications() override {}
  void RestorePausedNotifications() override {}
  std::optional<std::string> GetLaunchIntent() override { return std::nullopt; }
  std::optional<std::string> GetAllNotifications() override { return std::nullopt; }
  bool CancelObsoleteNotifications() override { return false; }
  bool InitNotification(const NativeNotifications::Builder&) override { return false; }
};

}  // namespace Vexo
