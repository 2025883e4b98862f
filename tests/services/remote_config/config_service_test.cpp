/*
 * Runs RemoteConfig on a desktop engine, where it has no values, and on an Android one, where
 * values come from remote_config.json in the engine's data directory. The device tests put the
 * values file or fetch hook in place before they first touch RemoteConfig, so the fetch on the
 * worker thread cannot miss it. They then step frames until the result has crossed to the main
 * thread, and check callbacks, typed values and fallbacks. A hook that waits on a flag holds the
 * fetch open, so a test can decide what happens before it ends.
 */
#include "services/remote_config/config_service.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

#include "engine/platform/remote_config.h"
#include "framework/core/next_frame_call.h"
#include "tests/services/ads/ads_fixture.h"
#include "tests/support/test_engine.h"

using Vexo::Services::ConfigService;
using Vexo::Services::RemoteConfig;

namespace {

// Frames until `done`, each after the worker threads started so far have
// finished: their results reach the main thread on the next frame, however
// slow the machine.
template <class Pred>
bool StepUntilSettled(engine::testing::TestEngine& te, Pred done) {
  // The wait sits inside the predicate, so it is repeated before each check. The 600 bounds
  // frames, not time: a fetch hook that is still blocked would hang here, so release it before
  // calling.
  return te.StepUntil(
      [&] {
        engine::RemoteConfig::DefaultInstance().WaitIdle();
        return done();
      },
      600);
}

void WriteValues(const engine::testing::TestEngine& te, const std::string& json) {
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // the caller goes on.
  std::ofstream(te.data_dir() + "/remote_config.json") << json;
}

}  // namespace

TEST(RemoteConfigTest, DesktopKnowsNoKeysAndUpdatesAtOnce) {
  engine::testing::TestEngine te;
  int called = 0;
  RemoteConfig::Update(RemoteConfig::Callback(&called, [&called] { ++called; }));
  // No frame has been stepped, so the callback ran inside Update itself.
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(RemoteConfig::IsUpdated());
  EXPECT_EQ(RemoteConfig::GetInt("Any", 7), 7);
  EXPECT_EQ(RemoteConfig::GetString("Any", "x"), "x");
  // With true as third argument a missing key throws instead of giving the fallback.
  EXPECT_THROW(RemoteConfig::GetBool("Any", false, true), std::out_of_range);
}

// Values and defaults on a device; the update callback runs once, on the main thread, in a later frame.
TEST(RemoteConfigTest, DeviceValuesDefaultsAndOneCallback) {
  engine::testing::TestEngine te(ads_test::Android());
  WriteValues(te, R"({"Count": 5, "Big": 3000000000, "Flag": true, "List": [1, 2], "Empty": "", "Word": "five",
                      "Levels": {"d5": 5, "half": 0.5, "text": "5"}})");
  ASSERT_TRUE(std::dynamic_pointer_cast<ConfigService>(RemoteConfig::GetService()));
  int called = 0;
  std::atomic<bool> on_main{false};
  const auto main_id = std::this_thread::get_id();
  RemoteConfig::Update(RemoteConfig::Callback(&called, [&] {
    ++called;
    on_main = std::this_thread::get_id() == main_id;
  }));
  ASSERT_TRUE(StepUntilSettled(te, [&] { return called > 0; }));
  // Extra frames give a repeated callback time to show up; without them the count of 1 would prove
  // little.
  te.Step(3);
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(on_main);

  EXPECT_EQ(RemoteConfig::GetInt("Count", 0), 5);
  // 3000000000 exceeds 2147483647, so the caller's fallback comes back rather than a wrapped
  // number.
  EXPECT_EQ(RemoteConfig::GetInt("Big", -1), -1) << "beyond 32 bits";
  EXPECT_EQ(RemoteConfig::GetInt("Word", -1), -1);
  EXPECT_TRUE(RemoteConfig::GetBool("Flag"));
  EXPECT_EQ(RemoteConfig::GetString("Missing", "none"), "none");
  RemoteConfig::Dictionary fallback{{"x", int64_t{1}}};
  EXPECT_EQ(RemoteConfig::GetDictionary("List", fallback), fallback) << "an array is no table";
  EXPECT_EQ(RemoteConfig::GetDictionary("Empty", fallback), std::nullopt);
  auto levels = RemoteConfig::GetDictionary("Levels");
  ASSERT_TRUE(levels);
  // std::get throws on another alternative, so these lines check the stored type too: 5 stays an
  // integer and "5" stays text.
  EXPECT_EQ(std::get<int64_t>(levels->at("d5")), 5);
  EXPECT_DOUBLE_EQ(std::get<double>(levels->at("half")), 0.5);
  EXPECT_EQ(std::get<std::string>(levels->at("text")), "5");

  // Added after completion: still once, in the next frame.
  int late = 0;
  RemoteConfig::GetService()->AddOnUpdated(RemoteConfig::Callback(&late, [&late] { ++late; }));
  // Even a completed service does not call back from within AddOnUpdated.
  EXPECT_EQ(late, 0);
  te.Step(2);
  EXPECT_EQ(late, 1);
}

TEST(RemoteConfigTest, FailedFetchStillCompletes) {
  engine::testing::TestEngine te(ads_test::Android());
  engine::RemoteConfig::DefaultInstance().SetFetchHook([] { return false; });
  int called = 0;
  RemoteConfig::Update(RemoteConfig::Callback(&called, [&called] { ++called; }));
  ASSERT_TRUE(StepUntilSettled(te, [&] { return called > 0; }));
  EXPECT_TRUE(RemoteConfig::IsUpdated());
  // The fallback of 3 is returned, as the failed fetch brought no values.
  EXPECT_EQ(RemoteConfig::GetInt("Count", 3), 3);
}

// A routine waiting on the update waits a bounded time only.
TEST(RemoteConfigTest, WaitOnTheUpdateIsBounded) {
  engine::testing::TestEngine te(ads_test::Android());
  std::atomic<bool> release{false};
  engine::RemoteConfig::DefaultInstance().SetFetchHook([&release] {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
  });
  auto service = RemoteConfig::GetService();
  auto wait = service->GetEnumerator();
  ASSERT_TRUE(wait);
  EXPECT_TRUE(wait->MoveNext());
  te.StepSeconds(ConfigService::wait_limit_seconds + 1);
  // The routine gives up one second past the limit while the fetch is still held, as the next
  // check confirms.
  EXPECT_FALSE(wait->MoveNext());
  EXPECT_FALSE(service->isDone());
  // Must precede the settling wait, which would otherwise block on the held worker.
  release = true;
  ASSERT_TRUE(StepUntilSettled(te, [&] { return service->isDone(); }));
}

// A values file too large or too deep to handle is refused with a line naming
// it; the update still arrives, once, on the main thread, also when the fetch
// ends before the frame-call agent exists (as at start-up).
TEST(RemoteConfigTest, AnUnusableValuesFileIsRefusedAndTheUpdateStillArrivesOnTheMainThread) {
  struct Case {
    std::string text, line;
  };
  // Each key carries the text's length so far (k1, then k10), so keys never repeat and the text
  // stays valid JSON: only its size is at fault.
  std::string huge = "{";
  while (huge.size() <= engine::kMaxRemoteValuesBytes) huge += "\"k" + std::to_string(huge.size()) + "\": 1, ";
  huge += "\"Count\": 9}";
  // The nested texts are about 200000 bytes, well under the size limit, so depth alone gets them
  // refused.
  const Case cases[] = {
      {std::string(100000, '[') + std::string(100000, ']'), "nests deeper than 64 levels"},
      {"{\"Count\": " + std::string(100000, '[') + std::string(100000, ']') + "}", "nests deeper than 64 levels"},
      {huge, "is larger than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    engine::testing::TestEngine te(ads_test::Android());
    WriteValues(te, c.text);
    std::atomic<bool> release{false};
    engine::RemoteConfig::DefaultInstance().SetFetchHook([&release] {
      while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return true;
    });
    int called = 0;
    bool on_main = false;
    const auto main_id = std::this_thread::get_id();
    RemoteConfig::Update(RemoteConfig::Callback(&called, [&] {
      ++called;
      on_main = std::this_thread::get_id() == main_id;
    }));
    if (Vexo::NextFrameCall* agent = Vexo::NextFrameCall::Instance()) engine::Destroy(agent);
    // Destruction takes effect with the frame, hence the step before checking that the agent is
    // gone.
    te.Step(1);
    ASSERT_EQ(Vexo::NextFrameCall::Instance(), nullptr);
    release = true;
    // The fetch ends here with no agent and no frame in between, which is the start-up situation.
    engine::RemoteConfig::DefaultInstance().WaitIdle();
    ASSERT_TRUE(StepUntilSettled(te, [&] { return called > 0; }));
    te.Step(3);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(on_main);
    EXPECT_FALSE(te.HasLogContaining("agent can only be created"));
    EXPECT_TRUE(te.HasLogContaining("Remote config fetch failed: remote values file " + te.data_dir() +
                                    "/remote_config.json " + c.line));
    // The oversized text does hold a Count of 9, so getting 3 shows that nothing of a refused file
    // is used.
    EXPECT_EQ(RemoteConfig::GetInt("Count", 3), 3);
  }
}
