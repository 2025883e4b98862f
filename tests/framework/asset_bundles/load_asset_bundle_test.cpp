#include "framework/asset_bundles/load_asset_bundle.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/bundles/bundle_cache.h"
#include "engine/core/time.h"
#include "engine/net/http.h"
#include "framework/ui/service_panels.h"
#include "tests/framework/asset_bundles/bundle_fixture.h"

namespace Vexo::AssetBundles {
namespace {

using bundle_test::Reply;

struct Outcome {
  bool done = false;
  Bundle bundle;
};

std::shared_ptr<LoadAssetBundle> StartLoader(const std::string& url, const std::vector<uint8_t>& body, int attempts,
                                             bool wrong_checksum, Outcome& out) {
  auto l = std::make_shared<LoadAssetBundle>(url);
  l->SetHash(engine::Hash128::Compute(wrong_checksum ? std::vector<uint8_t>{1, 2, 3} : body));
  l->verify_checksum = true;
  l->AllowRestartAfterError(attempts);
  l->OnComplete({&out, [&out](Bundle b) {
                   out.done = true;
                   out.bundle = std::move(b);
                 }});
  l->LoadAsync();
  return l;
}

// Steps frames that wait a moment for network activity each, so the loader's
// time-outs never see a test clock that outruns the loopback transfer.
bool StepPaced(engine::testing::TestEngine& te, const std::function<bool()>& done, int frames) {
  return te.StepUntil(
      [&] {
        engine::Http::Poll(2);
        return done();
      },
      frames);
}

struct Row {
  const char* name;
  std::vector<Reply> script;
  bool alternative;
  int attempts;
  bool wrong_checksum;
  bool loaded;  // the outcome: a bundle, no bundle, or (404 wall) no completion at all
  bool wall;
  int requests;
  std::vector<std::string> texts;  // "%alt" stands for the alternative address
};

TEST(BundleDownload, ServerFaults) {
  const Row rows[] = {
      {"404 on both servers",
       {Reply::NotFound, Reply::NotFound},
       true,
       3,
       false,
       false,
       true,
       2,
       {"Started", "Change server", "Not found %alt"}},
      {"stall past the detector",
       {Reply::Stall, Reply::Stall},
       false,
       1,
       false,
       false,
       false,
       2,
       {"Started", "Timeout"}},
      {"body cut short, then whole",
       {Reply::CutShort},
       false,
       3,
       false,
       true,
       false,
       2,
       {"Started", "Not fully downloaded", "Done"}},
      {"wrong checksum", {}, false, 1, true, false, false, 2, {"Started", "Checksum mismatch|Code:200"}},
      {"slow but steady", {Reply::Slow}, false, 3, false, true, false, 1, {"Started", "Done"}},
      {"success after one restart",
       {Reply::Error500},
       false,
       3,
       false,
       true,
       false,
       2,
       {"Started", "HTTP/1.1 500 Internal Server Error|Code:500", "Done"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::testing::TestEngineOptions o;
    o.platform = "android";
    o.width = o.height = 64;  // long waits: keep frames cheap
    engine::testing::TestEngine te(o);
    // Every time-out, the transfer's own included, runs on the test's clock:
    // the game's, or for the slow body one that moves only between chunks,
    // so waiting for a chunk on a loaded machine never counts as a stall.
    const bool slow = row.script.size() == 1 && row.script[0] == Reply::Slow;
    double between_chunks = 0;
    engine::Http::SetClock(
        [&] { return slow ? between_chunks : static_cast<double>(engine::Time::realtime_since_startup()); });
    bundle_test::Server server;
    auto body = bundle_test::MakeBundle("town", {{"house.txt", std::string(40000, 'h')}});
    server.files["AndroidBundles/1/town"] = body;
    server.script = row.script;
    bundle_test::UseBundleSettings(server.Root(), row.alternative ? server.Root("alt") : "");
    bundle_test::Analytics analytics;

    Outcome out;
    auto loader = StartLoader(server.Root() + "AndroidBundles/1/town", body, row.attempts, row.wrong_checksum, out);
    // Test frames pass far faster than the loopback transfer: each frame waits
    // a moment for network activity (a stall's frames the least, as nothing
    // comes), so the time-outs see a clock that does not outrun the transfer
    // and each restart's request reaches the server.
    const bool stall = !row.script.empty() && row.script[0] == Reply::Stall;
    auto paced = [&](auto done) {
      return [&, done] {
        engine::Http::Poll(stall ? 1 : 2);
        return done();
      };
    };
    if (slow) {
      // Each quarter of the body comes 32 s after the previous one: past two
      // minutes in all, never 35 s without progress.
      for (int chunk = 0; chunk < 4 && !out.done; ++chunk) {
        te.StepSeconds(32);
        between_chunks += 32;
        uint64_t before = loader->load_operation ? loader->load_operation->downloaded_bytes() : 0;
        server.Release();
        // Paced as well: on a loaded machine the released chunk may take a while to
        // arrive, and unpaced frames would run the test clock into the stall detector.
        te.StepUntil(
            [&] {
              engine::Http::Poll(10);
              return out.done || (loader->load_operation && loader->load_operation->downloaded_bytes() > before);
            },
            600);
      }
    }
    te.StepUntil(paced([&] { return out.done; }), 12000);
    if (row.wall) {
      te.StepSeconds(5);
      EXPECT_TRUE(WarningPanel::IsShown());
    }
    EXPECT_EQ(out.done, !row.wall);
    EXPECT_EQ(static_cast<bool>(out.bundle), row.loaded);
    if (out.bundle) {
      EXPECT_TRUE(out.bundle->Contains("house.txt"));
    }
    EXPECT_EQ(server.count.load(), row.requests);
    std::vector<std::string> want;
    for (std::string t : row.texts) {
      if (auto at = t.find("%alt"); at != std::string::npos)
        t.replace(at, 4, server.Root("alt") + "AndroidBundles/1/town");
      want.push_back(t);
    }
    EXPECT_EQ(analytics.texts, want);
    // Only a whole, matching body is cached.
    EXPECT_EQ(engine::BundleCache::IsCached("town", loader->bundle_hash), row.loaded);
    loader->Dispose();
    server.Release(true);
    engine::Http::SetClock(nullptr);  // it reads this row's locals
  }
}

// Headless frames race the fixed clock far past the wall clock: a slow body
// whose chunks come while 40 s of game time pass between them (more than the
// stall detector's 35 s) still completes, since the deadlines run on the wall
// clock. No test clock here: Http's own steady clock.
TEST(BundleDownload, ASlowBodyCompletesInAHeadlessRun) {
  engine::testing::TestEngineOptions o;
  o.platform = "android";
  o.width = o.height = 64;
  engine::testing::TestEngine te(o);
  bundle_test::Server server;
  auto body = bundle_test::MakeBundle("town", {{"house.txt", std::string(40000, 'h')}});
  server.files["AndroidBundles/1/town"] = body;
  server.script = {Reply::Slow};
  bundle_test::UseBundleSettings(server.Root());
  bundle_test::Analytics analytics;
  Outcome out;
  auto loader = StartLoader(server.Root() + "AndroidBundles/1/town", body, 1, false, out);
  for (int chunk = 0; chunk < 4 && !out.done; ++chunk) {
    te.StepSeconds(40);  // unpaced: milliseconds of wall time
    ASSERT_FALSE(out.done) << "given up after " << chunk << " chunks";
    uint64_t before = loader->load_operation ? loader->load_operation->downloaded_bytes() : 0;
    server.Release();
    ASSERT_TRUE(StepPaced(
        te, [&] { return out.done || (loader->load_operation && loader->load_operation->downloaded_bytes() > before); },
        6000));
  }
  ASSERT_TRUE(StepPaced(
      te, [&] { return out.done; }, 6000));
  ASSERT_TRUE(out.bundle);
  EXPECT_TRUE(out.bundle->Contains("house.txt"));
  EXPECT_EQ(server.count.load(), 1);
  EXPECT_EQ(analytics.texts, (std::vector<std::string>{"Started", "Done"}));
  loader->Dispose();
  server.Release(true);
}

TEST(BundleDownload, ASecondRunOpensTheCachedVersionWithoutTheServer) {
  engine::testing::TestEngineOptions o;
  o.platform = "android";
  o.width = o.height = 64;  // long waits: keep frames cheap
  engine::testing::TestEngine te(o);
  auto body = bundle_test::MakeBundle("town", {{"house.txt", "a house"}});
  std::string url;
  {
    bundle_test::Server server;
    server.files["AndroidBundles/1/town"] = body;
    bundle_test::UseBundleSettings(server.Root());
    url = server.Root() + "AndroidBundles/1/town";
    Outcome out;
    auto loader = StartLoader(url, body, 3, false, out);
    ASSERT_TRUE(StepPaced(
        te, [&] { return out.done; }, 2000));
    ASSERT_TRUE(out.bundle);
  }
  te.Restart();  // same data folder; the server is gone
  bundle_test::UseBundleSettings(url.substr(0, url.find("AndroidBundles")));
  bundle_test::Analytics analytics;
  Outcome out;
  auto loader = StartLoader(url, body, 3, false, out);
  ASSERT_TRUE(te.StepUntil([&] { return out.done; }, 600));
  ASSERT_TRUE(out.bundle);
  EXPECT_EQ(*out.bundle->LoadAssetText("house.txt"), "a house");
  EXPECT_TRUE(loader->cached_version);
  EXPECT_TRUE(analytics.texts.empty());  // neither "Started" nor "Done"

  // A damaged cached copy is dropped and never opened half.
  auto file = engine::BundleCache::folder() / "town" / loader->bundle_hash.ToString();
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a bundle";
  Outcome again;
  auto second = StartLoader(url, body, 0, false, again);
  ASSERT_TRUE(StepPaced(
      te, [&] { return again.done; }, 2000));
  EXPECT_FALSE(again.bundle);
  EXPECT_FALSE(engine::BundleCache::IsCached("town", loader->bundle_hash));
}

}  // namespace
}  // namespace Vexo::AssetBundles
