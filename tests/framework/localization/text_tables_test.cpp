#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/resources.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/net/http.h"
#include "framework/core/path_info.h"
#include "framework/core/vexo_debug.h"
#include "framework/core/vexo_settings.h"
#include "framework/localization/loading/loadable_lang_text.h"
#include "framework/localization/localization_manager.h"
#include "tests/engine/net/loopback_server.h"
#include "tests/support/test_engine.h"

namespace Vexo {
namespace {

using Lang = Languages::Language;
using Localization::LoadableLangText;
using Localization::LocalizationText;

std::string Tag() { return Utility::VexoDebugExtensions::GetTag(Utility::VexoDebug::Localization); }

// Text settings for one test; the settings record is dropped again at the end.
struct TextSettings {
  explicit TextSettings(PathInfo path, TextFormat format = TextFormat::JsonSingleRoot, int timeout = 30) {
    auto d = std::make_unique<VexoSettingsData>();
    d->locale_text_format = format;
    d->localized_text_path = std::move(path);
    d->asset_bundle_request_timeout = timeout;
    VexoSettings::Use(std::move(d));
  }
  ~TextSettings() {
    VexoSettings::Reset();
    LoadableLangText::allow_plain_http = false;
  }
};

std::string ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

TEST(TextTables, ResourceTablesAndTheFallbackToTheMainLanguage) {
  engine::testing::TestEngine te;
  TextSettings settings({"LanguageText/Text", ""});
  EXPECT_EQ(PathInfoExtensions::PathResource(VexoSettings::settings().localized_text_path, Lang::Russian, true, false),
            "LanguageText/Textrussian");

  LocalizationManager::InitLanguageText(Lang::Russian);
  te.Step(3);
  EXPECT_EQ(LocalizationManager::loaded_text_lang(), Lang::Russian);
  EXPECT_EQ(LocalizationManager::GetString("quit_dialogue"), "Вы хотите выйти?");
  EXPECT_EQ(engine::Http::active_count(), 0u);

  // No German table: one warning, then the main language's table.
  LocalizationManager::InitLanguageText(Lang::German);
  te.Step(3);
  EXPECT_EQ(te.CountLog(Tag() + "Text file for German not found !"), 1);
  EXPECT_EQ(LocalizationManager::loaded_text_lang(), Lang::English);
  EXPECT_EQ(LocalizationManager::GetString("quit_dialogue"), "Do you want to quit ?");

  // The main language's own table missing: one warning and no further request.
  LocalizationManager::Reset();
  TextSettings missing({"Missing/Text", ""});
  LocalizationManager::InitLanguageText(Lang::English);
  te.Step(5);
  EXPECT_EQ(te.CountLog(Tag() + "Text file for English not found !"), 1);
  EXPECT_EQ(LocalizationManager::loaded_text_lang(), Lang::None);
}

// A table that is there but is no table says so; only a missing one is "not found".
TEST(TextTables, AnUnreadableTableIsNamedAsSuch) {
  engine::testing::TestEngine te;
  LocalizationManager::Reset();  // drop the table the start-up hook loaded
  const std::string content = te.data_dir() + "/content";
  std::filesystem::create_directories(content + "/Resources/Bad");
  std::ofstream(content + "/Resources/Bad/Textenglish.json") << "\x01garbage{{";
  std::ofstream(content + "/Resources/Bad/Textgerman.json") << R"(["a list, not a table"])";
  const std::string real = engine::Resources::root();
  engine::Resources::SetRoot(content);
  TextSettings settings({"Bad/Text", ""});
  struct Row {
    Lang lang;
    std::string warning;
  } rows[] = {
      {Lang::English, "Text file for English cannot be read: Bad/Textenglish.json is not a JsonSingleRoot table"},
      {Lang::German, "Text file for German cannot be read: Bad/Textgerman.json is not a JsonSingleRoot table"},
      {Lang::Russian, "Text file for Russian not found !"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.warning);
    LocalizationManager::InitLanguageText(row.lang);
    te.Step(3);
    EXPECT_TRUE(te.HasLog(Tag() + row.warning));
  }
  EXPECT_EQ(std::count_if(te.log().begin(), te.log().end(),
                          [](auto& l) { return l.text.find("not found !") != std::string::npos; }),
            1);  // Russian only; the fallbacks to English are unreadable, not missing
  engine::Resources::SetRoot(real);
}

TEST(TextTables, LookupByKey) {
  engine::testing::TestEngine te;
  LocalizationManager::Reset();  // drop the table the start-up hook loaded
  TextSettings off({"LanguageText/Text", ""}, TextFormat::none);
  // Before any table, with the build's tables switched off: the default, silently.
  te.ClearLog();  // start-up lines
  EXPECT_EQ(LocalizationManager::GetString("quit_dialogue"), "####");
  EXPECT_TRUE(te.log().empty());

  std::unique_ptr<LocalizationText> table;
  ASSERT_TRUE(LocalizationText::TryParse(
      R"({"data": [{"key": "a", "text": "first"}, {"key": "a", "text": "second"}, {"key": "A", "text": "upper"}]})",
      TextFormat::JsonSingleRoot, table, "English"));
  LocalizationManager::set_localization_text(std::move(table));
  EXPECT_EQ(LocalizationManager::GetString("a"), "first");
  EXPECT_EQ(LocalizationManager::GetString("A"), "upper");
  EXPECT_EQ(LocalizationManager::GetString("missing", "Play"), "Play");
  // The key alone is the key with "####" as its default: also silent.
  EXPECT_EQ(LocalizationManager::GetString("missing"), "####");
  EXPECT_TRUE(te.log().empty());
  // Only an empty default is an error.
  EXPECT_EQ(LocalizationManager::GetString("missing", ""), "####");
  EXPECT_TRUE(te.HasLog(Tag() + "Text with key 'missing'  does not exist ."));
}

TEST(TextTables, ParsesEachStoredForm) {
  std::unique_ptr<LocalizationText> t;
  ASSERT_TRUE(
      LocalizationText::TryParse("<LocalizationText><data><LocalTextData><key>k</key><text>xml "
                                 "text</text></LocalTextData></data></LocalizationText>",
                                 TextFormat::XmlSingleRoot, t, "English"));
  EXPECT_EQ(t->Get("k", ""), "xml text");
  EXPECT_FALSE(LocalizationText::TryParse("<Other/>", TextFormat::XmlSeveralRoot, t, "English"));
  EXPECT_EQ(t, nullptr);
  EXPECT_ANY_THROW(LocalizationText::TryParse("{broken", TextFormat::JsonSingleRoot, t, "English"));

  ASSERT_TRUE(LocalizationText::TryParse("Keys,English,Russian\nhello,\"Hi, there\",Привет\ncode, 007 ,x\n",
                                         TextFormat::Obsolete, t, "English"));
  EXPECT_EQ(t->Get("hello", ""), "Hi, there");
  EXPECT_EQ(t->Get("code", ""), "7");
  EXPECT_FALSE(LocalizationText::TryParse("Keys,English\nhello,Hi\n", TextFormat::Obsolete, t, "German"));
}

class TextServer {
 public:
  TextServer() {
    server.server.Get("/texts/Textenglish.json", [this](const httplib::Request&, httplib::Response& res) {
      ++english_hits;
      res.set_content(R"({"data": [{"key": "hello", "text": "Hello from the server"}]})", "application/json");
    });
    server.server.Get("/texts/Textrussian.json", [this](const httplib::Request&, httplib::Response& res) {
      server.WaitAtGate();  // a server that never answers in time
      res.status = 500;
    });
    server.Start();
  }
  test::LoopbackServer server;
  std::atomic<int> english_hits{0};
};

bool PumpUntil(engine::testing::TestEngine& te, const std::function<bool()>& done) {
  return te.StepUntil(
      [&] {
        engine::Http::Poll(2);
        return done();
      },
      3000);
}

TEST(TextTables, DownloadWithTheVersionedCacheFile) {
  engine::testing::TestEngine te;
  LocalizationManager::Reset();  // drop the table the start-up hook loaded
  TextServer srv;
  ASSERT_GT(srv.server.port(), 0);
  TextSettings settings({srv.server.Url("/texts/Text"), ""});
  LoadableLangText::allow_plain_http = true;

  const std::string identifier = srv.server.Url("/texts/Textenglish");
  const std::string cache = LoadableLangText::CachePath(identifier, engine::Application::version());
  EXPECT_EQ(cache, engine::Application::temporary_cache_path() + "/CachedText/Textenglish" +
                       engine::Application::version() + ".t");

  int loaded_events = 0;
  LocalizationManager::OnLanguageLoaded() +=
      engine::Delegate<void(Lang)>(&loaded_events, [&](Lang) { ++loaded_events; });
  LocalizationManager::Initialize(std::make_unique<Localization::LocalizationResources>(), Lang::English);
  ASSERT_EQ(loaded_events, 1);  // the clips are ready; the table is still on its way

  ASSERT_TRUE(PumpUntil(te, [] { return LocalizationManager::loaded_text_lang() == Lang::English; }));
  te.Step(2);
  EXPECT_EQ(LocalizationManager::GetString("hello"), "Hello from the server");
  EXPECT_EQ(loaded_events, 2);  // text widgets hear once that the table arrived
  EXPECT_EQ(ReadAll(cache), R"({"data": [{"key": "hello", "text": "Hello from the server"}]})");
  int hits = srv.english_hits;

  // A usable copy: no request is sent and the table is there at once.
  LocalizationManager::set_localization_text(nullptr);
  LocalizationManager::InitLanguageText(Lang::English);
  te.Step(1);
  EXPECT_EQ(LocalizationManager::loaded_text_lang(), Lang::English);
  EXPECT_EQ(srv.english_hits, hits);

  // A broken copy: deleted, downloaded again, cached again.
  { std::ofstream(cache, std::ios::trunc) << "{not a table"; }
  LocalizationManager::set_localization_text(nullptr);
  LocalizationManager::InitLanguageText(Lang::English);
  ASSERT_TRUE(PumpUntil(te, [] { return LocalizationManager::loaded_text_lang() == Lang::English; }));
  te.Step(2);
  EXPECT_EQ(srv.english_hits, hits + 1);
  EXPECT_EQ(ReadAll(cache), R"({"data": [{"key": "hello", "text": "Hello from the server"}]})");
}

// A download that never answers fails after the settings' time-out and takes the main language.
TEST(TextTables, DownloadTimesOutAndFallsBack) {
  engine::testing::TestEngine te;
  LocalizationManager::Reset();  // drop the table the start-up hook loaded
  TextServer srv;
  TextSettings settings({srv.server.Url("/texts/Text"), ""}, TextFormat::JsonSingleRoot, 30);
  LoadableLangText::allow_plain_http = true;
  // The time-out runs on Http's clock; here it follows the test's frames.
  engine::Http::SetClock([] { return static_cast<double>(engine::Time::realtime_since_startup()); });
  LocalizationManager::InitLanguageText(Lang::Russian);
  te.StepSeconds(29);
  EXPECT_EQ(LocalizationManager::loaded_text_lang(), Lang::None);
  te.StepSeconds(1.5f);
  EXPECT_TRUE(te.HasLogContaining("the request timed out after 30 s"));
  EXPECT_TRUE(te.HasLog(Tag() + "Text file for Russian not found !"));
  srv.server.OpenGate();
  ASSERT_TRUE(PumpUntil(te, [] { return LocalizationManager::loaded_text_lang() == Lang::English; }));
}

}  // namespace
}  // namespace Vexo
