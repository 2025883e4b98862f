#include "services/store/application_info.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/prefs/prefs.h"
#include "services/store/store_cache.h"
#include "tests/services/store/store_fixture.h"

using namespace Vexo::AppStore;
using store_test::StoreFixture;

// The own record through the cache: read once, checked like a page, written back in field order.
TEST(ApplicationInfo, CacheRoundTripAndChecks) {
  StoreFixture f;
  ApplicationInfo a;
  a.trackName = "Town";
  a.trackId = "42";
  a.bundleId = "com.vexo.town";
  a.artistId = "store/apps/dev?id=77";
  a.set_imageURL(store_test::kImages + "/s.png");
  WriteCacheFile("AppStoreInfo.json", a.ToJson().dump());
  EXPECT_EQ(nlohmann::ordered_json::parse(a.ToJson().dump()).begin().key(), "artworkUrl100");
  InfoPtr got = ApplicationInfo::GetCurrent();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->ToJson(), a.ToJson());
  EXPECT_EQ(ApplicationInfo::GetCurrent(), got);  // kept, not read again

  for (const char* hostile : {R"({"bundleId":"com.x/../../y"})", R"({"trackId":"12; rm"})",
                              R"({"artistId":"store/apps/dev?id=1\"><x"})", "[1,2]", "{broken"}) {
    SCOPED_TRACE(hostile);
    ApplicationInfo::Reset();
    WriteCacheFile("AppStoreInfo.json", hostile);
    f.te.ClearLog();
    EXPECT_FALSE(ApplicationInfo::GetCurrent());  // and the content ships no resource
    EXPECT_TRUE(f.te.HasLogContaining("Read AppStore Info from Cache"));
  }
}

// A member of the wrong type is taken as empty and named, so the "not found"
// that follows has its reason in the log.
TEST(ApplicationInfo, WrongTypedMembersAreNamed) {
  StoreFixture f;
  struct Row {
    const char* record;
    const char* line;  // after the cache file's path
  } rows[] = {
      {R"({"artistId":true,"bundleId":"com.vexo.own"})",
       R"(: "artistId" is boolean, not text or a whole number; taken as empty)"},
      {R"({"trackId":4.5})", R"(: "trackId" is a fraction, not text or a whole number; taken as empty)"},
      {R"({"trackName":{"en":"Town"}})", R"(: "trackName" is object, not text or a whole number; taken as empty)"},
      {R"({"ipadScreenshotUrls":"https://x"})",
       R"(: "ipadScreenshotUrls" is not a list of addresses; what is not text is left out)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.record);
    ApplicationInfo::Reset();
    WriteCacheFile("AppStoreInfo.json", row.record);
    f.te.ClearLog();
    InfoPtr got = ApplicationInfo::GetCurrent();
    ASSERT_TRUE(got);  // the rest of the record stands
    EXPECT_TRUE(f.te.HasLogContaining(ApplicationInfo::CachePath() + row.line));
  }
  // A member that fails its check is named too.
  ApplicationInfo::Reset();
  WriteCacheFile("AppStoreInfo.json", R"({"bundleId":"com.x/../../y"})");
  f.te.ClearLog();
  EXPECT_FALSE(ApplicationInfo::GetCurrent());
  EXPECT_TRUE(f.te.HasLogContaining("members that fail their checks: bundleId"));
}

// A refresh that fails keeps the cached record and its stamp; one that runs collects later callers.
TEST(ApplicationInfo, UpdateCurrent) {
  StoreFixture f;
  ApplicationInfo cached;
  cached.bundleId = engine::Application::identifier();
  cached.trackName = "Cached";
  WriteCacheFile("AppStoreInfo.json", cached.ToJson().dump());

  int calls = 0;
  InfoPtr last;
  auto action = [&](InfoPtr i) {
    ++calls;
    last = i;
  };
  EXPECT_TRUE(ApplicationInfo::UpdateCurrent(action, true));  // the page is missing: 404
  EXPECT_TRUE(ApplicationInfo::UpdateCurrent(action));        // joins the running one
  f.Pump([&] { return calls == 2; });
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(last);
  EXPECT_FALSE(engine::Prefs::HasKey(ApplicationInfo::updateTimeStampPref));
  ASSERT_TRUE(ApplicationInfo::GetCurrent());
  EXPECT_EQ(ApplicationInfo::GetCurrent()->trackName, "Cached");

  store_test::AppPage page;
  f.pages["store/apps/details?id=" + engine::Application::identifier()] = page.Html();
  EXPECT_TRUE(ApplicationInfo::UpdateCurrent(action, true));
  f.Pump([&] { return calls == 3; });
  ASSERT_TRUE(last);
  EXPECT_EQ(last->bundleId, engine::Application::identifier());  // preset, kept
  EXPECT_EQ(ApplicationInfo::GetCurrent(), last);
  EXPECT_TRUE(engine::Prefs::HasKey(ApplicationInfo::updateTimeStampPref));
  std::string text;
  engine::ReadFile(ApplicationInfo::CachePath(), text);
  EXPECT_EQ(text, last->ToJson().dump());
  // Within 2 days the record is given at once, without a request.
  EXPECT_FALSE(ApplicationInfo::UpdateCurrent(action));
  EXPECT_EQ(calls, 4);
}
