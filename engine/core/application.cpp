/*
 * Holds the process-wide state behind the static Application and Screen calls, and translates
 * platforms and languages to and from text. The state sits in two function-local statics, one for
 * each class, which the accessors read and write directly. Setters just store values: SetPaused,
 * SetFocused and Quit raise no event, so whoever calls them or polls quit_requested has to raise
 * the matching notice. The two Reset methods are independent, and a full return to the defaults
 * needs both.
 */
#include "engine/core/application.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/log.h"

namespace engine {
namespace {
struct AppState {
  Application::Config config;
  UrlOpener opener;
  bool quit = false;
  bool focused = true;
  bool paused = false;
  Event<bool> on_pause, on_focus;
  Event<> on_quit;
  Event<std::string, std::string, int> log_message;
};
// Built on first use, so it is ready even for calls made from static initialisers in other source
// files, whose order is not fixed.
AppState& A() {
  static AppState s;
  return s;
}
struct ScreenState {
  int w = 1920, h = 1080;
  // While false, safe_area follows the current size and `safe` is ignored.
  bool has_safe = false;
  Rect safe;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  int sleep_timeout = -2;
};
ScreenState& S() {
  static ScreenState s;
  return s;
}

// Read in both directions, by PlatformName and ParsePlatform, so a name printed by one is accepted
// by the other. A new platform needs a row here and a larger array size.
constexpr std::array<std::pair<RuntimePlatform, const char*>, 6> kPlatforms{{
    {RuntimePlatform::LinuxPlayer, "linux"},
    {RuntimePlatform::WindowsPlayer, "windows"},
    {RuntimePlatform::OSXPlayer, "osx"},
    {RuntimePlatform::Android, "android"},
    {RuntimePlatform::IPhonePlayer, "ios"},
    {RuntimePlatform::WebGL, "webgl"},
}};
// The index is the SystemLanguage number, so the order must match the enum: entry 30 is "Russian",
// and SystemLanguage::Russian is 30.
constexpr std::array<const char*, 43> kLanguages{
    "Afrikaans",  "Arabic",   "Basque",  "Belarusian",    "Bulgarian",  "Catalan",           "Chinese",
    "Czech",      "Danish",   "Dutch",   "English",       "Estonian",   "Faroese",           "Finnish",
    "French",     "German",   "Greek",   "Hebrew",        "Hungarian",  "Icelandic",         "Indonesian",
    "Italian",    "Japanese", "Korean",  "Latvian",       "Lithuanian", "Norwegian",         "Polish",
    "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak",     "Slovenian",         "Spanish",
    "Swedish",    "Thai",     "Turkish", "Ukrainian",     "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Unknown",
};
}  // namespace

const char* PlatformName(RuntimePlatform p) {
  for (auto& [v, n] : kPlatforms)
    if (v == p) return n;
  // A value without a row in the table falls back to "linux".
  return "linux";
}

// The match is exact and case-sensitive: "osx" is accepted, "OSX" is not. On failure `out` keeps
// its old value.
bool ParsePlatform(const std::string& text, RuntimePlatform& out) {
  for (auto& [v, n] : kPlatforms)
    if (text == n) {
      out = v;
      return true;
    }
  return false;
}

const char* SystemLanguageName(SystemLanguage l) {
  // A negative value becomes a huge size_t, so the one comparison below covers both ends of the
  // range: -1 gives "Unknown".
  const auto n = static_cast<size_t>(l);
  return n < kLanguages.size() ? kLanguages[n] : "Unknown";
}

// Accepts a name (any case), the platform's number, or a locale code such as
// "ru", "pt_BR" or "zh-TW".
bool ParseSystemLanguage(const std::string& text, SystemLanguage& out) {
  auto lower = [](std::string s) {
    // The cast to unsigned char matters because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
  };
  const std::string t = lower(text);
  // Full names are tried first. "Chinese" gives number 6 here, whereas the code "zh" further down
  // gives ChineseSimplified, 40. "unknown" also counts as a successful parse.
  for (size_t i = 0; i < kLanguages.size(); ++i)
    if (t == lower(kLanguages[i])) {
      out = static_cast<SystemLanguage>(i);
      return true;
    }
  // At most two characters, all digits, means std::stoul cannot throw and its result is at most
  // 99. "7" and "07" both give Czech.
  if (!t.empty() && t.size() <= 2 && std::all_of(t.begin(), t.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
    const size_t n = std::stoul(t);
    // 42 is the last valid number; 43 to 99 are refused without trying the locale codes.
    if (n >= kLanguages.size()) return false;
    out = static_cast<SystemLanguage>(n);
    return true;
  }
  // Keys must be lower case, since they are compared with the lowered text. Several codes may
  // share a language, as "no" and "nb" do, and the first match wins.
  static const std::pair<const char*, SystemLanguage> codes[] = {{"af", SystemLanguage::Afrikaans},
                                                                 {"ar", SystemLanguage::Arabic},
                                                                 {"eu", SystemLanguage::Basque},
                                                                 {"be", SystemLanguage::Belarusian},
                                                                 {"bg", SystemLanguage::Bulgarian},
                                                                 {"ca", SystemLanguage::Catalan},
                                                                 {"cs", SystemLanguage::Czech},
                                                                 {"da", SystemLanguage::Danish},
                                                                 {"nl", SystemLanguage::Dutch},
                                                                 {"en", SystemLanguage::English},
                                                                 {"et", SystemLanguage::Estonian},
                                                                 {"fo", SystemLanguage::Faroese},
                                                                 {"fi", SystemLanguage::Finnish},
                                                                 {"fr", SystemLanguage::French},
                                                                 {"de", SystemLanguage::German},
                                                                 {"el", SystemLanguage::Greek},
                                                                 {"he", SystemLanguage::Hebrew},
                                                                 {"hu", SystemLanguage::Hungarian},
                                                                 {"is", SystemLanguage::Icelandic},
                                                                 {"id", SystemLanguage::Indonesian},
                                                                 {"it", SystemLanguage::Italian},
                                                                 {"ja", SystemLanguage::Japanese},
                                                                 {"ko", SystemLanguage::Korean},
                                                                 {"lv", SystemLanguage::Latvian},
                                                                 {"lt", SystemLanguage::Lithuanian},
                                                                 {"no", SystemLanguage::Norwegian},
                                                                 {"nb", SystemLanguage::Norwegian},
                                                                 {"pl", SystemLanguage::Polish},
                                                                 {"pt", SystemLanguage::Portuguese},
                                                                 {"ro", SystemLanguage::Romanian},
                                                                 {"ru", SystemLanguage::Russian},
                                                                 {"sh", SystemLanguage::SerboCroatian},
                                                                 {"hr", SystemLanguage::SerboCroatian},
                                                                 {"sr", SystemLanguage::SerboCroatian},
                                                                 {"sk", SystemLanguage::Slovak},
                                                                 {"sl", SystemLanguage::Slovenian},
                                                                 {"es", SystemLanguage::Spanish},
                                                                 {"sv", SystemLanguage::Swedish},
                                                                 {"th", SystemLanguage::Thai},
                                                                 {"tr", SystemLanguage::Turkish},
                                                                 {"uk", SystemLanguage::Ukrainian},
                                                                 {"vi", SystemLanguage::Vietnamese},
                                                                 {"zh", SystemLanguage::ChineseSimplified}};
  // Splits language from region or encoding: "pt_br" gives "pt", and "en.utf-8" gives "en".
  // Without a separator, `cut` is npos and substr keeps the whole text, as for "ru".
  const size_t cut = t.find_first_of("_-.");
  const std::string code = t.substr(0, cut);
  for (auto& [c, v] : codes)
    if (code == c) {
      // The npos check is needed because npos + 1 wraps to 0, which would take the language code
      // itself as the region.
      const std::string region = cut == std::string::npos ? "" : t.substr(cut + 1, 2);
      // The region matters for Chinese alone: "zh-TW" gives the region "tw" and so
      // ChineseTraditional, "zh" stays simplified, and "pt_BR" is plain Portuguese.
      out = (v == SystemLanguage::ChineseSimplified && (region == "tw" || region == "hk" || region == "mo"))
                ? SystemLanguage::ChineseTraditional
                : v;
      return true;
    }
  return false;
}

RuntimePlatform Application::platform() { return A().config.platform; }
bool Application::is_mobile_platform() {
  auto p = platform();
  // WebGL does not count as mobile, whatever device it runs on.
  return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}
const std::string& Application::identifier() { return A().config.identifier; }
const std::string& Application::version() { return A().config.version; }
const std::string& Application::product_name() { return A().config.product_name; }
const std::string& Application::company_name() { return A().config.company_name; }
bool Application::is_development_build() { return A().config.development_build; }
// Reports the stored setting and probes no network; it changes only through SetReachability,
// config() or Reset.
NetworkReachability Application::internet_reachability() { return A().config.reachability; }
SystemLanguage Application::system_language() { return A().config.language; }
const std::string& Application::persistent_data_path() { return A().config.persistent_data_path; }
const std::string& Application::temporary_cache_path() { return A().config.temporary_cache_path; }
const std::string& Application::streaming_assets_path() { return A().config.streaming_assets_path; }
const std::string& Application::data_path() { return A().config.data_path; }
bool Application::is_playing() { return true; }
bool Application::is_focused() { return A().focused; }
bool Application::is_paused() { return A().paused; }

bool Application::OpenURL(const std::string& url) {
  auto& a = A();
  // Calling an empty std::function throws, and there is no opener at startup or after Reset, so
  // this case is turned into a warning and false.
  if (!a.opener) {
    Log::Warning("No URL opener; not opening " + url);
    return false;
  }
  return a.opener(url);
}

void Application::SetUrlOpener(UrlOpener opener) { A().opener = std::move(opener); }
// Only sets a flag, which reading does not clear; it stays set until Reset.
void Application::Quit() { A().quit = true; }
bool Application::quit_requested() { return A().quit; }
Event<bool>& Application::on_pause() { return A().on_pause; }
Event<bool>& Application::on_focus() { return A().on_focus; }
Event<>& Application::on_quit() { return A().on_quit; }
Event<std::string, std::string, int>& Application::log_message_received() { return A().log_message; }
// Hands out the live object: a change made through this reference shows at once in the accessors
// above.
Application::Config& Application::config() { return A().config; }
void Application::SetPaused(bool p) { A().paused = p; }
void Application::SetFocused(bool f) { A().focused = f; }

void Application::Reset() {
  auto& a = A();
  // Assigns into the existing object, so references returned earlier by config() or the string
  // accessors stay valid but now show the defaults.
  a.config = Config{};
  a.opener = nullptr;
  a.quit = false;
  a.focused = true;
  a.paused = false;
  a.on_pause.Clear();
  a.on_focus.Clear();
  a.on_quit.Clear();
  a.log_message.Clear();
}

int Screen::width() { return S().w; }
int Screen::height() { return S().h; }
// A constant that does not follow SetSize.
float Screen::dpi() { return 160.0f; }
Rect Screen::safe_area() {
  auto& s = S();
  // With no safe area set, a 1920 by 1080 screen gives {0, 0, 1920, 1080}. Once set, the rectangle
  // stays as it is when the size changes, so a resize needs a new SetSafeArea call.
  return s.has_safe ? s.safe : Rect{0, 0, static_cast<float>(s.w), static_cast<float>(s.h)};
}
ScreenOrientation Screen::orientation() { return S().orientation; }
void Screen::set_orientation(ScreenOrientation o) { S().orientation = o; }
int Screen::sleep_timeout() { return S().sleep_timeout; }
void Screen::set_sleep_timeout(int t) { S().sleep_timeout = t; }
void Screen::SetSize(int w, int h) {
  auto& s = S();
  s.w = w;
  s.h = h;
  // AutoRotation survives a resize; any other orientation is replaced by one derived from the
  // shape, even LandscapeRight or PortraitUpsideDown. 1080 by 1920 gives Portrait, and a square
  // gives LandscapeLeft because h > w is false.
  if (s.orientation != ScreenOrientation::AutoRotation)
    s.orientation = h > w ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}
void Screen::SetSafeArea(Rect r) {
  // Only Reset clears this again and returns safe_area to the whole screen.
  S().has_safe = true;
  S().safe = r;
}
void Screen::Reset() { S() = ScreenState{}; }

}  // namespace engine
