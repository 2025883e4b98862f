#include "engine/platform/url_opener.h"

#include "engine/core/application.h"
#include "platform_fixture.h"

namespace engine::testing {
namespace {

class UrlOpenerTest : public PlatformTest {};

TEST_F(UrlOpenerTest, OnlyHttpAndHttpsReachTheProgramAsOneArgument) {
  std::vector<std::vector<std::string>> spawned;
  // Returning true plays a successful start, so the opener's result depends on its address check
  // alone.
  DesktopUrlOpener opener([&](const std::vector<std::string>& argv) {
    spawned.push_back(argv);
    return true;
  });
  const std::vector<std::string> accepted = {
      "https://play.example.com/store/apps/details?id=com.vexo.town&hl=en", "HTTP://example.com",
      "https://example.com/$(reboot);`id`|x&y",  // a shell would run these; no shell sees them
  };
  // Other schemes, a missing host, a space or newline inside, and text that xdg-open could take
  // for an option.
  const std::vector<std::string> refused = {
      "",
      "javascript:alert(1)",
      "file:///etc/passwd",
      "market://details?id=x",
      "itms-apps://itunes.apple.com/app/id1",
      "-e http://example.com",
      "http://",
      "https:///path",
      "http://exa mple.com",
      "http://example.com/\nrm",
      "ftp://example.com",
  };
  for (auto& url : accepted) EXPECT_TRUE(opener(url)) << url;
  for (auto& url : refused) {
    EXPECT_FALSE(opener(url)) << url;
    EXPECT_TRUE(HasLog("Warning: Open URL refused: \"" + url + "\" is not an http or https address")) << url;
  }
  // Three starts for fourteen calls shows that no refused address got through, and the assert
  // guards the indexing below.
  ASSERT_EQ(spawned.size(), accepted.size());
  for (size_t i = 0; i < accepted.size(); ++i)
    EXPECT_EQ(spawned[i], (std::vector<std::string>{"xdg-open", accepted[i]}));
}

TEST_F(UrlOpenerTest, FailedStartIsReportedAsFailure) {
  DesktopUrlOpener opener([](const std::vector<std::string>&) { return false; });
  EXPECT_FALSE(opener("https://example.com"));
  EXPECT_TRUE(HasLog("Warning: Open URL failed: could not start xdg-open for https://example.com"));
}

TEST_F(UrlOpenerTest, SpawnRunsAProgramWithoutAShell) {
  // "true" exists everywhere; a command line with a shell operator is not a program name.
  EXPECT_TRUE(DesktopUrlOpener::SpawnProcess({"true", "a; false"}));
  // The whole string is looked up as one program name; a shell would have run "true" and then
  // "false".
  EXPECT_FALSE(DesktopUrlOpener::SpawnProcess({"true; false"}));
  EXPECT_FALSE(DesktopUrlOpener::SpawnProcess({}));
  DesktopUrlOpener::ReapChildren();
}

TEST_F(UrlOpenerTest, RecordingOpenerIsKeptAtStartAndRecordsThroughApplication) {
  auto& recorder = UrlOpeners::InstallRecording();
  PlatformServices::Start();  // must not replace it with the launching one
  EXPECT_TRUE(Application::OpenURL("https://example.com/policy"));
  EXPECT_FALSE(Application::OpenURL("mailto:someone@example.com"));
  EXPECT_EQ(recorder.opened(), (std::vector<std::string>{"https://example.com/policy"}));
  // Refused addresses are recorded as well: entries() holds both calls, while opened() holds the
  // accepted one.
  ASSERT_EQ(recorder.entries().size(), 2u);
  EXPECT_FALSE(recorder.entries()[1].accepted);
}

}  // namespace
}  // namespace engine::testing
