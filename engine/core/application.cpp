#include "engine/core/application.h"

#include <array>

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
AppState& A() {
  static AppState s;
  return s;
}
struct ScreenState {
  int w = 1920, h = 1080;
  bool has_safe = false;
  Rect safe;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  int sleep_timeout = -2;
};
ScreenState& S() {
  static ScreenState s;
  return s;
}

constexpr std::array<std::pair<RuntimePlatform, const char*>, 6> kPlatforms{{
    {RuntimePlatform::LinuxPlayer, "linux"},
    {RuntimePlatform::WindowsPlayer, "windows"},
    {RuntimePlatform::OSXPlayer, "osx"},
    {RuntimePlatform::Android, "android"},
    {RuntimePlatform::IPhonePlayer, "ios"},
    {RuntimePlatform::WebGL, "webgl"},
}};
constexpr std::array<std::pair<SystemLanguage, const char*>, 21> kLanguages{{
    {SystemLanguage::English, "English"},
    {SystemLanguage::Russian, "Russian"},
    {SystemLanguage::Ukrainian, "Ukrainian"},
    {SystemLanguage::Belarusian, "Belarusian"},
    {SystemLanguage::German, "German"},
    {SystemLanguage::French, "French"},
    {SystemLanguage::Spanish, "Spanish"},
    {SystemLanguage::Italian, "Italian"},
    {SystemLanguage::Portuguese, "Portuguese"},
    {SystemLanguage::Turkish, "Turkish"},
    {SystemLanguage::Polish, "Polish"},
    {SystemLanguage::Chinese, "Chinese"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {SystemLanguage::Japanese, "Japanese"},
    {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::Arabic, "Arabic"},
    {SystemLanguage::Dutch, "Dutch"},
    {SystemLanguage::Swedish, "Swedish"},
    {SystemLanguage::Czech, "Czech"},
    {SystemLanguage::Unknown, "Unknown"},
}};
}  // namespace

const char* PlatformName(RuntimePlatform p) {
  for (auto& [v, n] : kPlatforms)
    if (v == p) return n;
  return "linux";
}

bool ParsePlatform(const std::string& text, RuntimePlatform& out) {
  for (auto& [v, n] : kPlatforms)
    if (text == n) {
      out = v;
      return true;
    }
  return false;
}

const char* SystemLanguageName(SystemLanguage l) {
  for (auto& [v, n] : kLanguages)
    if (v == l) return n;
  return "Unknown";
}

bool ParseSystemLanguage(const std::string& text, SystemLanguage& out) {
  for (auto& [v, n] : kLanguages)
    if (text == n) {
      out = v;
      return true;
    }
  // Short codes too: "en", "ru", "uk", ...
  static const std::pair<const char*, SystemLanguage> codes[] = {
      {"en", SystemLanguage::English},    {"ru", SystemLanguage::Russian}, {"uk", SystemLanguage::Ukrainian},
      {"be", SystemLanguage::Belarusian}, {"de", SystemLanguage::German},  {"fr", SystemLanguage::French},
      {"es", SystemLanguage::Spanish},    {"it", SystemLanguage::Italian}, {"pt", SystemLanguage::Portuguese},
      {"tr", SystemLanguage::Turkish},    {"pl", SystemLanguage::Polish},  {"zh", SystemLanguage::ChineseSimplified},
      {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},  {"ar", SystemLanguage::Arabic},
      {"nl", SystemLanguage::Dutch},      {"sv", SystemLanguage::Swedish}, {"cs", SystemLanguage::Czech}};
  std::string code = text.substr(0, 2);
  for (auto& [c, v] : codes)
    if (code == c) {
      out = v;
      return true;
    }
  return false;
}

RuntimePlatform Application::platform() { return A().config.platform; }
bool Application::is_mobile_platform() {
  auto p = platform();
  return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}
const std::string& Application::identifier() { return A().config.identifier; }
const std::string& Application::version() { return A().config.version; }
const std::string& Application::product_name() { return A().config.product_name; }
const std::string& Application::company_name() { return A().config.company_name; }
bool Application::is_development_build() { return A().config.development_build; }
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
  if (!a.opener) {
    Log::Warning("No URL opener; not opening " + url);
    return false;
  }
  return a.opener(url);
}

void Application::SetUrlOpener(UrlOpener opener) { A().opener = std::move(opener); }
void Application::Quit() { A().quit = true; }
bool Application::quit_requested() { return A().quit; }
Event<bool>& Application::on_pause() { return A().on_pause; }
Event<bool>& Application::on_focus() { return A().on_focus; }
Event<>& Application::on_quit() { return A().on_quit; }
Event<std::string, std::string, int>& Application::log_message_received() { return A().log_message; }
Application::Config& Application::config() { return A().config; }
void Application::SetPaused(bool p) { A().paused = p; }
void Application::SetFocused(bool f) { A().focused = f; }

void Application::Reset() {
  auto& a = A();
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
float Screen::dpi() { return 160.0f; }
Rect Screen::safe_area() {
  auto& s = S();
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
  if (s.orientation != ScreenOrientation::AutoRotation)
    s.orientation = h > w ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}
void Screen::SetSafeArea(Rect r) {
  S().has_safe = true;
  S().safe = r;
}
void Screen::Reset() { S() = ScreenState{}; }

}  // namespace engine
