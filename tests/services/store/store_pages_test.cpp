/*
 * Checks how store pages and lookup answers become records, ids or a null result, with a loopback
 * server standing in for the store hosts. A test puts bodies into the fixture's page map under
 * path and id; the helpers then build a loader, request the address and pump the client until the
 * callback has run. The record, the log and the request header are compared with what the case
 * expects. Account pages and the text helpers are also called directly, without a request.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/application.h"
#include "services/store/account_info.h"
#include "services/store/application_info_loader.h"
#include "services/store/store_cache.h"
#include "services/store/store_text.h"
#include "tests/services/store/store_fixture.h"

using namespace Vexo::AppStore;
using store_test::AppPage;
using store_test::kImages;
using store_test::StoreFixture;

namespace {

// A null info alone is ambiguous: done tells a callback that brought no record from one that never
// came.
struct Loaded {
  bool done = false;
  InfoPtr info;
};

// The callback writes into the local out, and the loader stays in scope while the client is
// pumped. Pump's own result is dropped, so callers that care whether the answer came must look at
// done.
Loaded Load(StoreFixture& f, engine::RuntimePlatform platform, const std::string& url) {
  Loaded out;
  auto loader = ApplicationInfoLoader::Create(platform, [&out](InfoPtr i) {
    out.done = true;
    out.info = std::move(i);
  });
  loader->LoadAppInfo(url);
  f.Pump([&] { return out.done; });
  return out;
}

// The fixture's server finds a page by path and id alone, so the language passed here does not
// choose the page.
Loaded LoadAndroid(StoreFixture& f, const std::string& id) {
  return Load(f, engine::RuntimePlatform::Android,
              ApplicationInfoLoader::GetAndroidAppInfoURL(id, engine::SystemLanguage::German));
}

// Here n counts pieces, not bytes: 101 times "д" makes a string of 202 bytes.
std::string Repeat(const std::string& piece, size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += piece;
  return s;
}

}  // namespace

// The app page as the store serves it in several shapes, hostile ones among them.
TEST(StorePages, AndroidAppPageShapes) {
  const std::string cyr = Repeat("д", 101);  // two bytes a character
  // The strings after record are compared only when record is true; rows that expect no record
  // leave them empty.
  struct Case {
    const char* name;
    AppPage page;
    bool record;
    std::string icon, title, account, shot, description, version;
  } cases[] = {
      {"short page", AppPage{}, true, kImages + "/icon=w240", "Tom & Jerry's Farm",
       "store/apps/dev?id=5700313618786177705", kImages + "/shot1.png", "Count the cows.", "12.1.4"},
      {"long description, no version",
       [] {
         AppPage p;
         // One character over the limit of 100: the first 95 stay and three dots follow, 98
         // characters in all.
         p.description = Repeat("a", 101);
         p.version.clear();
         return p;
       }(),
       true, kImages + "/icon=w240", "Tom & Jerry's Farm", "store/apps/dev?id=5700313618786177705",
       kImages + "/shot1.png", Repeat("a", 95) + "...", ""},
      {"100 characters stay whole",
       [] {
         AppPage p;
         p.description = Repeat("b", 100);
         return p;
       }(),
       true, kImages + "/icon=w240", "Tom & Jerry's Farm", "store/apps/dev?id=5700313618786177705",
       kImages + "/shot1.png", Repeat("b", 100), "12.1.4"},
      {"cut between characters",
       [&] {
         AppPage p;
         // The limit counts characters: 95 whole ones stay, which is 190 bytes, before the dots. A
         // cut at byte 95 would split the 48th character.
         p.description = cyr;
         return p;
       }(),
       true, kImages + "/icon=w240", "Tom & Jerry's Farm", "store/apps/dev?id=5700313618786177705",
       kImages + "/shot1.png", Repeat("д", 95) + "...", "12.1.4"},
      {"no =w240 image",
       [] {
         AppPage p;
         // The page still holds its =w120 image, but that is not taken for the icon, and without
         // an icon there is no record at all.
         p.icon.clear();
         return p;
       }(),
       false, "", "", "", "", "", ""},
      {"hostile addresses and ids",
       [] {
         AppPage p;
         // This address ends in the =w240 marker, so the record stands, but its value is refused
         // and the member stays empty. One bad member does not cost the others: description and
         // version still come through.
         p.icon = "javascript:alert(1)//=w240";
         // The whole value is dropped; it is not cut back to the harmless looking id=1.
         p.account = "?id=1&amp;next=/../../etc<x>";
         p.screenshot = "http://evil.test/shot.png";
         p.name = "<script>";  // the name ends at the first tag
         return p;
       }(),
       true, "", "", "", "", "Count the cows.", "12.1.4"},
      {"markers missing past the icon",
       [] {
         AppPage p;
         p.account.clear();
         p.screenshot.clear();
         p.version.clear();
         return p;
       }(),
       true, kImages + "/icon=w240", "Tom & Jerry's Farm", "", "", "Count the cows.", ""},
  };
  StoreFixture f;
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    f.pages["store/apps/details?id=com.test"] = c.page.Html();
    f.te.ClearLog();
    Loaded l = LoadAndroid(f, "com.test");
    ASSERT_TRUE(l.done);
    // Fatal on a mismatch, because the comparisons below read through info.
    ASSERT_EQ(l.info != nullptr, c.record);
    if (!l.info) continue;
    EXPECT_EQ(l.info->artworkUrl100, c.icon);
    EXPECT_EQ(l.info->trackName, c.title);
    EXPECT_EQ(l.info->artistId, c.account);
    EXPECT_EQ(l.info->imageURL(), c.shot);
    EXPECT_EQ(l.info->description, c.description);
    EXPECT_EQ(l.info->version, c.version);
  }
  // The server overwrites this with each request, so it shows the header of the last case's load.
  EXPECT_EQ(f.user_agent, ApplicationInfoLoader::userAgent);
}

// A page past 400,000 bytes is read from byte 350,000 only, starting on a character.
TEST(StorePages, LongPageIsReadFromItsWindow) {
  StoreFixture f;
  AppPage decoy;
  // A reader that started at the top of the page would meet this icon first, so getting the other
  // one proves that the window was used.
  decoy.icon = kImages + "/decoy=w240";
  AppPage real;
  real.padding = Repeat("ж", 10);
  std::string head = decoy.Html();
  head += std::string(350001 - head.size(), ' ');  // byte 350,000 falls inside the first "ж"
  // The trailing spaces push the page over the 400,000 limit: 350,001 and 60,000 bytes already
  // make 410,001 without the real page between them.
  f.pages["store/apps/details?id=com.long"] = head + real.Html() + std::string(60000, ' ');
  Loaded l = LoadAndroid(f, "com.long");
  ASSERT_TRUE(l.info);
  EXPECT_EQ(l.info->artworkUrl100, kImages + "/icon=w240");
}

// Failures end in a null record and a warning; a page that cannot be parsed is
// kept in the cache folder for a look, not in the working directory.
TEST(StorePages, FailuresGiveNoRecord) {
  StoreFixture f;
  f.pages["store/apps/details?id=com.bad"] = "<html>nothing here</html>";
  f.pages["store/apps/details?id=com.empty"] = "";
  // The server holds this request at its gate and sends no page. The load ends because each turn
  // of Pump moves the client's clock on by a second until the request times out.
  f.stall_key = "store/apps/details?id=com.stall";

  EXPECT_FALSE(LoadAndroid(f, "com.bad").info);
  EXPECT_TRUE(f.te.HasLogContaining("Parse wrong Applciation page"));
  EXPECT_TRUE(std::filesystem::exists(CacheFilePath("LastPageAdContent.data")));
  EXPECT_FALSE(std::filesystem::exists("LastPageAdContent.data"));

  struct Case {
    const char* id;
    const char* log;
  } cases[] = {{"com.missing", "Load Application Page error:"},
               {"com.empty", "Application info loaded empty data"},
               {"com.stall", "Load Application Page error:"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.id);
    // The missing and the stalled page expect the same line, so without clearing, the first one's
    // warning would satisfy the last one's check.
    f.te.ClearLog();
    Loaded l = LoadAndroid(f, c.id);
    EXPECT_TRUE(l.done);
    EXPECT_FALSE(l.info);
    EXPECT_TRUE(f.te.HasLogContaining(c.log));
  }
}

// The lookup service's JSON: numeric ids read as numbers, an empty answer, a broken one.
TEST(StorePages, IosLookupAnswers) {
  StoreFixture f("ios");
  f.pages["us/lookup?id=42"] =
      R"({"resultCount":1,"results":[{"trackId":1068466364,"artistId":987654321,"trackName":"Farm",)"
      R"("bundleId":"com.vexo.farm","artworkUrl100":"https://img.test/i.png","ipadScreenshotUrls":["https://img.test/s.png"],)"
      R"("version":"3.2","description":"Cows"}]})";
  f.pages["us/lookup?id=43"] = R"({"results":[]})";
  // The escaped quote keeps this valid JSON, so the answer parses and only bundleId fails its
  // check; trackId is still read.
  f.pages["us/lookup?id=44"] = R"({"results":[{"trackId":1,"bundleId":"com.x\"><script>"}]})";
  f.pages["us/lookup?id=45"] = "{not json";
  auto load = [&](const std::string& id) {
    return Load(f, engine::RuntimePlatform::IPhonePlayer,
                ApplicationInfoLoader::GetiOSAppInfoURLById(id, engine::SystemLanguage::English));
  };
  Loaded ok = load("42");
  ASSERT_TRUE(ok.info);
  EXPECT_EQ(ok.info->trackId, "1068466364");
  EXPECT_EQ(ok.info->artistId, "987654321");
  EXPECT_EQ(ok.info->bundleId, "com.vexo.farm");
  EXPECT_EQ(ok.info->imageURL(), "https://img.test/s.png");

  EXPECT_FALSE(load("43").info);
  // HasLog wants the whole line to match, not just a part of it.
  EXPECT_TRUE(f.te.HasLog("AppiOSLookup is empty"));
  Loaded hostile = load("44");
  ASSERT_TRUE(hostile.info);
  EXPECT_EQ(hostile.info->bundleId, "");
  EXPECT_EQ(hostile.info->trackId, "1");
  EXPECT_FALSE(load("45").info);
}

// The account page's first app link, searched in its window or, on a short page, whole.
TEST(StorePages, AccountPages) {
  using engine::RuntimePlatform;
  const std::string link = "<a href=\"/store/apps/details?id=com.vexo.town\">";
  struct Case {
    const char* name;
    std::string body;
    RuntimePlatform platform;
    std::string id;
  } cases[] = {
      {"short page", "<html>" + link + "</html>", RuntimePlatform::Android, "com.vexo.town"},
      {"long page, link in the window", std::string(200000, ' ') + link + std::string(30000, ' '),
       RuntimePlatform::Android, "com.vexo.town"},
      {"long page, link before the window", link + std::string(250000, ' '), RuntimePlatform::Android, ""},
      {"no link", "<html></html>", RuntimePlatform::Android, ""},
      {"hostile id", "<a href=\"/store/apps/details?id=com.x;rm -rf\">", RuntimePlatform::Android, ""},
      {"iOS", "HOST/us/app/farm/id1?x=&quot;targetId&quot;:&quot;1068466364&quot;", RuntimePlatform::IPhonePlayer,
       "1068466364"},
      {"iOS hostile id", "HOST/us/app/farm&quot;targetId&quot;:&quot;12/../3&quot;", RuntimePlatform::IPhonePlayer, ""},
  };
  StoreFixture f;
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The server's port is known only at run time, so HOST is filled in here, on a copy that
    // leaves the table as it was.
    std::string body = c.body;
    if (auto at = body.find("HOST"); at != std::string::npos) body.replace(at, 4, f.Host());
    EXPECT_EQ(AccountInfo::ParseAccountPage(body, c.platform), c.id);
  }

  // Over the network: the account id carries its path and query.
  f.pages["store/apps/dev?id=77"] = cases[0].body;
  // An empty string is a real answer, meaning no id, so waiting needs a start value that the
  // callback does not deliver.
  std::string found = "unset";
  auto account = AccountInfo::Create(RuntimePlatform::Android, [&](const std::string& id) { found = id; });
  account->LoadMostImportantApp("store/apps/dev?id=77");
  f.Pump([&] { return found != "unset"; });
  EXPECT_EQ(found, "com.vexo.town");

  found = "unset";
  account = AccountInfo::Create(RuntimePlatform::Android, [&](const std::string& id) { found = id; });
  account->LoadMostImportantApp("store/apps/dev?id=1\"/../x");
  // Nothing pumps the client between the call and this check, so the callback has to run inside
  // the call.
  EXPECT_EQ(found, "");  // refused before any request
}

TEST(StoreText, ReferencesAndOrigins) {
  // Decimal 1076 gives "д" and hex 44 gives "D"; the zero reference vanishes, while an unknown
  // name stays as written.
  EXPECT_EQ(DecodeHtmlReferences("a&amp;b &#1076;&#x44;&lt;&#0;&bogus;"), "a&b дD<&bogus;");
  EXPECT_EQ(PercentEncode("com.x y&z"), "com.x%20y%26z");
  EXPECT_TRUE(IsOnOrigin("https://img.test/a.png", "https://img.test"));
  // The origin is a plain prefix of this address, so comparing prefixes alone would accept another
  // host.
  EXPECT_FALSE(IsOnOrigin("https://img.test.evil.com/a.png", "https://img.test"));
  // The host is right here, but a quote in the address is enough to refuse it.
  EXPECT_FALSE(IsOnOrigin("https://img.test/a\".png", "https://img.test"));
  EXPECT_FALSE(IsOnOrigin("http://store.test/a", "http://store.test"));  // plain http only on loopback
  EXPECT_TRUE(IsOnOrigin("http://127.0.0.1:8080/a", "http://127.0.0.1:8080"));
}
