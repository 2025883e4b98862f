#include "services/review/in_app_review.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/plugin_doubles.h"
#include "engine/platform/url_opener.h"
#include "framework/scene_management/scene_loader_base.h"
#include "framework/ui/service_panels.h"
#include "services/review/in_app_update.h"
#include "tests/support/test_engine.h"

using engine::testing::TestEngine;
using engine::testing::TestEngineOptions;
using Vexo::Services::InAppReview;
using Vexo::Services::InAppUpdateAndroid;
using Vexo::Services::InAppUpdateLoadable;

namespace {
TestEngineOptions On(const char* platform) {
  TestEngineOptions o;
  o.platform = platform;
  return o;
}
}  // namespace

// Every way the flow can end: the action runs exactly once, the store page opens
// only when the sheet could not be shown, and no wait panel is left behind.
TEST(InAppReviewTest, OutcomesOverThePlugin) {
  enum class Plugin { Complete, Fail, Throws, Missing, Desktop };
  struct Case {
    const char* name;
    Plugin plugin;
    bool store_page;
    bool at_once;  // answered inside Launch, before any frame
  };
  const Case cases[] = {
      {"sheet shown", Plugin::Complete, false, false},
      {"sheet failed", Plugin::Fail, true, false},
      {"plug-in throws", Plugin::Throws, true, false},
      {"no plug-in class", Plugin::Missing, true, true},
      {"desktop (no store link there)", Plugin::Desktop, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestEngine te(On(c.plugin == Plugin::Desktop ? "linux" : "android"));
    engine::AndroidPluginDoubles android;
    if (c.plugin == Plugin::Fail) android.review.outcome = engine::ReviewPluginDouble::Outcome::Fail;
    if (c.plugin == Plugin::Throws) android.review.FailCalls("launch");
    if (c.plugin == Plugin::Missing) android.review.Uninstall();
    int runs = 0;
    InAppReview::Launch([&] { ++runs; });
    EXPECT_EQ(runs, c.at_once ? 1 : 0);
    android.Join();
    te.Step(3);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(te.opened_urls().entries().size(), c.store_page ? 1u : 0u);
    te.Step(40);  // the panel's closing takes half a second
    EXPECT_EQ(Vexo::WarningPanel::open_count(), 0);
  }
}

// The panel waits while the plug-in holds its answer, and a second answer changes nothing.
TEST(InAppReviewTest, HeldAnswerIsWaitedForAndCountsOnce) {
  TestEngine te(On("android"));
  engine::AndroidPluginDoubles android;
  android.review.outcome = engine::ReviewPluginDouble::Outcome::Hold;
  int runs = 0;
  InAppReview::Launch([&] { ++runs; });
  te.Step(30);
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(Vexo::WarningPanel::IsShown());
  ASSERT_EQ(android.review.held(), 1u);
  auto listener = android.review.CallsOf("launch")[0].args[0];
  android.review.Answer(false);  // the sheet failed
  android.Join();
  std::get<std::shared_ptr<engine::JavaProxy>>(listener)->Invoke("onComplete", {});
  te.Step(3);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(te.opened_urls().entries().size(), 1u);
}

namespace {
// Runs the loadable's check as the transition would, for up to `frames` steps.
int StepsUntilDone(TestEngine& te, InAppUpdateLoadable& l, int frames) {
  auto e = l.GetEnumerator();
  for (int i = 1; i <= frames; ++i) {
    if (!e->MoveNext()) return i;
    te.Step();
  }
  return -1;
}
}  // namespace

TEST(InAppUpdateTest, CheckEndsOrWaitsByThePluginsAnswer) {
  using Outcome = engine::AppUpdatePluginDouble::Outcome;
  TestEngine te(On("android"));
  engine::AndroidPluginDoubles android;
  {
    SCOPED_TRACE("skipped during the call: done in the first step");
    android.app_update.outcome = Outcome::Skip;
    auto l = std::make_shared<InAppUpdateLoadable>(std::make_shared<InAppUpdateAndroid>());
    EXPECT_EQ(StepsUntilDone(te, *l, 10), 1);
  }
  {
    SCOPED_TRACE("plug-in class missing: done at once, logged");
    android.app_update.Uninstall();
    auto l = std::make_shared<InAppUpdateLoadable>(std::make_shared<InAppUpdateAndroid>());
    EXPECT_EQ(StepsUntilDone(te, *l, 10), 1);
    EXPECT_TRUE(te.HasLogContaining("Check app version"));
    android.app_update.Install();
  }
  {
    SCOPED_TRACE("plug-in throws: done at once");
    android.app_update.FailCalls("check");
    auto l = std::make_shared<InAppUpdateLoadable>(std::make_shared<InAppUpdateAndroid>());
    EXPECT_EQ(StepsUntilDone(te, *l, 10), 1);
    android.app_update.StopFailing();
  }
  {
    SCOPED_TRACE("held: waits frame by frame until skipped");
    android.app_update.outcome = Outcome::Hold;
    auto l = std::make_shared<InAppUpdateLoadable>(std::make_shared<InAppUpdateAndroid>());
    auto e = l->GetEnumerator();
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(e->MoveNext());
    android.app_update.ReportSkipped();
    EXPECT_FALSE(e->MoveNext());
  }
}

// Progress as the plug-in reports it from its own thread; the end of the
// download ends the wait, and an unknown size shows no progress.
TEST(InAppUpdateTest, DownloadProgress) {
  TestEngine te(On("android"));
  engine::AndroidPluginDoubles android;
  android.app_update.outcome = engine::AppUpdatePluginDouble::Outcome::Hold;
  auto l = std::make_shared<InAppUpdateLoadable>(std::make_shared<InAppUpdateAndroid>());
  auto e = l->GetEnumerator();
  ASSERT_TRUE(e->MoveNext());
  EXPECT_EQ(l->GetProgressBytesString(), "...");

  android.app_update.ReportProgress(10);  // before the size is known
  EXPECT_EQ(l->progress(), 0.0f);
  EXPECT_TRUE(e->MoveNext());

  std::thread plugin([&] {
    android.app_update.ReportBegin(2048);
    android.app_update.ReportProgress(512);
  });
  plugin.join();
  EXPECT_FLOAT_EQ(l->progress(), 0.25f);
  EXPECT_EQ(l->GetProgressBytesString(), Vexo::LoadableObject::BytesToString(512, 2048));
  EXPECT_TRUE(e->MoveNext());

  android.app_update.ReportProgress(2048);
  EXPECT_FALSE(e->MoveNext());
  EXPECT_TRUE(l->isDone());
}

// Only a device run queues the check behind the first transition.
TEST(InAppUpdateTest, InitQueuesTheCheckOnAndroidOnly) {
  for (const char* platform : {"linux", "android"}) {
    SCOPED_TRACE(platform);
    TestEngine te(On(platform));
    Vexo::SceneManagement::SceneLoaderBase::loaddable_list().clear();
    Vexo::Services::InAppUpdate::Init();
    EXPECT_EQ(Vexo::SceneManagement::SceneLoaderBase::FindLoadable<InAppUpdateLoadable>() != nullptr,
              std::string(platform) == "android");
    Vexo::SceneManagement::SceneLoaderBase::loaddable_list().clear();
  }
}
