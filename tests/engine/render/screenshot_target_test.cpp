#include "engine/render/screenshot_target.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/test_engine.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

class ScreenshotTargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vexo_shots_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "chosen");
    fs::create_directories(dir_ / "outside");
    std::ofstream(dir_ / "outside/precious.txt") << "keep";
    std::ofstream(dir_ / "chosen/old.png") << "old";
    fs::create_symlink(dir_ / "outside/precious.txt", dir_ / "chosen/link.png");
    ASSERT_EQ(mkfifo((dir_ / "chosen/device.png").c_str(), 0600), 0);  // stands in for /dev/null
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Writes "PNG" at `name` below the chosen folder; the refusal, or empty.
  std::string Write(const std::string& name) {
    std::string why;
    bool ok = ReplaceScreenshotFile((dir_ / "chosen" / name).string(),
                                    [](const std::string& tmp) { return !!(std::ofstream(tmp) << "PNG"); }, why);
    EXPECT_EQ(ok, why.empty());
    return why;
  }
  fs::path dir_;
};

TEST_F(ScreenshotTargetTest, OnlyRegularOrMissingFilesAreWritten) {
  struct Row {
    const char* name;
    std::string why;
  } rows[] = {
      {"old.png", ""},                 // a regular file is replaced
      {"new.png", ""},                 // a missing one is made
      {"deep/er/new.png", ""},         // with the folders it needs
      {"link.png", "it is a link"},    // never written through, never replaced
      {"device.png", "it is a pipe"},  // a device or pipe keeps what it is
      {"deep", "it is a folder"},
      {"old.png/x.png", (dir_ / "chosen/old.png").string() + " is not a folder"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Write(row.name), row.why);
    if (row.why.empty()) {
      EXPECT_EQ(Read(dir_ / "chosen" / row.name), "PNG");
    }
  }
  EXPECT_TRUE(fs::is_symlink(dir_ / "chosen/link.png"));
  EXPECT_EQ(Read(dir_ / "outside/precious.txt"), "keep");
  EXPECT_TRUE(fs::is_fifo(dir_ / "chosen/device.png"));
  // Nothing half-written is left beside them.
  int files = 0;
  for (auto& e : fs::recursive_directory_iterator(dir_)) files += e.is_regular_file() && !e.is_symlink();
  EXPECT_EQ(files, 4);  // precious, old, new, deep/er/new

  EXPECT_EQ(ScreenshotFolderProblem((dir_ / "chosen").string(), false), "");
  EXPECT_EQ(ScreenshotFolderProblem((dir_ / "chosen/old.png").string(), false), "it is not a folder");
  EXPECT_EQ(ScreenshotFolderProblem((dir_ / "chosen/link.png").string(), false), "it is a link");
  EXPECT_EQ(ScreenshotFolderProblem((dir_ / "made/here").string(), true), "");
  EXPECT_TRUE(fs::is_directory(dir_ / "made/here"));
}

// A write that fails says why, and the picture already there stays whole.
TEST_F(ScreenshotTargetTest, AFailedWriteNamesTheReasonAndKeepsTheOldPicture) {
  // A file-size limit stands in for a full disk: write(2) fails with EFBIG.
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  small.rlim_cur = 2;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string why;
  bool ok = ReplaceScreenshotFile((dir_ / "chosen/old.png").string(), std::string("PNG picture"), why);
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(ok);
  EXPECT_EQ(why, "cannot write the picture: File too large");
  EXPECT_EQ(Read(dir_ / "chosen/old.png"), "old");
  int files = 0;
  for (auto& e : fs::directory_iterator(dir_ / "chosen")) files += e.is_regular_file() && !e.is_symlink();
  EXPECT_EQ(files, 1);  // no temporary left
}

// Through the engine: a bad path is refused when the run starts, with a clear
// line, and the thing at the path is left as it was.
TEST_F(ScreenshotTargetTest, TheEngineRefusesABadPathAtTheStartAndLeavesItAlone) {
  struct Row {
    std::string path;
    int interval;
    std::string error;
  } rows[] = {
      {(dir_ / "chosen/device.png").string(), 0,
       "Cannot save screenshot " + (dir_ / "chosen/device.png").string() + ": it is a pipe"},
      {(dir_ / "chosen/link.png").string(), 2,
       "Cannot save screenshots in " + (dir_ / "chosen/link.png").string() + ": it is a link"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    testing::TestEngineOptions o;
    o.width = o.height = 16;
    o.start = false;
    {
      testing::TestEngine te(o);
      te.options().screenshot_path = row.path;
      te.options().screenshot_interval = row.interval;
      te.Restart();
      te.Step(3);
      EXPECT_TRUE(te.HasLog(row.error));
    }
    EXPECT_TRUE(fs::is_fifo(dir_ / "chosen/device.png"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "chosen/link.png"));
    EXPECT_EQ(Read(dir_ / "outside/precious.txt"), "keep");
  }
  // A frame name that is a link inside a good folder is refused too.
  fs::create_symlink(dir_ / "outside/precious.txt", dir_ / "chosen/frame_000002.png");
  testing::TestEngineOptions o;
  o.width = o.height = 16;
  o.start = false;
  testing::TestEngine te(o);
  te.options().screenshot_path = (dir_ / "chosen").string();
  te.options().screenshot_interval = 2;
  te.Restart();
  te.Step(4);
  EXPECT_TRUE(te.HasLog("Cannot save screenshot " + (dir_ / "chosen/frame_000002.png").string() + ": it is a link"));
  EXPECT_TRUE(fs::exists(dir_ / "chosen/frame_000004.png"));
  EXPECT_EQ(Read(dir_ / "outside/precious.txt"), "keep");
}

}  // namespace
}  // namespace engine
