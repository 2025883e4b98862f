#pragma once
// Application services: platform, identity, reachability, URLs, quit,
// pause/focus/quit notices, screen geometry, folders, language.
#include <functional>
#include <string>

#include "engine/core/delegate.h"
#include "engine/core/math.h"

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, WebGL };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };
// The device language by the platform's own numbers (0 to 42), which code
// above may store and compare.
enum class SystemLanguage : int {
  Afrikaans = 0,
  Arabic = 1,
  Basque = 2,
  Belarusian = 3,
  Bulgarian = 4,
  Catalan = 5,
  Chinese = 6,
  Czech = 7,
  Danish = 8,
  Dutch = 9,
  English = 10,
  Estonian = 11,
  Faroese = 12,
  Finnish = 13,
  French = 14,
  German = 15,
  Greek = 16,
  Hebrew = 17,
  Hungarian = 18,
  Icelandic = 19,
  Indonesian = 20,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Latvian = 24,
  Lithuanian = 25,
  Norwegian = 26,
  Polish = 27,
  Portuguese = 28,
  Romanian = 29,
  Russian = 30,
  SerboCroatian = 31,
  Slovak = 32,
  Slovenian = 33,
  Spanish = 34,
  Swedish = 35,
  Thai = 36,
  Turkish = 37,
  Ukrainian = 38,
  Vietnamese = 39,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Unknown = 42,
};

const char* PlatformName(RuntimePlatform p);
bool ParsePlatform(const std::string& text, RuntimePlatform& out);
const char* SystemLanguageName(SystemLanguage l);
bool ParseSystemLanguage(const std::string& text, SystemLanguage& out);

// Opens URLs for the application; the platform module installs the real one.
using UrlOpener = std::function<bool(const std::string& url)>;

class Application {
 public:
  static RuntimePlatform platform();
  static bool is_mobile_platform();
  static bool is_editor() { return false; }  // there is no editor here
  static const std::string& identifier();
  static const std::string& version();
  static const std::string& product_name();
  static const std::string& company_name();
  static bool is_development_build();
  static NetworkReachability internet_reachability();
  static SystemLanguage system_language();
  static const std::string& persistent_data_path();
  static const std::string& temporary_cache_path();
  static const std::string& streaming_assets_path();
  static const std::string& data_path();  // the content folder
  static bool is_playing();
  static bool is_focused();
  static bool is_paused();

  // Opens through the installed opener (no shell; schemes the platform allows). False when refused.
  static bool OpenURL(const std::string& url);
  static void SetUrlOpener(UrlOpener opener);
  static void Quit();
  static bool quit_requested();

  // Notices, raised by the runtime (components also get their hooks).
  static Event<bool>& on_pause();
  static Event<bool>& on_focus();
  static Event<>& on_quit();
  static Event<std::string, std::string, int>& log_message_received();

  // Settings the runtime fills from the command line and content.
  struct Config {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::string identifier = "com.vexo.smalltown";
    std::string version = "1.0.0";
    std::string product_name = "Small Town Day";
    std::string company_name = "Vexo";
    bool development_build = true;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    SystemLanguage language = SystemLanguage::English;
    std::string persistent_data_path, temporary_cache_path, streaming_assets_path, data_path;
  };
  static Config& config();
  static void SetReachability(NetworkReachability r) { config().reachability = r; }
  static void SetPaused(bool p);
  static void SetFocused(bool f);
  static void Reset();
};

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static Rect safe_area();
  static ScreenOrientation orientation();
  static void set_orientation(ScreenOrientation o);
  static int sleep_timeout();  // -1: never sleep, -2: system setting
  static void set_sleep_timeout(int t);
  // Runtime and tests: the window or device size; the safe area defaults to the whole screen.
  static void SetSize(int w, int h);
  static void SetSafeArea(Rect r);
  static void Reset();
};

}  // namespace engine
