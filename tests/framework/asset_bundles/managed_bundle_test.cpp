/*
 * Exercises bundle loading above the plain download: callbacks and scene offers of a
 * ManagedBundle, the manifest fetch, the widgets, late text tables and the registrations. Most
 * cases need no content server: bundles come from a local file or from memory, or the address is
 * one that is refused or has no listener. Settings, the loader queue and the managers are reached
 * through static calls, so tests set or clear what they depend on first. Asynchronous results
 * arrive only while the test engine is stepped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/bundles/bundle_writer.h"
#include "engine/core/static_entry.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/find.h"
#include "framework/asset_bundles/bundle_widgets.h"
#include "framework/asset_bundles/bundles_manager.h"
#include "framework/asset_bundles/main_manifest.h"
#include "framework/localization/localization_manager.h"
#include "framework/scene_management/scene_loader_base.h"
#include "tests/framework/asset_bundles/bundle_fixture.h"

namespace Vexo::AssetBundles {
namespace {

using Lang = Languages::Language;

// Records each call, a null bundle included, so the size of got is the number of answers. The
// object's address serves as the handler's key, and key_offset gives further keys for the same
// object. The handler points back here, so a Calls must outlive the load it waits for.
struct Calls {
  std::vector<Bundle> got;
  LoadAssetBundle::Handler Handler(int key_offset = 0) {
    return {reinterpret_cast<const char*>(this) + key_offset, [this](Bundle b) { got.push_back(std::move(b)); }};
  }
};

TEST(ManagedBundle, ALoadAfterAFailedOneKeepsItsCallbacks) {
  engine::testing::TestEngine te;
  bundle_test::UseBundleSettings("");
  auto file = std::filesystem::path(te.data_dir()) / "town";
  auto shared = std::make_shared<ManagedBundle>(PathInfo{"", "town"});
  // A plain path in place of a web address lets the same loader fail now and succeed once the file
  // has been written.
  shared->loader = std::make_shared<LoadAssetBundle>(file.string());  // a local file
  Calls first, second;
  shared->OnNextLoad(first.Handler()).LoadAsync();
  ASSERT_TRUE(te.StepUntil([&] { return !first.got.empty(); }, 60));
  EXPECT_EQ(first.got[0], nullptr);  // no such file yet
  EXPECT_FALSE(shared->isLoaded());

  engine::BundleWriter w("town");
  w.Add("house.txt", std::string("a house"));
  ASSERT_TRUE(w.WriteTo(file));
  // The same ManagedBundle is asked again after its failure. The second handler must get the
  // bundle, while the first stays at one call, since OnNextLoad covers a single load.
  shared->OnNextLoad(second.Handler()).LoadAsync();
  ASSERT_TRUE(te.StepUntil([&] { return !second.got.empty(); }, 60));
  ASSERT_NE(second.got[0], nullptr);
  EXPECT_TRUE(shared->isLoaded());
  EXPECT_EQ(first.got.size(), 1u);

  // Loaded already: a new request is answered at once and queues nothing.
  Calls third;
  // The list is static, so it is emptied to make the later check show only what this request adds.
  SceneManagement::SceneLoaderBase::loaddable_list().clear();
  shared->OnNextLoad(third.Handler()).LoadForNextScene();
  // No frame is stepped in between, so the answer has to come from inside the calls above.
  ASSERT_EQ(third.got.size(), 1u);
  EXPECT_EQ(third.got[0], shared->loadedBundle());
  EXPECT_TRUE(SceneManagement::SceneLoaderBase::loaddable_list().empty());
}

TEST(ManagedBundle, AsASceneOfferItLoadsForItsScenesAndUnloadsElsewhere) {
  engine::testing::TestEngine te;
  bundle_test::UseBundleSettings("https://cdn.example/");
  auto b = std::make_shared<ManagedBundle>(PathInfo{"main", "shop.bundle"});
  b->dependentScenesArray = {"Shop"};
  b->unloadOnOtherScenes = true;
  EXPECT_EQ(b->priority(), 500);
  EXPECT_FALSE(b->IsEmpty());
  auto& queue = SceneManagement::SceneLoaderBase::loaddable_list();
  queue.clear();
  // The reply is Skipped even though a load was started: the offer shows nothing itself and only
  // puts its loader in the queue.
  EXPECT_EQ(b->TryShow("MainMenu", "Shop"), OfferReply::Skipped);
  ASSERT_EQ(queue.size(), 1u);  // the transition that asks waits for it
  EXPECT_EQ(queue[0], b->GetLoader());
  queue.clear();
  // Ends the load that TryShow began, so that the bundle set by hand below is the only one in
  // play.
  b->AbortLoad();
  b->bundle = engine::AssetBundle::LoadFromMemory(bundle_test::MakeBundle("shop.bundle", {{"a.txt", "a"}}));
  b->TryShow("Shop", "Shop");  // same scene: nothing
  EXPECT_TRUE(b->isLoaded());
  // MainMenu is not among the dependent scenes and unloadOnOtherScenes is set, so this move drops
  // the bundle and queues nothing.
  b->TryShow("Shop", "MainMenu");
  EXPECT_FALSE(b->isLoaded());
  EXPECT_TRUE(queue.empty());
  b->dependentAllScenes = true;
  EXPECT_TRUE(b->IsEmpty());  // needed everywhere: never asked
}

TEST(ManagedBundle, NamesAndRestartSettings) {
  engine::testing::TestEngine te;
  bundle_test::UseBundleSettings("https://cdn.example/");
  auto folder = std::make_shared<ManagedBundle>(PathInfo{"main", "voices/town.locale"});
  // The folder part of the path is left out of the name.
  EXPECT_EQ(folder->name(), "town.locale");
  auto localized = std::make_shared<ManagedBundle>(PathInfo{"main", ".locale"});
  localized->localized = true;
  // A localized bundle puts the current language before its path, so ".locale" becomes
  // "English.locale". The address on the next line has it in lower case.
  EXPECT_EQ(localized->name(), "English.locale");
  EXPECT_EQ(localized->GetURL(Lang::English), "https://cdn.example/LinuxPlayerBundles/1/english.locale");
  localized->AllowRestartAfterError(false).AllowUpdateApp(true);
  // Passing false means zero restarts. From these calls on a loader exists, which is why it can be
  // read here and why the name changes.
  EXPECT_EQ(localized->loader->allowed_attempts, 0);
  EXPECT_EQ(localized->name(), "english.locale");  // from the loader's address now
  // An unknown name gives null rather than a new bundle, and lookup by name and by index reach the
  // same object.
  EXPECT_EQ(BundlesManager::GetBundle("nothing.here"), nullptr);
  EXPECT_EQ(BundlesManager::GetBundle("nonlanguage.locale"), BundlesManager::GetBundle(1));
}

TEST(MainManifest, LanguagesOfTheManifestAndTheCacheCounter) {
  engine::testing::TestEngine te;
  // A loopback port nothing listens on: the fetch fails at once, with no name to look up.
  bundle_test::UseBundleSettings("http://127.0.0.1:1/");
  engine::BundleManifest m;
  m.Add("english.locale", engine::Hash128(0, 0, 0, 1));
  m.Add("russian.locale", engine::Hash128(0, 0, 0, 2));
  m.Add("nonlanguage.locale", engine::Hash128(0, 0, 0, 3));
  std::vector<std::string> other;
  // Names that match a language go into the returned list; the rest go to other, so
  // "nonlanguage.locale" must not be taken for a language.
  auto list = MainManifest::GetAvailableInManifes(&m, &other);
  ASSERT_TRUE(list);
  EXPECT_EQ(*list, (std::vector<Lang>{Lang::English, Lang::Russian}));
  EXPECT_EQ(other, std::vector<std::string>{"nonlanguage.locale"});

  // A stored counter of 15 reads as 0; the first fetch advances it to 1 and
  // asks for the version global × 2.
  auto b = std::make_unique<BundlesSettingsData>();
  b->manifest_state = ManifestLogic::CheckAll;
  BundlesManager::Use(std::move(b));
  engine::Prefs::SetInt(MainManifest::lastManifestCachePref, 15);
  // Both pointers start out non-null, so finding them null at the end proves that each callback
  // really ran.
  const engine::BundleManifest* a = &m;
  const engine::BundleManifest* c = &m;
  auto loader = MainManifest::GetManifest({&a, [&a](const engine::BundleManifest* x) { a = x; }}, false);
  ASSERT_NE(loader, nullptr);
  // A second request joins the running fetch.
  EXPECT_EQ(MainManifest::GetManifest({&c, [&c](const engine::BundleManifest* x) { c = x; }}, false), loader);
  // Still 1 after two requests, because the one that joined the running fetch did not advance the
  // counter.
  EXPECT_EQ(engine::Prefs::GetInt(MainManifest::lastManifestCachePref), 1);
  EXPECT_TRUE(engine::Prefs::HasKey(MainManifest::timeCheckManifestPref));
  // The global version set by UseBundleSettings is 1, so the fetch asks for 1 × 2 = 2.
  EXPECT_EQ(loader->bundle_hash, LoadAssetBundle::HashOfVersion(2));
  // The result is not checked here, as running out of frames leaves the state at Empty and fails
  // the next line.
  te.StepUntil([&] { return MainManifest::GetState() != MainManifest::State::Empty; }, 600);
  EXPECT_EQ(MainManifest::GetState(), MainManifest::State::NotFound);  // nothing serves it
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(c, nullptr);
}

TEST(BundleWidgets, OffWithoutBundlesAndTheProgressTexts) {
  {
    engine::testing::TestEngine te;  // the content's settings: bundles off
    te.LoadSceneJson(R"({"objects": [{"id": 1, "name": "W", "components": [{"type": "Image"},
      {"type": "BundleLoadingProgress"}, {"type": "ImageFromBundle", "sprite_name": "x"},
      {"type": "UpdateAssetBundlesButton"}]}]})");
    te.Step();
    // The scene names three bundle widgets, yet after one frame the search by BundleBehaviour must
    // find nothing.
    EXPECT_EQ(engine::FindObjectOfType<BundleBehaviour>(), nullptr);
  }
  // The percentage is cut off, not rounded: 45.6 shows as 45 and 99.9 as 99, so 100% is not shown
  // early. A finished load gives a single space.
  EXPECT_EQ(BundleLoadingProgress::PercentText(0.456f), "45%");
  EXPECT_EQ(BundleLoadingProgress::PercentText(0.999f), "99%");
  EXPECT_EQ(BundleLoadingProgress::PercentText(1), " ");
}

TEST(BundleWidgets, TheLanguageButtonIsWhiteAgainWhenTheTargetNeedsNoLoad) {
  engine::testing::TestEngine te;
  bundle_test::UseBundleSettings("https://cdn.example/");
  ManagedBundle* b0 = BundlesManager::GetBundle(0);
  // Putting an English bundle straight into slot 0 makes that language count as loaded, without
  // any transfer.
  b0->bundle = engine::AssetBundle::LoadFromMemory(bundle_test::MakeBundle("english.locale", {{"a.txt", "a"}}));
  te.LoadSceneJson(R"({"objects": [{"id": 1, "name": "Lang", "components": [{"type": "Image"}, {"type": "LangButton"},
      {"type": "LanguageBundleProgress"}]}]})");
  auto* progress = engine::FindObjectOfType<LanguageBundleProgress>();
  ASSERT_NE(progress, nullptr);
  // A few frames let the widgets start up before OnTargetChanged is called by hand and langButton
  // is used.
  te.Step(3);
  progress->OnTargetChanged(Lang::English);  // the language already loaded: nothing to fetch
  auto* image = progress->langButton->GetButtonImage();
  // The switch first tints the button, with red below 1. With no load to wait for, the following
  // frames must bring it back to white.
  EXPECT_LT(image->color.r, 1);
  te.Step(3);
  EXPECT_EQ(image->color.r, 1);
}

TEST(TextTables, ALateTableOfAnotherLanguageIsNotKept) {
  engine::testing::TestEngine te;
  auto d = std::make_unique<VexoSettingsData>();
  d->locale_text_format = TextFormat::JsonSingleRoot;
  VexoSettings::Use(std::move(d));
  // Two languages are requested before any frame runs, and the later request must win.
  LocalizationManager::InitLanguageText(Lang::Russian);
  LocalizationManager::InitLanguageText(Lang::English);
  te.Step(5);
  EXPECT_EQ(LocalizationManager::loaded_text_lang(), Lang::English);
  auto late = std::make_unique<Localization::LocalizationText>();
  // Hands over a Russian table directly, as a slow load would after English is in place. The
  // language must stay English.
  LocalizationManager::ResultLoadTextHandler(std::move(late), true, Lang::Russian);
  EXPECT_EQ(LocalizationManager::loaded_text_lang(), Lang::English);
  // The settings are static, so the text format chosen here must not carry over into later tests.
  VexoSettings::Reset();
}

}  // namespace
}  // namespace Vexo::AssetBundles

namespace Vexo::AssetBundles {
namespace {

// Compares the whole name within one kind, so an entry registered under another kind does not
// count.
bool HasStatic(const char* kind, const std::string& name) {
  auto entries = engine::StaticRegistry::OfKind(kind);
  return std::any_of(entries.begin(), entries.end(), [&](auto* e) { return e->name == name; });
}

// The hooks and the types scene data names must survive linking.
TEST(Registrations, BundleHooksAndWidgets) {
  // Such entries register themselves from static objects that no other code refers to, and a
  // linker may leave those out of a static library. A failure here can therefore mean a linking
  // problem with the code itself unchanged.
  for (const char* name : {"BundlesManager::StaticAwake", "LocalizationBundlesStorage::Init"})
    EXPECT_TRUE(HasStatic("startup.after_scene", name)) << name;
  EXPECT_TRUE(HasStatic("hidden_menu.extension", "AddReloadBundlesLine"));
  // Names are looked up exactly as spelled, some with "::" and one with dots, so changing a
  // separator breaks the lookup.
  for (const char* type : {"BundlesSettingsData", "BundleLoadingProgress", "LanguageBundleProgress", "ImageFromBundle",
                           "UpdateAssetBundlesButton", "LangButton", "LangToggle", "SlidingPanel", "LanguageTextKey",
                           "LanguageText", "Vexo::Linker::DialoguePanel", "Vexo::Linker::ServiceFade",
                           "Vexo.Linker.WarningPanel", "Vexo::Linker::ProjectSettingsContainer"})
    EXPECT_NE(engine::TypeRegistry::Find(type), nullptr) << type;
}

TEST(BundleDownload, OnlyHttpAndHttpsAreFetched) {
  engine::testing::TestEngine te;
  bundle_test::UseBundleSettings("");
  // Starts with a real bundle, so that null at the end shows the handler replaced it.
  Bundle got = engine::AssetBundle::LoadFromMemory(bundle_test::MakeBundle("x", {{"a.txt", "a"}}));
  bool done = false;
  // A file address is refused because of its scheme, whereas the bare path in the first test is
  // loaded. The refusal still completes with a null bundle, so a caller is not left waiting.
  auto l = std::make_shared<LoadAssetBundle>("file:///etc/passwd");
  l->OnComplete({&done, [&](Bundle b) {
                   done = true;
                   got = std::move(b);
                 }});
  l->LoadAsync();
  te.Step(2);
  EXPECT_TRUE(done);
  EXPECT_EQ(got, nullptr);
  EXPECT_TRUE(te.HasLogContaining("Refused bundle address: file:///etc/passwd"));
}

}  // namespace
}  // namespace Vexo::AssetBundles
