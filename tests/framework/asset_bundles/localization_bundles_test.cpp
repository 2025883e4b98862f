#include "framework/asset_bundles/localization_bundles.h"

#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "framework/asset_bundles/bundles_manager.h"
#include "tests/framework/asset_bundles/bundle_fixture.h"

namespace Vexo::AssetBundles {
namespace {

using Lang = Languages::Language;
using bundle_test::Reply;

TEST(LocalizationBundles, ALanguageSwitchDuringALoadEndsWithTheNewLanguagesClipsOnly) {
  engine::testing::TestEngineOptions o;
  o.platform = "android";
  o.language = "English";
  o.width = o.height = 64;
  // Frames wait on the loopback transfers, so a loaded machine cannot run
  // the frame budget out before the server answers.
  o.network_wait = true;
  engine::testing::TestEngine te(o);
  bundle_test::Server server;
  std::string wav = bundle_test::Wav();
  server.files["AndroidBundles/1/english.locale"] =
      bundle_test::MakeBundle("english.locale", {{"hello.wav", wav}, {"bye.wav", wav}, {"cat.wav", wav}});
  server.files["AndroidBundles/1/russian.locale"] =
      bundle_test::MakeBundle("russian.locale", {{"privet.wav", wav}, {"poka.wav", wav}});
  server.files["AndroidBundles/1/nonlanguage.locale"] =
      bundle_test::MakeBundle("nonlanguage.locale", {{"click.wav", wav}});
  // English and the shared bundle at once; Russian only when released.
  server.script = {Reply::Ok, Reply::Ok, Reply::Slow};
  bundle_test::UseBundleSettings(server.Root());

  std::vector<Lang> ready;
  LocalizationManager::Reset();
  LocalizationManager::OnLanguageLoaded() += {&ready, [&ready](Lang l) { ready.push_back(l); }};
  LocalizationManager::Initialize(std::make_unique<LocalizationBundles>(), Lang::None);
  auto* storage = static_cast<LocalizationBundles*>(LocalizationManager::storage());
  std::vector<Lang> targets;
  storage->OnTargetChanged += {&targets, [&targets](Lang l) { targets.push_back(l); }};
  EXPECT_EQ(storage->target_lang, Lang::English);

  // English arrives; its clips are still being taken out when Russian is asked for.
  ManagedBundle* b0 = BundlesManager::GetBundle(BundlesManager::localizedBundle);
  ASSERT_TRUE(te.StepUntil([&] { return b0->isLoaded(); }, 2000));
  Languages::SetLanguage(Lang::Russian);
  EXPECT_EQ(targets, std::vector<Lang>{Lang::Russian});
  EXPECT_EQ(LocalizationManager::GetLanguage(), Lang::Russian);  // the language being loaded
  te.Step(10);
  EXPECT_FALSE(storage->IsLanguageReady());
  EXPECT_TRUE(ready.empty());  // the late English extraction was dropped

  for (int i = 0; i < 4; ++i) server.Release();
  ASSERT_TRUE(te.StepUntil([&] { return storage->IsLanguageReady(); }, 2000));
  EXPECT_EQ(ready, std::vector<Lang>{Lang::Russian});
  EXPECT_EQ(storage->loaded_lang, Lang::Russian);
  EXPECT_NE(LocalizationManager::GetSound("Privet"), nullptr);
  EXPECT_NE(LocalizationManager::GetSound("click"), nullptr);
  EXPECT_EQ(storage->language_sounds.size(), 2u);
  EXPECT_EQ(storage->language_sounds.count("hello"), 0u);
  EXPECT_EQ(engine::Prefs::GetInt(Languages::settings_lang_pref), static_cast<int>(Lang::Russian));
  LocalizationManager::Reset();
}

}  // namespace
}  // namespace Vexo::AssetBundles
