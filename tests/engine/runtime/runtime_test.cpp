/*
 * Checks how an engine run is configured and brought up: start-up hooks, stored preferences,
 * command-line parsing and the options that Application and Screen report. The hook, preference
 * and platform tests build a TestEngine and look at global state through static calls. The parsing
 * tests need no engine; they hand text to ParseCommandLine or ParseSystemLanguage and check the
 * verdict, the filled value and, for many refusals, the exact message. Those messages are compared
 * word for word, so rewording one in the parser means changing the tables here.
 */
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/startup.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

// A global because the hooks are plain functions without arguments and have no other way to reach
// the test.
std::vector<std::string> g_hooks;
// Logs the scene count, so "before:0" proves that no scene was there yet when the hook ran.
void BeforeHook() { g_hooks.push_back("before:" + std::to_string(SceneManager::scene_count())); }
// Dereferences the active scene, so it can only be registered for the phase after the start scene
// has loaded.
void AfterHook() { g_hooks.push_back("after:" + SceneManager::GetActiveScene()->name()); }
// Records itself before throwing; otherwise a hook that skipped and a hook that was not called
// would look the same in the log.
void SkippingHook() {
  g_hooks.push_back("skipping");
  throw StartupSkip();
}
VEXO_STARTUP_BEFORE_SCENE(BeforeHook);
VEXO_STARTUP_AFTER_SCENE(AfterHook);
VEXO_STARTUP_AFTER_SCENE(SkippingHook);

TEST(RuntimeTest, StartUpHooksRunBeforeAndAfterTheStartScene) {
  // Hooks are registered for the program and not for one test, so entries from an earlier engine
  // start could still be in the list.
  g_hooks.clear();
  testing::TestEngineOptions o;
  o.load_start_scene = true;
  testing::TestEngine te(o);
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"before:0", "after:InitScene", "skipping"}));
  EXPECT_FALSE(te.HasLogContaining("skipped"));  // a skip is silent
}

TEST(RuntimeTest, PreferencesSurviveARestartInTheSameDataFolder) {
  testing::TestEngine te;
  Prefs::SetInt("MNClock", 3);
  Prefs::SetString("UID", "abc");
  // Saved before the restart, which has to read the values back from the data folder. The default
  // of 0 given below differs from the stored 3, so a lost value would fail the check.
  Prefs::Save();
  te.Restart();
  EXPECT_EQ(Prefs::GetInt("MNClock", 0), 3);
  EXPECT_EQ(Prefs::GetString("UID", ""), "abc");
  EXPECT_EQ(Application::persistent_data_path(), te.data_dir());
}

TEST(RuntimeTest, CommandLine) {
  const char* argv[] = {"app",     "--headless",  "--seconds",    "3",         "--platform", "android", "--size",
                        "800x600", "--safe-area", "10,0,780,600", "--offline", "--lang",     "ru"};
  EngineOptions o;
  std::string err;
  // 13 is the number of entries in argv, program name included, and must change with the list. The
  // safe area fits the size given: 10 + 780 = 790, within 800 across, and 0 + 600 just reaches the
  // height.
  ASSERT_TRUE(ParseCommandLine(13, argv, o, err)) << err;
  EXPECT_TRUE(o.headless);
  EXPECT_FLOAT_EQ(o.seconds, 3);
  EXPECT_EQ(o.platform, "android");
  EXPECT_EQ(o.width, 800);
  EXPECT_FLOAT_EQ(o.safe_area[0], 10);
  EXPECT_FLOAT_EQ(o.safe_area[2], 780);
  EXPECT_TRUE(o.offline);
  // The option is the last argument, so there is nothing left to take as its value.
  const char* bad1[] = {"app", "--frames"};
  EXPECT_FALSE(ParseCommandLine(2, bad1, o, err));
  EXPECT_EQ(err, "--frames needs a value");
  const char* bad2[] = {"app", "--size", "big"};
  EXPECT_FALSE(ParseCommandLine(3, bad2, o, err));
  const char* bad3[] = {"app", "--seed", "x"};
  EXPECT_FALSE(ParseCommandLine(3, bad3, o, err));
  EXPECT_EQ(err, "bad value for --seed: 'x' (expected a whole number, 0 or more)");
}

// Each row is parsed on its own and either accepted or refused with exactly the message shown.
// Numbers must use up the whole text, so "3s", "7 " and "800x600x" fail on what is left over. A
// safe area must lie inside the screen: "0,0,1024,768" would be too tall for the default 1280x720,
// yet passes with --size 1024x768 even though that option comes after it.
TEST(RuntimeTest, CommandLineNumbersAreWholeAndSizesBounded) {
  struct Case {
    std::vector<const char*> args;
    const char* error;  // null: accepted
  } cases[] = {
      {{"--frames", "-1x"}, "bad value for --frames: '-1x' (expected a whole number of frames, 0 or more)"},
      {{"--frames", "-1"}, "bad value for --frames: '-1' (expected a whole number of frames, 0 or more)"},
      {{"--frames", "12"}, nullptr},
      {{"--seconds", "3s"}, "bad value for --seconds: '3s' (expected a number of seconds, 0 or more)"},
      {{"--seconds", "inf"}, "bad value for --seconds: 'inf' (expected a number of seconds, 0 or more)"},
      {{"--seed", "7 "}, "bad value for --seed: '7 ' (expected a whole number, 0 or more)"},
      {{"--screenshot-interval", "5x"},
       "bad value for --screenshot-interval: '5x' (expected a whole number of frames, 0 or more)"},
      {{"--size", "100000x100000"},
       "bad value for --size: '100000x100000' (expected WxH, each side from 1 to 8192 pixels)"},
      {{"--size", "800x600x"}, "bad value for --size: '800x600x' (expected WxH, each side from 1 to 8192 pixels)"},
      {{"--size", "0x600"}, "bad value for --size: '0x600' (expected WxH, each side from 1 to 8192 pixels)"},
      {{"--size", "8192x1"}, nullptr},
      {{"--safe-area", "1,2,3"}, "bad value for --safe-area: '1,2,3' (expected four numbers X,Y,W,H)"},
      {{"--safe-area", "1,2,3,4,5"}, "bad value for --safe-area: '1,2,3,4,5' (expected four numbers X,Y,W,H)"},
      {{"--safe-area", "1,2,3,4"}, nullptr},
      {{"--safe-area", "100,100,1e9,1e9"},
       "bad value for --safe-area: '100,100,1e9,1e9' (expected X,Y,W,H inside the 1280x720 screen, W and H above 0)"},
      {{"--safe-area", "0,0,-10,720"},
       "bad value for --safe-area: '0,0,-10,720' (expected X,Y,W,H inside the 1280x720 screen, W and H above 0)"},
      {{"--safe-area", "-1,0,1280,720"},
       "bad value for --safe-area: '-1,0,1280,720' (expected X,Y,W,H inside the 1280x720 screen, W and H above 0)"},
      {{"--safe-area", "0,0,1280,720"}, nullptr},
      // Judged against --size wherever it stands.
      {{"--safe-area", "0,0,1024,768", "--size", "1024x768"}, nullptr},
      {{"--platform", "windows"}, "bad value for --platform: 'windows' (expected linux, android or ios)"},
      {{"--platform", "ios"}, nullptr},
  };
  for (auto& c : cases) {
    // The parser expects the program name first, as in main, so the row's arguments start at index
    // 1.
    std::vector<const char*> argv{"app"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    // Fresh options for each row keep a size set by one row from changing the screen that the next
    // row's safe area is judged against.
    EngineOptions o;
    std::string err;
    bool ok = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), o, err);
    // Reads two arguments, so a row needs at least an option and one more entry.
    SCOPED_TRACE(std::string(c.args[0]) + " " + c.args[1]);
    EXPECT_EQ(ok, c.error == nullptr);
    if (c.error) {
      EXPECT_EQ(err, c.error);
    }
  }
}

// Accepts enum names in either case shown, numbers from 0 to 42, and locale codes with "_" or "-".
// For Chinese the region picks the script: TW gives Traditional, CN gives Simplified.
TEST(RuntimeTest, LanguageOptionTakesNamesNumbersAndLocaleCodes) {
  struct Case {
    const char* text;
    bool ok;
    SystemLanguage expected;
  } cases[] = {
      {"Catalan", true, SystemLanguage::Catalan},
      {"latvian", true, SystemLanguage::Latvian},
      {"25", true, SystemLanguage::Lithuanian},
      {"0", true, SystemLanguage::Afrikaans},
      {"42", true, SystemLanguage::Unknown},
      {"43", false, SystemLanguage::English},
      {"ru", true, SystemLanguage::Russian},
      {"pt_BR", true, SystemLanguage::Portuguese},
      {"zh-TW", true, SystemLanguage::ChineseTraditional},
      {"zh_CN", true, SystemLanguage::ChineseSimplified},
      {"ca", true, SystemLanguage::Catalan},
      {"Klingon", false, SystemLanguage::English},
      {"", false, SystemLanguage::English},
  };
  for (auto& c : cases) {
    SystemLanguage out = SystemLanguage::English;
    EXPECT_EQ(ParseSystemLanguage(c.text, out), c.ok) << c.text;
    // For refused texts only the return value counts; the language in those rows is a filler.
    if (c.ok) {
      EXPECT_EQ(out, c.expected) << c.text;
    }
  }
  EXPECT_STREQ(SystemLanguageName(SystemLanguage::SerboCroatian), "SerboCroatian");
  // Sends every number through its name and back, so two languages sharing a name, or a name the
  // parser doesn't know, would be caught. A language added after 42 needs this bound and the "43"
  // row changed.
  for (int n = 0; n <= 42; ++n) {
    SystemLanguage back = SystemLanguage::English;
    ASSERT_TRUE(ParseSystemLanguage(SystemLanguageName(static_cast<SystemLanguage>(n)), back)) << n;
    EXPECT_EQ(static_cast<int>(back), n);
  }
}

TEST(RuntimeTest, PlatformLanguageAndReachabilityComeFromTheOptions) {
  testing::TestEngineOptions o;
  o.platform = "android";
  o.language = "Ukrainian";
  o.offline = true;
  o.width = 2400;
  o.height = 1080;
  testing::TestEngine te(o);
  EXPECT_TRUE(Application::is_mobile_platform());
  EXPECT_EQ(Application::system_language(), SystemLanguage::Ukrainian);
  EXPECT_EQ(Application::internet_reachability(), NetworkReachability::NotReachable);
  EXPECT_EQ(Screen::width(), 2400);
}

}  // namespace
}  // namespace engine
