// The program's command line, run as a child process: bad values end the run
// at once with a message and exit code 2, as --seconds always did.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// `code` stays -1 when no exit status was obtained, a value no test here expects, so a run that
// never started cannot pass for a finished one.
struct Outcome {
  int code = -1;
  std::string output;  // stdout and stderr
};

// One data folder per test process, removed when it ends.
struct DataFolder {
  std::string path = (fs::temp_directory_path() / ("vexo_app_" + std::to_string(::getpid()))).string();
  ~DataFolder() {
    // The error_code overload keeps a failed removal from throwing, which inside a destructor
    // would end the test process.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// `args` goes into a shell command as it is, so a caller must quote any path in it that may hold
// spaces.
Outcome RunApp(const std::string& args) {
  // Made on the first call and shared by every later run in this process, so what one run leaves
  // in the folder is there for the next.
  static const DataFolder folder;
  const std::string& data = folder.path;
  // popen reads only stdout, so stderr is merged into it; stdin is empty so that the child cannot
  // wait for a terminal.
  std::string cmd =
      std::string(VEXO_APP_PATH) + " --headless --deterministic --data-dir '" + data + "' " + args + " 2>&1 </dev/null";
  Outcome r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  // Reached only after the pipe is read to its end. The result is a wait status, not the exit
  // code: on Linux an exit with 2 arrives as 512, and WEXITSTATUS turns it back into 2.
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(AppCommandLine, ScriptedInputTakesFiniteValuesOnly) {
  // Each message tells which part was refused: "1,2@-1" fails on its seconds, "nan,nan@1" on its
  // coordinates.
  struct Row {
    const char* args;
    const char* message;
  } rows[] = {
      {"--seconds nan", "bad value for --seconds: 'nan' (expected a number of seconds, 0 or more)"},
      {"--tap 1,2@nan", "--tap takes VALUE@SECONDS, with SECONDS a number, 0 or more"},
      {"--tap 1,2@-1", "--tap takes VALUE@SECONDS, with SECONDS a number, 0 or more"},
      {"--key Escape@inf", "--key takes VALUE@SECONDS, with SECONDS a number, 0 or more"},
      {"--tap nan,nan@1", "--tap takes X,Y@SECONDS"},
      {"--tap 1,inf@1", "--tap takes X,Y@SECONDS"},
      {"--drag 1,2:nan,4@1", "--drag takes X1,Y1:X2,Y2[:X3,Y3...]@SECONDS"},
      {"--drag 1,2:3,4:5@1", "--drag takes X1,Y1:X2,Y2[:X3,Y3...]@SECONDS"},
      {"--drag 1,2@1", "--drag takes X1,Y1:X2,Y2[:X3,Y3...]@SECONDS"},
      {"--drag 1,2:3,4@inf", "--drag takes VALUE@SECONDS, with SECONDS a number, 0 or more"},
      {"--content /nonexistent", "bad value for --content: '/nonexistent' (expected an existing content folder)"},
      {"--tap", "--tap needs a value"},
      {"--platform windows", "bad value for --platform: 'windows' (expected linux, android or ios)"},
      {"--safe-area 100,100,1e9,1e9",
       "bad value for --safe-area: '100,100,1e9,1e9' (expected X,Y,W,H inside the 1280x720 screen, W and H above 0)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args);
    // The row comes last, so a bare "--tap" really has no value after it. One frame keeps the run
    // short if a bad value is accepted.
    Outcome r = RunApp("--frames 1 " + std::string(row.args));
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find(row.message), std::string::npos) << r.output;
  }
}

// The one picture asked for and not saved fails the run; saved, the run passes.
TEST(AppCommandLine, AnUnsavedScreenshotFailsTheRun) {
  // An existing folder as the target makes the save fail.
  const std::string folder = fs::temp_directory_path().string();
  Outcome r = RunApp("--frames 2 --screenshot '" + folder + "'");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.output.find("Cannot save screenshot " + folder + ": it is a folder"), std::string::npos) << r.output;
  const std::string picture = folder + "/vexo_app_shot_" + std::to_string(::getpid()) + ".png";
  r = RunApp("--frames 2 --screenshot '" + picture + "'");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_TRUE(fs::is_regular_file(picture));
  // The picture lies outside the shared data folder, whose cleanup would miss it.
  fs::remove(picture);
}

TEST(AppCommandLine, SceneThatCannotBeADestinationIsNamed) {
  Outcome r = RunApp("--seconds 6 --scene InitScene");
  EXPECT_NE(r.output.find("--scene: InitScene is the start scene and cannot be a destination"), std::string::npos)
      << r.output;
}

}  // namespace
