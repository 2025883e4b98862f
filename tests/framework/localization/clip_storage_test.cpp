/*
 * Checks how LocalizationManager stores and finds sounds by name, and whom it tells when the
 * language changes. The manager is reached through static calls and is set up by the engine's
 * start-up hook, so each test creates its TestEngine before touching it. Results are read from
 * returned clips, from a subscribed handler and from the log.
 */
#include <gtest/gtest.h>

#include "framework/core/vexo_debug.h"
#include "framework/localization/localization_manager.h"
#include "tests/support/test_engine.h"

namespace Vexo {
namespace {

using Lang = Languages::Language;

// Builds the log prefix with the framework's own helper, so the expected lines follow any change
// to it.
std::string Tag() { return Utility::VexoDebugExtensions::GetTag(Utility::VexoDebug::Localization); }

TEST(ClipStorage, SoundsByNameWithoutRegardToCase) {
  engine::testing::TestEngine te;  // the start-up hook installs the resource storage
  ASSERT_NE(LocalizationManager::storage(), nullptr);
  LocalizationManager::storage()->language_sounds.clear();  // the shipped clips are not part of this test
  LocalizationManager::storage()->nonlanguage_sounds.clear();
  te.ClearLog();
  auto* hello = engine::AudioClip::Create("hello", 10, 1, 44100);
  auto* bell = engine::AudioClip::Create("Bell", 10, 1, 44100);
  auto* bell2 = engine::AudioClip::Create("bell", 10, 1, 44100);
  // The flag picks the table: true stores among the language sounds, false in the shared one.
  LocalizationManager::AddSound(hello, true);
  LocalizationManager::AddSound(bell, true);
  LocalizationManager::AddSound(bell2, true);
  // "bell" and "Bell" are the same name here, so the second clip is refused and logged.
  EXPECT_TRUE(te.HasLogContaining(Tag() + "Can't add sound [bell]"));
  EXPECT_EQ(LocalizationManager::GetSound("Hello"), hello);
  EXPECT_EQ(LocalizationManager::GetSound("HELLO"), hello);
  EXPECT_EQ(LocalizationManager::GetSound("BELL"), bell);  // the first clip stays

  // With an empty shared table an unknown name is null without an error.
  te.ClearLog();
  EXPECT_EQ(LocalizationManager::GetSound("nothing"), nullptr);
  EXPECT_TRUE(te.log().empty());
  auto* wind = engine::AudioClip::Create("wind", 10, 1, 44100);
  LocalizationManager::AddSound(wind, false);
  EXPECT_EQ(LocalizationManager::GetSound("nothing"), nullptr);
  // The same miss is now logged, because the shared table has an entry.
  EXPECT_TRUE(te.HasLog(Tag() + "Sound [nothing] not found!"));
  for (auto* clip : {hello, bell, bell2, wind}) engine::DestroyImmediate(clip);
}

TEST(ClipStorage, LanguageChanges) {
  engine::testing::TestEngine te;
  std::vector<Lang> heard;
  // The addresses of heard and te are the delegate keys; they differ so that both handlers count
  // as separate subscriptions.
  LocalizationManager::OnLanguageLoaded() += engine::Delegate<void(Lang)>(&heard, [&](Lang l) { heard.push_back(l); });
  LocalizationManager::OnLanguageLoaded() +=
      engine::Delegate<void(Lang)>(&te, [](Lang) { throw std::runtime_error("broken handler"); });
  // The next call only tests the "already loaded" path if the start language is English.
  ASSERT_EQ(LocalizationManager::GetLanguage(), Lang::English);
  LocalizationManager::SetLanguage(Lang::English);  // already loaded: nothing
  EXPECT_TRUE(heard.empty());
  LocalizationManager::SetLanguage(Lang::Russian);
  LocalizationManager::SetLanguage(Lang::German);  // not offered: kept, raised again
  EXPECT_TRUE(te.HasLog(Tag() + "Language are not available for project German"));
  // The refused German request reports Russian again, which accounts for the second entry.
  EXPECT_EQ(heard, (std::vector<Lang>{Lang::Russian, Lang::Russian}));
  EXPECT_EQ(LocalizationManager::OnLanguageLoaded().Count(), 1);  // the throwing handler is gone
  EXPECT_EQ(LocalizationManager::GetLanguage(), Lang::Russian);
}

}  // namespace
}  // namespace Vexo
