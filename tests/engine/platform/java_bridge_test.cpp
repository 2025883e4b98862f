/*
 * Exercises calls to Java classes by name where no Java runtime exists. A double registers its
 * class, a JavaClass handle finds it by that name, and static calls end in C++ handlers. Answers
 * come back as return values, as a JavaException, or through a JavaProxy listener, either before
 * the call returns or from the plug-in's own thread. A double has to be installed before the
 * handle for it is made, and its class is unregistered when the double goes away.
 */
#include "engine/platform/java_bridge.h"

#include <atomic>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/platform/plugin_doubles.h"
#include "platform_fixture.h"

namespace engine::testing {
namespace {

class JavaBridgeTest : public PlatformTest {};

TEST_F(JavaBridgeTest, VibrationDoubleRecordsTheCallsWithTheirTypes) {
  VibrationPluginDouble vibration;
  vibration.Install();
  JavaClass cls(VibrationPluginDouble::kClass);
  ASSERT_TRUE(cls);
  cls.CallStatic("Vibrate", int64_t{20});
  cls.CallStatic("VibratePattern", std::vector<int64_t>{0, 100, 50, 100});
  cls.CallStatic("Stop");
  EXPECT_EQ(vibration.durations(), (std::vector<int64_t>{20}));
  EXPECT_EQ(vibration.patterns(), (std::vector<std::vector<int64_t>>{{0, 100, 50, 100}}));
  EXPECT_EQ(vibration.stops(), 1);
  auto calls = vibration.calls();
  ASSERT_EQ(calls.size(), 3u);
  // Checks the stored type and not just the value, since 20 would look the same after being
  // narrowed to an int.
  EXPECT_TRUE(std::holds_alternative<int64_t>(calls[0].args[0])) << "a 64-bit duration stays 64-bit";
  EXPECT_EQ(calls[2].method, "Stop");
  EXPECT_TRUE(calls[2].args.empty());
}

TEST_F(JavaBridgeTest, MissingClassesAndMembersWarnOnceAndGiveDefaults) {
  EXPECT_TRUE(JavaRegistry::empty()) << "nothing on the desktop";
  // The second round makes a new handle for the same missing class. The count of 1 below therefore
  // shows that the warning is given once per class name and not once per handle.
  for (int i = 0; i < 2; ++i) {
    JavaClass cls("com.vexoplugins.nativevibration.Vibration");
    EXPECT_FALSE(cls.valid());
    cls.CallStatic("Vibrate", int64_t{20});
    EXPECT_EQ(cls.CallStatic<int>("Count"), 0);
    EXPECT_EQ(cls.GetStatic<std::string>("name"), "");
  }
  EXPECT_EQ(CountLog("Warning: Java class not found: com.vexoplugins.nativevibration.Vibration"), 1);
  EXPECT_EQ(CurrentActivity(), nullptr);

  // Register() hands back a reference to the definition, so members added afterwards belong to the
  // registered class.
  auto& def = JavaRegistry::Register("com.example.Values");
  def.Static("Text", [](const JavaArgs&) -> JavaValue { return std::string("text"); });
  def.Static("Long", [](const JavaArgs&) -> JavaValue { return int64_t{5000000000}; });
  def.Field("count", 3);
  JavaClass values("com.example.Values");
  EXPECT_EQ(values.CallStatic<int>("Text"), 0) << "wrong type gives the default";
  EXPECT_TRUE(HasLog("Warning: Java value of com.example.Values.Text has an unexpected type: \"text\""));
  // 5000000000 is above 2147483647, the largest int, so the read gives the default 0 and not a
  // cut-off number. Read as int64_t, the same value comes back whole.
  EXPECT_EQ(values.CallStatic<int>("Long"), 0) << "does not fit";
  EXPECT_EQ(values.CallStatic<int64_t>("Long"), 5000000000);
  EXPECT_EQ(values.CallStatic<std::string>("Nope"), "");
  EXPECT_TRUE(HasLog("Warning: Java method not found: com.example.Values.Nope"));
  EXPECT_EQ(values.GetStatic<int64_t>("count"), 3) << "int widens";
  values.SetStatic("count", 4);
  EXPECT_EQ(values.GetStatic<int>("count"), 4);
}

TEST_F(JavaBridgeTest, FailingPluginThrowsJavaExceptionToTheCaller) {
  VibrationPluginDouble vibration;
  vibration.Install();
  // The failure is tied to one method name, so Stop still works through the same handle.
  vibration.FailCalls("Vibrate");
  JavaClass cls(VibrationPluginDouble::kClass);
  EXPECT_THROW(cls.CallStatic("Vibrate", int64_t{20}), JavaException);
  EXPECT_NO_THROW(cls.CallStatic("Stop"));
  EXPECT_EQ(vibration.CallsOf("Vibrate").size(), 1u) << "failed calls are recorded too";
}

TEST_F(JavaBridgeTest, HandleCachedBeyondTheDoubleDoesNothing) {
  // Declared outside the block but filled inside it, while the double is registered, so that the
  // handle outlives the double.
  std::optional<JavaClass> cached;
  {
    ReviewPluginDouble review;
    review.Install();
    cached.emplace(ReviewPluginDouble::kClass);
  }
  auto proxy = std::make_shared<JavaProxy>(ReviewPluginDouble::kListener);
  // The handle was valid when it was made. The call must now end quietly without reaching the
  // destroyed double, while a fresh lookup by name finds no class.
  EXPECT_NO_THROW(cached->CallStatic("launch", proxy));
  EXPECT_FALSE(JavaClass(ReviewPluginDouble::kClass).valid()) << "unregistered";
}

// A listener the way the framework writes one: named methods, called on the plug-in's thread.
class ReviewListener : public JavaProxy {
 public:
  // The handlers capture this, so the listener must live until the plug-in has answered. The tests
  // hold it in a shared_ptr and call Join() before letting it go.
  ReviewListener() : JavaProxy(ReviewPluginDouble::kListener) {
    Define("onComplete", [this](const JavaArgs&) { Record("onComplete"); });
    Define("onFailed", [this](const JavaArgs&) { Record("onFailed"); });
  }
  // Called on the plug-in's thread, so the lock covers both the text and the thread id. The tests
  // read these fields without the lock, and do so only after Join().
  void Record(const std::string& what) {
    std::lock_guard lock(mutex);
    calls.push_back(what);
    thread = std::this_thread::get_id();
  }
  std::mutex mutex;
  std::vector<std::string> calls;
  std::thread::id thread;
};

TEST_F(JavaBridgeTest, ReviewDoubleAnswersOnThePluginThread) {
  ReviewPluginDouble review;
  review.Install();
  JavaClass bridge(ReviewPluginDouble::kClass);
  struct Case {
    ReviewPluginDouble::Outcome outcome;
    std::string answer;
  };
  for (auto [outcome, answer] : {Case{ReviewPluginDouble::Outcome::Complete, "onComplete"},
                                 Case{ReviewPluginDouble::Outcome::Fail, "onFailed"}}) {
    review.outcome = outcome;
    // A new listener for each outcome starts with an empty list, so exactly one answer is expected
    // in it.
    auto listener = std::make_shared<ReviewListener>();
    bridge.CallStatic("launch", listener);
    // The answer comes from another thread; without this wait the checks below could run before it
    // arrives.
    review.Join();
    EXPECT_EQ(listener->calls, std::vector<std::string>{answer});
    EXPECT_NE(listener->thread, std::this_thread::get_id());
  }

  // Hold keeps the listener without answering until the test calls Answer(), where false leads to
  // onFailed.
  review.outcome = ReviewPluginDouble::Outcome::Hold;
  auto held = std::make_shared<ReviewListener>();
  bridge.CallStatic("launch", held);
  EXPECT_EQ(review.held(), 1u);
  review.Answer(false);
  review.Join();
  EXPECT_EQ(held->calls, std::vector<std::string>{"onFailed"});

  // This proxy defines no methods at all. A callback it does not know is logged and otherwise
  // ignored, so a plug-in may call more methods than a listener handles.
  auto plain = std::make_shared<JavaProxy>("com.example.Listener");
  EXPECT_NO_THROW(plain->Call("onAnything", 1));
  EXPECT_TRUE(HasLog("Warning: Java proxy com.example.Listener has no method onAnything"));
}

TEST_F(JavaBridgeTest, AppUpdateDoubleReportsInsideTheCallOrLater) {
  AppUpdatePluginDouble update;
  update.Install();
  // A plain vector without a lock or a Join(), because this double reports to the listener before
  // the call that triggers it returns.
  std::vector<std::string> seen;
  auto listener = std::make_shared<JavaProxy>(AppUpdatePluginDouble::kListener);
  listener->Define("onSkippedAppUpdate", [&](const JavaArgs&) { seen.push_back("skipped"); });
  listener->Define("onBeginLoadAppUpdate", [&](const JavaArgs& a) {
    seen.push_back("begin " + std::to_string(FromJavaValue<int64_t>(a.at(0))));
  });
  listener->Define("onLoadProgressAppUpdated", [&](const JavaArgs& a) {
    seen.push_back("progress " + std::to_string(FromJavaValue<int64_t>(a.at(0))));
  });
  JavaClass bridge(AppUpdatePluginDouble::kClass);
  bridge.CallStatic("check", listener);
  EXPECT_EQ(seen, std::vector<std::string>{"skipped"}) << "reported during the call itself";

  seen.clear();
  update.outcome = AppUpdatePluginDouble::Outcome::Download;
  // The total goes out with the begin call, followed by one progress call for each entry of
  // progress: 2000, then 500 and 2000.
  update.total_bytes = 2000;
  update.progress = {500, 2000};
  bridge.CallStatic("check", listener);
  EXPECT_EQ(seen, (std::vector<std::string>{"begin 2000", "progress 500", "progress 2000"}));

  seen.clear();
  update.outcome = AppUpdatePluginDouble::Outcome::Hold;
  bridge.CallStatic("check", listener);
  EXPECT_TRUE(seen.empty());
  // The double has kept the listener from the held check, so the report reaches it now, inside
  // this call.
  update.ReportSkipped();
  EXPECT_EQ(seen, std::vector<std::string>{"skipped"});
}

TEST_F(JavaBridgeTest, NotificationDoubleNeedsTheActivityFirst) {
  // Supplies the activity along with the plug-in doubles; without it CurrentActivity() is null, as
  // the test for missing classes shows.
  AndroidPluginDoubles android;
  auto activity = CurrentActivity();
  ASSERT_NE(activity, nullptr);
  EXPECT_EQ(activity->class_name(), "android.app.Activity");
  JavaClass bridge(NotificationPluginDouble::kClass);
  bridge.CallStatic("initNotification", activity, std::string(R"({"id":10020,"title":"Test Title"})"));
  bridge.CallStatic("initNotification", activity, std::string(R"({"id":7})"));
  bridge.CallStatic("cancelNotificationById", activity, 7);
  // Ids 10020 and 7 were scheduled and 7 was cancelled, so one entry is left and begin() is 10020.
  // The same entry is all[0] in the JSON text parsed below.
  ASSERT_EQ(android.notification.scheduled().size(), 1u);
  EXPECT_EQ(android.notification.scheduled().begin()->first, 10020);
  auto all = nlohmann::json::parse(bridge.CallStatic<std::string>("getAllSavedNotificationsString", activity));
  EXPECT_EQ(all[0]["title"], "Test Title");
  android.notification.SetLaunchIntent("intent");
  EXPECT_EQ(bridge.CallStatic<std::string>("getLastIntentContent", activity), "intent");
  EXPECT_THROW(bridge.CallStatic("cancelAllNotification"), JavaException);
  // An activity that is null counts as missing: it throws just like the call above that passes
  // none. The typed empty pointer makes the null an object argument.
  EXPECT_THROW(bridge.CallStatic("cancelAllNotification", std::shared_ptr<JavaObject>()), JavaException);
}

}  // namespace
}  // namespace engine::testing
