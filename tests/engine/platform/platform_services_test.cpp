/*
 * Checks the small services around the platform frame: start-up registrations, the main-thread
 * queue, the clipboard and the skipped splash movie. Queued work needs a Frame() to run, while the
 * clipboard and movie calls answer at once.
 */
#include "engine/platform/platform_services.h"

#include "engine/core/registry.h"
#include "engine/core/subsystem.h"
#include "engine/platform/ads_sdk.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/handheld.h"
#include "engine/platform/main_thread_queue.h"
#include "platform_fixture.h"

namespace engine::testing {
namespace {

class PlatformServicesTest : public PlatformTest {};

TEST_F(PlatformServicesTest, RegistrationsSurviveLinking) {
  // A linker can leave out an object file of a static library that nothing refers to, and its
  // registrations go with it. Looking entries up by name or type id shows whether they are there.
  auto& entries = Systems::Entries();
  EXPECT_NE(std::find_if(entries.begin(), entries.end(), [](auto& e) { return e.name == "PlatformSystem"; }),
            entries.end());
  EXPECT_NE(TypeRegistry::Find("BannerAdObject"), nullptr);
  EXPECT_NE(EnumRegistry::Find(typeid(AdSize)), nullptr);
  EXPECT_NE(EnumRegistry::Find(typeid(AdPosition)), nullptr);
}

TEST_F(PlatformServicesTest, QueuedWorkRunsAtTheNextFrameAndAFailureEndsOnlyItself) {
  std::vector<int> order;
  MainThreadQueue::Post([&] {
    order.push_back(1);
    // Work posted from inside a callback goes to the next frame, so 3 comes after 2, and a
    // callback that keeps posting itself cannot hold up one frame forever.
    MainThreadQueue::Post([&] { order.push_back(3); });  // waits for the next frame
  });
  // Placed between two good callbacks: the exception is caught and logged for this one alone, and
  // the next still appends 2 in the same frame.
  MainThreadQueue::Post([] { throw std::runtime_error("bad callback"); });
  MainThreadQueue::Post([&] { order.push_back(2); });
  Frame();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_TRUE(HasLog("Exception: std::runtime_error: bad callback"));
  Frame();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(PlatformServicesTest, ClipboardFallsBackToMemory) {
  Clipboard::Set("first");
  EXPECT_EQ(Clipboard::Get(), "first");
  std::string system;
  // The backend is a pair of functions, read then write. The read one returns false while system
  // is empty, which plays the part of an unreadable clipboard.
  Clipboard::SetBackend({[&](std::string& out) {
                           out = system;
                           return !system.empty();
                         },
                         [&](const std::string& t) {
                           system = t;
                           return true;
                         }});
  Clipboard::Set("second");
  EXPECT_EQ(system, "second");
  // Makes the read fail, so Get() has to use the copy that Set() kept in memory besides writing to
  // the backend.
  system.clear();
  EXPECT_EQ(Clipboard::Get(), "second") << "an unreadable system clipboard gives the copy";
}

TEST_F(PlatformServicesTest, SplashMovieLogsAndReturns) {
  EXPECT_FALSE(Handheld::PlayFullScreenMovie("Splash.mp4"));
  EXPECT_TRUE(HasLog("Log: Full-screen movie skipped on this platform: Splash.mp4"));
}

}  // namespace
}  // namespace engine::testing
