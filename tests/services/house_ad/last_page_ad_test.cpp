#include "services/house_ad/last_page_ad.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/assets/resources.h"
#include "engine/core/wall_clock.h"
#include "engine/net/network.h"
#include "engine/platform/ads_sdk.h"
#include "engine/prefs/prefs.h"
#include "framework/core/utils.h"
#include "services/store/store_cache.h"
#include "services/store/store_text.h"
#include "tests/services/store/store_fixture.h"

using Vexo::ADS::LastPageAd;
using namespace Vexo::AppStore;
using store_test::AppPage;
using store_test::StoreFixture;

namespace {

// A device run with its own store record, a publisher account and its top app on the loopback store.
struct HouseAd : StoreFixture {
  explicit HouseAd(const std::string& platform = "android") : StoreFixture(platform) {
    manager = engine::AdsSdk::PresetBuilder().Initialize();
    const bool android = platform == "android";
    WriteCacheFile("AppStoreInfo.json", android ? R"({"artistId":"store/apps/dev?id=77","bundleId":"com.vexo.own"})"
                                                : R"({"artistId":"987","trackId":"555","bundleId":"com.vexo.own"})");
    pages["store/apps/dev?id=77"] = "<a href=\"/store/apps/details?id=com.vexo.town\">";
    AppPage page;
    page.description = std::string(101, 'x');
    pages["store/apps/details?id=com.vexo.town"] = page.Html();
    pages["us/developer/id987"] = Host() + "/us/app/town/id42?&quot;targetId&quot;:&quot;42&quot;";
  }
  const engine::LastPageAdContent& content() const { return manager->last_page_ad_content(); }
  // Init, then the network until nothing is left to do.
  void Init() {
    LastPageAd::Init();
    Pump([] { return engine::Http::active_count() == 0; });
    engine::Http::Update();
  }
  std::string Cache() const {
    std::string text;
    engine::ReadFile(CacheFilePath(LastPageAd::cacheFileName), text);
    return text;
  }
  std::shared_ptr<engine::MediationManager> manager;
};

void SetStamp(std::chrono::hours from_now) {
  auto t =
      std::chrono::duration_cast<std::chrono::milliseconds>((engine::WallClock::Now() + from_now).time_since_epoch());
  engine::Prefs::SetString(LastPageAd::updateTimePref, std::to_string(Vexo::Utils::EncodeStamp(t.count())));
}

}  // namespace

TEST(LastPageAd, RefreshesFromTheStoreThenStartsFromTheCache) {
  HouseAd f;
  f.Init();
  const std::string destination =
      f.Host() +
      "/store/apps/details?id=com.vexo.town&referrer=utm_source%3DVexoTargetAd%26utm_medium%"
      "3Dvexo_lastpage%26utm_campaign%3D" +
      PercentEncode(engine::Application::identifier());
  EXPECT_EQ(f.content().destination_url, destination);
  EXPECT_EQ(f.content().headline, "Tom & Jerry's Farm");
  EXPECT_EQ(f.content().ad_text, std::string(95, 'x') + "...");
  EXPECT_EQ(f.content().icon_url, store_test::kImages + "/icon=w240");
  EXPECT_EQ(f.Cache(), LastPageAd::ToCacheText(f.content()));
  EXPECT_EQ(f.Cache().substr(0, 13), R"({"headline":")");
  EXPECT_FALSE(RefreshDue(LastPageAd::updateTimePref, kTwoDays));

  // Within 2 days: the cache, and no request.
  const int hits = f.hits;
  f.manager->SetLastPageAdContent({});
  f.Init();
  EXPECT_EQ(f.hits, hits);
  EXPECT_EQ(f.content().destination_url, destination);
  EXPECT_TRUE(f.te.HasLogContaining("Last Page Ad init from cache"));

  // A stamp in the future is expired: the store is asked again.
  SetStamp(std::chrono::hours(24 * 30));
  f.Init();
  EXPECT_GT(f.hits, hits);
  // And so is one older than 2 days.
  const int hits2 = f.hits;
  SetStamp(-std::chrono::hours(49));
  f.Init();
  EXPECT_GT(f.hits, hits2);
}

// Starts that cannot refresh: what the SDK is left with, and whether the stamp moved.
TEST(LastPageAd, FailedStartsKeepCacheOrDefault) {
  const std::string good_cache =
      R"({"headline":"Cached","adText":"t","destinationURL":"HOST/store/apps/details?id=com.c","imageURL":"","iconURL":""})";
  struct Case {
    const char* name;
    bool offline;
    std::string cache;  // HOST stands for the store host
    bool expired_stamp;
    bool account_missing;
    std::string headline;
    const char* log;
  } cases[] = {
      {"offline with a cache", true, good_cache, false, false, "Cached", "Last Page Ad init from cache"},
      {"offline without a cache", true, "", false, false, "Vexo Games", "Target Application ID not found"},
      {"cache without destination", true,
       R"({"headline":"Cached","adText":"t","destinationURL":"","imageURL":"","iconURL":""})", false, false,
       "Vexo Games", "Target Application ID not found"},
      {"cache leading off the store", true,
       R"({"headline":"Evil","adText":"t","destinationURL":"https://evil.test/x","imageURL":"","iconURL":""})", false,
       false, "Vexo Games", "Read Last Page Ad Content from Cache"},
      {"corrupt cache", true, "{\"headline\":", false, false, "Vexo Games", "Read Last Page Ad Content from Cache"},
      {"failed refresh keeps the cache", false, good_cache, true, true, "Cached", "Load Account page error:"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    HouseAd f;
    std::string cache = c.cache;
    if (auto at = cache.find("HOST"); at != std::string::npos) cache.replace(at, 4, f.Host());
    if (!cache.empty()) WriteCacheFile(LastPageAd::cacheFileName, cache);
    if (c.expired_stamp) SetStamp(-std::chrono::hours(72));
    const std::string stamp = engine::Prefs::GetString(LastPageAd::updateTimePref);
    if (c.account_missing) f.pages.erase("store/apps/dev?id=77");
    if (c.offline) engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    f.Init();
    EXPECT_EQ(f.content().headline, c.headline);
    EXPECT_TRUE(f.te.HasLogContaining(c.log));
    EXPECT_EQ(engine::Prefs::GetString(LastPageAd::updateTimePref), stamp);
    EXPECT_EQ(f.Cache(), cache);
    engine::Network::Reset();
  }
}

// iOS: the deferred deep link with a bundle id, the store page without one, nothing without a track id.
TEST(LastPageAd, IosDestinations) {
  struct Case {
    const char* name;
    std::string lookup;
    std::string destination;  // HOST stands for the store host
    bool stamped;
  } cases[] = {
      {"with bundle id", R"({"results":[{"trackId":42,"bundleId":"com.vexo.town","trackName":"Town"}]})",
       "https://vexo42.page.link/?link=HOST/us/app/id42&ibi=com.vexo.town&isi=42&utm_source=VexoTargetAd&utm_medium="
       "vexo_lastpage&utm_campaign=555&efr=1",
       true},
      {"without bundle id", R"({"results":[{"trackId":42,"trackName":"Town"}]})", "HOST/us/app/id42", true},
      {"without track id", R"({"results":[{"trackName":"Town"}]})", "", false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    HouseAd f("ios");
    f.pages["us/lookup?id=42"] = c.lookup;
    f.Init();
    std::string want = c.destination;
    if (auto at = want.find("HOST"); at != std::string::npos) want.replace(at, 4, f.Host());
    if (c.stamped) {
      EXPECT_EQ(f.content().destination_url, want);
      EXPECT_TRUE(LastPageAd::IsAllowedDestination(want));
    } else {
      EXPECT_TRUE(f.te.HasLogContaining("Last Page Ad init failed: Target Application iTunes ID is empty"));
      EXPECT_EQ(f.content().headline, "Vexo Games");
    }
    EXPECT_EQ(engine::Prefs::HasKey(LastPageAd::updateTimePref), c.stamped);
  }
}

// A store page is not trusted to be UTF-8: a title with bad sequences is shown
// with U+FFFD in their place, and the ad is cached like any other.
TEST(LastPageAd, ATitleWithBadUtf8IsMendedAndCached) {
  HouseAd f;
  AppPage page;
  page.name = "Farm \xC3\x28 Day \xFF\xED\xA0\x80!";  // a cut pair, a stray byte, a surrogate
  f.pages["store/apps/details?id=com.vexo.town"] = page.Html();
  f.Init();
  const std::string mark = "\xEF\xBF\xBD";
  EXPECT_EQ(f.content().headline, "Farm " + mark + "( Day " + mark + mark + mark + mark + "!");
  EXPECT_EQ(f.Cache(), LastPageAd::ToCacheText(f.content()));
  EXPECT_FALSE(f.te.HasLogContaining("type_error"));
}
