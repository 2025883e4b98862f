/*
 * Follows remote values from a JSON file to typed reads: a worker fetches the file, the values
 * wait until they are activated, and getters then prefer them to defaults and fall back to an
 * empty static value. A RemoteTask reports the end of a fetch through Wait() or a continuation,
 * and FetchAndActivate() also takes a callback. RemoteSettings reads the same kind of file during
 * ForceUpdate() and raises its event in the next frame. Tests call WaitIdle() before reading what
 * a callback has written.
 */
#include "engine/platform/remote_config.h"

#include <atomic>
#include <barrier>
#include <fstream>
#include <thread>

#include "engine/platform/main_thread_queue.h"
#include "engine/platform/remote_settings.h"
#include "platform_fixture.h"

namespace engine::testing {
namespace {

using namespace std::chrono_literals;

class RemoteConfigTest : public PlatformTest {
 protected:
  // The stream is a temporary that closes at the end of the statement, so the text is written out
  // before a fetch can read the file. Binary mode keeps the bytes as given.
  void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  RemoteConfig& rc() { return RemoteConfig::DefaultInstance(); }
};

// The completion and a continuation added at the same moment: each
// continuation runs exactly once, whichever wins.
TEST_F(RemoteConfigTest, TaskRunsEachContinuationExactlyOnceWhenItRacesCompletion) {
  constexpr int kRounds = 2000;
  int lost = 0, doubled = 0;
  for (int round = 0; round < kRounds; ++round) {
    auto task = RemoteTask::Make();
    std::atomic<int> first{0}, raced{0};
    task->ContinueWith([&](bool) { ++first; });
    // Both threads wait here and are released together, which brings the two calls close in time.
    // The clash is still a matter of luck, hence the many rounds.
    std::barrier start(2);
    std::thread completer([&] {
      start.arrive_and_wait();
      task->Complete(true);
    });
    start.arrive_and_wait();
    // A run with true adds 1 and a run with false adds 100. So 0 means the continuation was lost,
    // 1 is right, and more than 1 means a second run or a wrong result.
    task->ContinueWith([&](bool ok) { raced += ok ? 1 : 100; });
    // After the join both calls have returned. Whichever came second has run the continuation, so
    // the counters are final and can be read.
    completer.join();
    EXPECT_FALSE(task->Complete(false)) << "completes once";
    lost += raced == 0 || first == 0;
    doubled += raced > 1 || first > 1;
  }
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(doubled, 0);
}

TEST_F(RemoteConfigTest, FetchCompletesOnAWorkerExactlyOnceWithARacingContinuation) {
  const std::string path = persistent() + "/remote_config.json";
  Write(path, R"({"Key": 7})");
  const auto main_id = std::this_thread::get_id();
  for (int round = 0; round < 300; ++round) {
    std::barrier start(2);
    // The hook runs as part of the fetch and holds it until the adder thread arrives. It refers to
    // this round's barrier, so the fetch has to be over before the round ends.
    rc().SetFetchHook([&] {
      start.arrive_and_wait();  // the fetch finishes while the continuation is being added
      return true;
    });
    std::atomic<int> runs{0};
    std::atomic<bool> on_main{false};
    auto task = rc().FetchAndActivate();
    std::thread adder([&] {
      start.arrive_and_wait();
      task->ContinueWith([&](bool ok) {
        runs += ok ? 1 : 100;
        on_main = std::this_thread::get_id() == main_id;
      });
    });
    adder.join();
    // The join makes sure the continuation was added and WaitIdle() that the fetch is over; runs
    // is final only after both.
    rc().WaitIdle();
    ASSERT_EQ(runs, 1) << "round " << round;
    // The continuation runs on the worker or, when added too late for that, possibly on the
    // adder's thread. Neither is the main thread.
    EXPECT_FALSE(on_main);
  }
  EXPECT_EQ(rc().GetLong("Key"), 7);
}

TEST_F(RemoteConfigTest, TypedValuesAndTheirSources) {
  Write(persistent() + "/remote_config.json",
        R"({"VexoAdsDepthLevel": {"d5": 5, "d10": 10}, "Big": 3000000000, "Flag": true, "Name": "town",
            "Quoted": "5", "Real": 2.5, "Word": "maybe"})");
  // Name has a remote value and a default, which shows that the remote one wins. Fallback has only
  // the default.
  rc().SetDefaults({{"Fallback", "12"}, {"Name", "default"}});
  bool done = false, success = false;
  rc().FetchAndActivate([&](bool ok) {
    done = true;
    success = ok;
  });
  // The callback sets plain bools, so they are read only once the fetch and its callback are over.
  rc().WaitIdle();
  ASSERT_TRUE(done);
  EXPECT_TRUE(success);

  EXPECT_EQ(rc().GetValue("Name").string_value(), "town");
  EXPECT_EQ(rc().GetValue("Name").source(), RemoteValueSource::Remote);
  EXPECT_EQ(rc().GetValue("Fallback").source(), RemoteValueSource::Default);
  EXPECT_EQ(rc().GetValue("Fallback").long_value(), 12);
  EXPECT_EQ(rc().GetValue("Big").long_value(), 3000000000LL);
  EXPECT_EQ(rc().GetValue("Quoted").long_value(), 5);
  EXPECT_TRUE(rc().GetValue("Flag").bool_value());
  EXPECT_DOUBLE_EQ(rc().GetValue("Real").double_value(), 2.5);
  // A nested object is returned as compact JSON text with its keys sorted as strings. "d10" comes
  // before "d5" because '1' sorts before '5', although the file has them the other way round.
  EXPECT_EQ(rc().GetValue("VexoAdsDepthLevel").string_value(), R"({"d10":10,"d5":5})");
  EXPECT_THROW(rc().GetValue("Word").long_value(), std::invalid_argument);
  EXPECT_THROW(rc().GetValue("Word").bool_value(), std::invalid_argument);
  // A fraction is refused and not cut to 2.
  EXPECT_THROW(rc().GetValue("Real").long_value(), std::invalid_argument);
  // The text is a proper number but far above the 64-bit limit of about 9.2 x 10^18, so the
  // exception is out_of_range and not invalid_argument.
  EXPECT_THROW(RemoteConfigValue("99999999999999999999", RemoteValueSource::Remote).long_value(), std::out_of_range);
  auto missing = rc().GetValue("Missing");
  EXPECT_EQ(missing.source(), RemoteValueSource::Static);
  EXPECT_EQ(missing.string_value(), "");
  EXPECT_THROW(missing.long_value(), std::invalid_argument);
  EXPECT_EQ(rc().GetLong("Word"), 0) << "the forgiving reads give zero";
  EXPECT_FALSE(rc().GetBool("Missing"));
}

TEST_F(RemoteConfigTest, FailedFetchStillCompletesAndKeepsTheValues) {
  const std::string path = persistent() + "/remote_config.json";
  Write(path, R"({"Key": "first"})");
  rc().FetchAndActivate()->Wait(5s);
  // Broken JSON, valid JSON that is an array, and an empty file: none of them is a JSON object, so
  // each fetch fails and "first" stays active.
  for (const char* bad : {"{broken", "[1, 2]", ""}) {
    Write(path, bad);
    auto task = rc().FetchAndActivate();
    // Wait() tells whether the task ended and succeeded() how. A failed fetch must still complete,
    // or whoever waits on it would hang.
    ASSERT_TRUE(task->Wait(5s));
    EXPECT_FALSE(task->succeeded()) << bad;
    EXPECT_EQ(rc().GetString("Key"), "first") << bad;
  }
  EXPECT_TRUE(HasLog("Warning: Remote config fetch failed: remote values file " + path + " is not a JSON object"));

  rc().SetFetchHook([] { return false; });
  auto refused = rc().FetchAndActivate();
  ASSERT_TRUE(refused->Wait(5s));
  EXPECT_FALSE(refused->succeeded());
  rc().WaitIdle();
}

TEST_F(RemoteConfigTest, ActivateMakesOnlyFetchedValuesActive) {
  Write(persistent() + "/remote_config.json", R"({"Key": 1})");
  auto nothing = rc().Activate();
  ASSERT_TRUE(nothing->Wait(5s));
  EXPECT_FALSE(nothing->succeeded()) << "nothing fetched yet";
  ASSERT_TRUE(rc().Fetch()->Wait(5s));
  rc().WaitIdle();
  EXPECT_EQ(rc().GetValue("Key").source(), RemoteValueSource::Static) << "fetched, not active";
  auto activated = rc().Activate();
  ASSERT_TRUE(activated->Wait(5s));
  EXPECT_TRUE(activated->succeeded());
  EXPECT_EQ(rc().GetLong("Key"), 1);
  rc().WaitIdle();
}

TEST_F(RemoteConfigTest, DefaultPathPrefersThePersistentFolder) {
  // Neither folder has the file yet, so the streaming path is returned without a file being there.
  EXPECT_EQ(DefaultRemoteValuesPath(), streaming() + "/remote_config.json");
  Write(persistent() + "/remote_config.json", "{}");
  EXPECT_EQ(DefaultRemoteValuesPath(), persistent() + "/remote_config.json");
  rc().SetSourcePath("/elsewhere/values.json");
  EXPECT_EQ(rc().source_path(), "/elsewhere/values.json");
}

TEST_F(RemoteConfigTest, RemoteSettingsReadIntegersAndRaiseUpdatedOnTheMainThread) {
  // The sampling key of the analytics sink starts with a Cyrillic letter.
  Write(streaming() + "/remote_config.json",
        "{\"\xD0\xA1uttingScreenViewEvent\": 3, \"Text\": \"5\", \"Real\": 1.5, \"Huge\": 3000000000}");
  int updates = 0;
  RemoteSettings::Updated().Add({this, [&] { ++updates; }});
  RemoteSettings::ForceUpdate();
  EXPECT_EQ(updates, 0) << "raised in the next frame";
  // \xD0\xA1 is the UTF-8 form of the Cyrillic letter that looks like a Latin C. The 10 is the
  // fallback argument, so a 3 can only have come from the file.
  EXPECT_EQ(RemoteSettings::GetInt("\xD0\xA1uttingScreenViewEvent", 10), 3);
  EXPECT_EQ(RemoteSettings::GetInt("CuttingScreenViewEvent", 10), 10) << "Latin C is another key";
  // GetInt() converts nothing: the quoted "5" and the 1.5 below both give the fallback, whereas
  // RemoteConfig reads a quoted "5" as 5.
  EXPECT_EQ(RemoteSettings::GetInt("Text", 10), 10);
  EXPECT_EQ(RemoteSettings::GetInt("Real", 10), 10);
  EXPECT_EQ(RemoteSettings::GetInt("Huge", 10), 10) << "out of 32-bit range";
  EXPECT_EQ(RemoteSettings::GetLong("Huge"), 3000000000LL);
  EXPECT_FLOAT_EQ(RemoteSettings::GetFloat("Real"), 1.5f);
  Frame();
  EXPECT_EQ(updates, 1);

  Write(streaming() + "/remote_config.json", "not json");
  RemoteSettings::ForceUpdate();
  EXPECT_EQ(RemoteSettings::GetInt("\xD0\xA1uttingScreenViewEvent", 10), 3) << "a bad file keeps the values";
  EXPECT_TRUE(HasLog("Warning: Remote settings: " + streaming() +
                     "/remote_config.json is not a JSON object; keeping the values in use"));
  Frame();
  // The event is raised after a bad file as well, so a listener cannot take it as a sign that
  // values changed.
  EXPECT_EQ(updates, 2);
}

}  // namespace
}  // namespace engine::testing
