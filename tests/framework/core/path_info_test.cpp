/*
 * Checks how a file location is put together from a path pair, a language, a platform folder and a
 * version, and that the component types named by content can be found in the registry. The
 * location depends on the settings in use, so the first test installs one settings object, then a
 * second, and repeats a call to show the difference.
 */
#include "framework/core/path_info.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/registry.h"
#include "framework/core/vexo_settings.h"
#include "framework/localization/languages.h"
#include "tests/support/test_engine.h"

namespace Vexo {
namespace {

using Lang = Languages::Language;
using P = PathInfoExtensions;

TEST(PathInfo, Locations) {
  engine::testing::TestEngine te;
  const std::string root = "https://cdn.example.org/content/";
  auto settings = std::make_unique<VexoSettingsData>();
  settings->global_bundle_storage_path = root;
  VexoSettings::Use(std::move(settings));
  const PathInfo bundle{"main", ".locale"};
  const std::string platform = P::GetPlatformFolderName(engine::RuntimePlatform::Android);
  EXPECT_EQ(platform, "AndroidBundles");
  // The language name takes the place of the prefix "main", while the ".locale" ending is kept.
  EXPECT_EQ(P::Path(bundle, Lang::English, "/streaming", platform, "5", false, true),
            root + "AndroidBundles/5/english.locale");
  // An empty version removes its folder together with the slash, leaving no double slash.
  EXPECT_EQ(P::Path(bundle, Lang::English, "/streaming", platform, "", false, true),
            root + "AndroidBundles/english.locale");
  // Here the second field is a whole file name and goes straight after the root, with no platform
  // or language part.
  EXPECT_EQ(P::ToString({"main", "nonlanguage.locale"}), root + "nonlanguage.locale");
  EXPECT_TRUE(P::IsHttps(bundle, Lang::English, true));
  EXPECT_TRUE(P::IsLocal({"http://plain.example.org/", ""}, Lang::English, true));
  EXPECT_EQ(P::PathResource({"LanguageText/Text", ""}, Lang::Russian, true, false), "LanguageText/Textrussian");
  EXPECT_EQ(P::PathResource({"https://h/dir/Text", ""}, Lang::English, true, true), "dir/Textenglish");

  // A language shipped with the application: the streaming-assets folder, no version folder.
  settings = std::make_unique<VexoSettingsData>();
  settings->global_bundle_storage_path = root;
  // Only English is listed as local, so the Russian resource path below stays as it was.
  settings->localized_local_storage = {Lang::English};
  VexoSettings::Use(std::move(settings));
  EXPECT_EQ(P::Path(bundle, Lang::English, "/streaming", platform, "5", false, true),
            "/streaming/AndroidBundles/english.locale");
  EXPECT_EQ(P::PathResource({"LanguageText/Text", ""}, Lang::Russian, true, false), "LanguageText/Textrussian");

  EXPECT_TRUE((PathInfo{"a", "b"} == PathInfo{"a", "b"}));
  // Equal pairs must hash alike, or lookups in unordered containers would miss them.
  EXPECT_EQ(std::hash<PathInfo>{}({"a", "b"}), std::hash<PathInfo>{}({"a", "b"}));
  // The settings are static, so the test's own object must not stay in use.
  VexoSettings::Reset();
}

// Content names these types; they must survive linking.
TEST(Registrations, ComponentsTheContentNames) {
  // A linker may leave out a library object that no code refers to, and a type registered only
  // from there would then be missing at run time. The streamed name tells which one is gone.
  for (const char* name : {"OrderedSceneObject",   "WarningPanel",      "ServiceMessage",
                           "PointerClickHandler",  "QuitMenu",          "PausePanel",
                           "PauseButton",          "PauseToggleButton", "SettingsPanel",
                           "EndlessRotation",      "DestroyWithDelay",  "ObsoletedPrefabComponent",
                           "QualitySettingsMenu",  "Alignment",         "SafeAreaAlignment",
                           "SafeAreaContainer",    "SmartAspectRatio",  "NoInternetPlug",
                           "UpdateAppButton",      "SwitchBackToScene", "KeyListener",
                           "ApplicationEventAgent"})
    EXPECT_NE(engine::TypeRegistry::Find(name), nullptr) << name;
}

}  // namespace
}  // namespace Vexo
