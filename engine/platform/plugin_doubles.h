#pragma once
// Test doubles of the maker's Android plug-ins and of the engine's Java player
// class, registered into the Java bridge. On the desktop none is registered,
// so the plug-ins are simply not available; tests install the ones they need:
//
//   AndroidPluginDoubles android;          // all of them, removed again on destruction
//   android.review.outcome = ReviewPluginDouble::Outcome::Fail;
//   ... EXPECT_EQ(android.vibration.durations(), (std::vector<int64_t>{20}));
//
// Every call is recorded by the bridge (calls(), CallsOf()). FailCalls makes a
// method throw JavaException, as a broken plug-in would. Callbacks into proxies
// run on a plug-in thread of the double when `on_thread` is set (joined by
// Join() and on destruction), else inside the call.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/java_bridge.h"

namespace engine {

class JavaClassDouble {
 public:
  explicit JavaClassDouble(std::string class_name);
  virtual ~JavaClassDouble();
  JavaClassDouble(const JavaClassDouble&) = delete;
  JavaClassDouble& operator=(const JavaClassDouble&) = delete;

  const std::string& class_name() const { return class_name_; }
  void Install();    // (re)registers the class
  void Uninstall();  // removes it from the bridge
  std::vector<JavaCall> calls() const;
  std::vector<JavaCall> CallsOf(const std::string& method) const;
  void ClearCalls();
  // From now on `method` ("" for every method) throws JavaException(message).
  void FailCalls(const std::string& method, const std::string& message = "java.lang.RuntimeException: plug-in failure");
  void StopFailing();
  void Join();  // waits for the plug-in threads started so far

 protected:
  virtual void Define(JavaClassDef& def) = 0;
  // Wraps a method with the failure switch.
  JavaMethod Method(const std::string& name, JavaMethod fn);
  JavaMethod VoidMethod(const std::string& name, std::function<void(const JavaArgs&)> fn);
  void RunOnPluginThread(bool on_thread, std::function<void()> work);

 private:
  struct Failures {
    std::mutex mutex;
    std::map<std::string, std::string> methods;  // "" = all
    bool alive = true;                           // false once the double is gone: its methods do nothing
  };
  std::string class_name_;
  std::shared_ptr<JavaClassDef> def_;
  std::shared_ptr<Failures> failures_ = std::make_shared<Failures>();
  std::mutex threads_mutex_;
  std::vector<std::thread> threads_;
};

// "com.vexoplugins.nativevibration.Vibration": Vibrate(int64), VibratePattern(int64[]), Stop().
class VibrationPluginDouble : public JavaClassDouble {
 public:
  static constexpr const char* kClass = "com.vexoplugins.nativevibration.Vibration";
  VibrationPluginDouble() : JavaClassDouble(kClass) {}
  std::vector<int64_t> durations() const;              // arguments of Vibrate
  std::vector<std::vector<int64_t>> patterns() const;  // arguments of VibratePattern
  int stops() const;

 protected:
  void Define(JavaClassDef& def) override;
};

// "com.vexoplugins.review.AppReviewBridge": launch(AppReviewListener proxy).
class ReviewPluginDouble : public JavaClassDouble {
 public:
  static constexpr const char* kClass = "com.vexoplugins.review.AppReviewBridge";
  static constexpr const char* kListener = "com.vexoplugins.review.AppReviewListener";
  enum class Outcome { Complete, Fail, Hold };
  ReviewPluginDouble() : JavaClassDouble(kClass) {}

  Outcome outcome = Outcome::Complete;  // read at each launch
  bool on_thread = true;
  // Answers the launches held so far (Outcome::Hold) with onComplete or onFailed.
  void Answer(bool complete);
  size_t held() const;

 protected:
  void Define(JavaClassDef& def) override;

 private:
  struct State {
    std::mutex mutex;
    std::vector<std::shared_ptr<JavaProxy>> held;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// "com.vexoplugins.appupdate.AppUpdateBridge": check(AppUpdateListener proxy).
class AppUpdatePluginDouble : public JavaClassDouble {
 public:
  static constexpr const char* kClass = "com.vexoplugins.appupdate.AppUpdateBridge";
  static constexpr const char* kListener = "com.vexoplugins.appupdate.AppUpdateListener";
  enum class Outcome {
    Skip,      // onSkippedAppUpdate
    Download,  // onBeginLoadAppUpdate(total), then onLoadProgressAppUpdated for each step; no end report
    Hold       // nothing; the test reports through the methods below
  };
  AppUpdatePluginDouble() : JavaClassDouble(kClass) {}

  Outcome outcome = Outcome::Skip;
  bool on_thread = false;  // false: the report comes inside the call itself
  int64_t total_bytes = 1000;
  std::vector<int64_t> progress = {250, 500, 1000};

  // Reports to the listener of the last check, on the calling thread.
  void ReportSkipped();
  void ReportBegin(int64_t total);
  void ReportProgress(int64_t loaded);
  std::shared_ptr<JavaProxy> listener() const;

 protected:
  void Define(JavaClassDef& def) override;

 private:
  struct State {
    mutable std::mutex mutex;
    std::shared_ptr<JavaProxy> listener;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// "com.vexoplugins.notification.Notification": every method takes the current
// activity first (a call without it throws, as the plug-in would fail).
class NotificationPluginDouble : public JavaClassDouble {
 public:
  static constexpr const char* kClass = "com.vexoplugins.notification.Notification";
  NotificationPluginDouble() : JavaClassDouble(kClass) {}

  // JSON texts given to initNotification and not cancelled, by their "id".
  std::map<int, std::string> scheduled() const;
  void SetLaunchIntent(std::string text);

 protected:
  void Define(JavaClassDef& def) override;

 private:
  struct State {
    mutable std::mutex mutex;
    std::map<int, std::string> scheduled;
    std::string launch_intent;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// The engine's Java player class with its "currentActivity".
class PlayerClassDouble : public JavaClassDouble {
 public:
  PlayerClassDouble() : JavaClassDouble(kJavaPlayerClass) {}
  std::shared_ptr<JavaObject> activity = std::make_shared<JavaObject>("android.app.Activity");

 protected:
  void Define(JavaClassDef& def) override;
};

// All of the above, installed on construction.
struct AndroidPluginDoubles {
  AndroidPluginDoubles();
  PlayerClassDouble player;
  VibrationPluginDouble vibration;
  ReviewPluginDouble review;
  AppUpdatePluginDouble app_update;
  NotificationPluginDouble notification;
  void Join();
};

}  // namespace engine
