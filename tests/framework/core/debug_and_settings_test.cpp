/*
 * Checks the log channels, the text of wrapped exceptions, the gate in front of start-up hooks,
 * and the project settings with the version numbers and store links derived from them. The tests
 * set static state, such as a channel switch, a settings object or the configured platform, and
 * read the result back through static getters or the log that TestEngine captures. Because that
 * state carries over from one statement to the next, the order of steps within a test is part of
 * what it checks.
 */
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "framework/core/awake_static.h"
#include "framework/core/exceptions.h"
#include "framework/core/vexo_debug.h"
#include "framework/core/vexo_settings.h"
#include "framework/localization/languages.h"
#include "framework/scene_management/scene_loader_base.h"
#include "tests/support/test_engine.h"

using namespace Vexo;
using engine::testing::TestEngine;
using Vexo::Utility::VexoDebug;
using Vexo::Utility::VexoDebugExtensions;

TEST(VexoDebugLog, ChannelsFollowTheirDefaultsUntilForced) {
  TestEngine te;
  // A development build: Game is on; SceneLoader follows scene_loader_debug (off).
  VexoDebugExtensions::Log(VexoDebug::Game, "game line");
  VexoDebugExtensions::Log(VexoDebug::SceneLoader, "loader line");
  VexoDebugExtensions::Log(VexoDebug::Analytics, "analytics line");
  // Warnings and errors pass even on channels whose plain lines are dropped.
  VexoDebugExtensions::Warning(VexoDebug::SceneLoader, "loader warning");
  VexoDebugExtensions::Error(VexoDebug::Analytics, "analytics error");
  EXPECT_TRUE(te.HasLog("Vexo Game \u25BA game line"));
  EXPECT_FALSE(te.HasLogContaining("loader line"));
  EXPECT_FALSE(te.HasLogContaining("analytics line"));
  EXPECT_TRUE(te.HasLog("Vexo SceneLoader \u25BA loader warning"));
  EXPECT_TRUE(te.HasLog("Vexo Analytics \u25BA analytics error"));

  // Both channels are forced against their defaults here. SetAllDebug(false) later clears these
  // choices too: Game goes from forced off back to on, SceneLoader from forced on back to off.
  VexoDebugExtensions::SetEnabled(VexoDebug::Game, false);
  VexoDebugExtensions::SetEnabled(VexoDebug::SceneLoader, true);
  EXPECT_FALSE(VexoDebugExtensions::IsEnabled(VexoDebug::Game));
  EXPECT_TRUE(VexoDebugExtensions::IsEnabled(VexoDebug::SceneLoader));
  // The "Debug Vexo" toggle: on forces all, off returns every channel to its default rule.
  VexoDebugExtensions::SetAllDebug(true);
  EXPECT_TRUE(VexoDebugExtensions::IsEnabled(VexoDebug::Analytics));
  VexoDebugExtensions::SetAllDebug(false);
  EXPECT_TRUE(VexoDebugExtensions::IsEnabled(VexoDebug::Game));
  EXPECT_FALSE(VexoDebugExtensions::IsEnabled(VexoDebug::SceneLoader));
  // The colour is passed without its leading #, which the tag adds.
  EXPECT_EQ(VexoDebugExtensions::GetColoredTag("Vexo ADS", "0CB307"), "<color=#0CB307><b>Vexo ADS \u25BA </b></color>");
}

TEST(VexoDebugLog, CatchedExceptionMessageAndTrace) {
  TestEngine te;
  CatchedException c("NextFrameCall", InvalidOperationException("Empty"));
  // The text is built from the context, the type name of the inner exception and its message.
  EXPECT_STREQ(c.what(), "NextFrameCall InvalidOperationException - Empty");
  // The bracketed position is cut from the frame that has one, and a closing ^^^ line is added
  // even when nothing was cut.
  EXPECT_EQ(CatchedException::CleanStackTrace("at A () (at <00000000000000000000000000000000>:0)\nat B ()"),
            "at A ()\nat B ()\n^^^");
  EXPECT_EQ(CatchedException::CleanStackTrace("at C ()"), "at C ()\n^^^");
  // Standard exceptions work as well; their type name appears without the namespace.
  VexoDebugExtensions::Exception(VexoDebug::ADS, "show", std::runtime_error("no fill"));
  EXPECT_TRUE(te.HasLog("CatchedException: Vexo ADS \u25BA show runtime_error - no fill"));
}

TEST(StartupGate, OffSkipsGatedHooksOnceTheSettingsAreRead) {
  engine::testing::TestEngineOptions o;
  o.load_start_scene = true;
  // The engine is built but not started, which leaves time to close the gate before the start-up
  // hooks run.
  o.start = false;
  TestEngine te(o);
  EXPECT_TRUE(AwakeStatic::enabled);
  AwakeStatic::Done(nullptr);  // passes before the settings are read
  auto s = std::make_unique<VexoSettingsData>();
  s->static_awake_initialization = false;
  // Putting the settings in use is what closes the gate: enabled turns false here, and from then
  // on Done throws instead of returning.
  VexoSettings::Use(std::move(s));
  EXPECT_FALSE(AwakeStatic::enabled);
  try {
    AwakeStatic::Done<SceneManagement::SceneLoaderBase>();
    FAIL() << "the gate let the hook run";
  } catch (const AwakeStatic::SkipAwakeStatic& e) {
    EXPECT_STREQ(e.what(), "by Vexo Settings.");
    EXPECT_STREQ(e.stack_trace(), "");
  }
  // The hooks run only now, with the gate closed. The skip ends as a log line, and the engine goes
  // on stepping in the initial scene.
  te.Start();
  te.Step(10);
  // The scene loader's hook was skipped: no switch to the first scene.
  EXPECT_EQ(engine::Scene::Active()->name(), "InitScene");
  EXPECT_FALSE(SceneManagement::SceneLoaderBase::IsLoadingLevel());
  EXPECT_TRUE(te.HasLog("SkipAwakeStatic: by Vexo Settings."));
}

TEST(Settings, ProjectSettingsFromTheResourceFolderAndDerivedValues) {
  TestEngine te;
  const VexoSettingsData& s = VexoSettings::settings();
  EXPECT_EQ(s.first_scene_name, "MainMenu");
  EXPECT_FLOAT_EQ(s.transition_duration, 0.5f);
  EXPECT_EQ(s.transition_method, SceneManagement::TransitionMethod::Tween);
  EXPECT_EQ(s.available_languages,
            (std::vector<Languages::Language>{Languages::Language::English, Languages::Language::Russian}));
  ASSERT_EQ(s.audio_groups.size(), 3u);
  EXPECT_TRUE(s.audio_groups[2].isSoloGroup);
  EXPECT_TRUE(s.static_awake_initialization);
  EXPECT_EQ(s.localized_text_path.prefix, "LanguageText/Text");

  VexoSettingsData d;
  EXPECT_EQ(d.global_assets_version(), 1u);
  EXPECT_EQ(d.global_assets_version_folder(), "");
  engine::Application::config().version = "1.2.3";
  // Zero means that the number is taken from the application version, so "1.2.3" gives 123. A
  // custom value other than zero, such as 7, wins over it.
  d.custom_global_assets_version = 0;
  EXPECT_EQ(d.global_assets_version(), 123u);
  d.custom_global_assets_version = 7;
  EXPECT_EQ(d.global_assets_version(), 7u);

  // The dots drop out and the digits are read as one number without padding: "4.0.12" becomes
  // 4012. Text that is empty, has no digits or does not fit 32 bits, such as 99999999999, falls
  // back to 1.
  struct V {
    const char* text;
    uint32_t n;
  } versions[] = {{"", 1}, {"beta", 1}, {"99999999999", 1}, {"4.0.12", 4012}, {"1.2.3", 123}};
  for (auto& v : versions) EXPECT_EQ(ConstSettings::GetVersionNumber(v.text), v.n) << v.text;
}

TEST(Settings, MarketLinksPerPlatform) {
  TestEngine te;
  // The Linux player is a desktop player: no market link.
  EXPECT_EQ(ConstSettings::GetMarketURL("com.vexo.smalltown"), "");
  EXPECT_EQ(ConstSettings::GetMarketURL("x"), "");
  EXPECT_TRUE(te.HasLog("ConstSettings: GetMarketURL( app_alias ) is empty"));
  // The platform is read at each call, so changing the configuration is enough to switch the link
  // format.
  engine::Application::config().platform = engine::RuntimePlatform::Android;
  EXPECT_EQ(ConstSettings::GetMarketURL("com.vexo.smalltown"), "market://details?id=com.vexo.smalltown");
  // The referrer value is percent-encoded, %3D for = and %26 for &, so that the campaign fields
  // stay inside one query parameter.
  EXPECT_EQ(ConstSettings::GetApplicationMarketURL(),
            "market://details?id=com.vexo.smalltown&referrer=utm_source%3DOpenSelf%26utm_medium%3Dvexo_referral");
  // iOS: the store page, and the short link that carries the campaign to it.
  engine::Application::config().platform = engine::RuntimePlatform::IPhonePlayer;
  EXPECT_EQ(ConstSettings::GetMarketURL("1068466364"), "https://apps.apple.com/us/app/id1068466364");
  // The application identifier fills ibi and brings isi with it.
  EXPECT_EQ(ConstSettings::GetUTMLink("42", "src", "med", "camp", "com.vexo.town"),
            "https://vexo42.page.link/?link=https://apps.apple.com/app/apple-store/id42&ibi=com.vexo.town&isi=42"
            "&utm_source=src&utm_medium=med&utm_campaign=camp&efr=1");
  // Empty arguments leave out their parameters completely; without the identifier both ibi and isi
  // go.
  EXPECT_EQ(ConstSettings::GetUTMLink("42", "src", "", "", ""),
            "https://vexo42.page.link/?link=https://apps.apple.com/app/apple-store/id42&utm_source=src&efr=1");
  // The source decides whether a campaign link is built at all: without it the plain store page is
  // returned, even though a medium was given.
  EXPECT_EQ(ConstSettings::GetUTMLink("42", "", "med", "", ""), "https://apps.apple.com/us/app/id42");
  engine::Application::config().platform = engine::RuntimePlatform::Android;
  // Only the part before the slash names the icon file; "/extra" is dropped.
  std::string icon = ConstSettings::GetStorageIconPath("com.vexo.other/extra");
  EXPECT_EQ(icon, engine::Application::persistent_data_path() + "/VexoPromo/com.vexo.other.png");
}
