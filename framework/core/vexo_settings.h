#pragma once
// The framework settings asset "ProjectSettings" (read-only at run time), its
// holder, the editor bridge's player answers and the framework constants.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/application.h"
#include "framework/core/language_id.h"

namespace Vexo {
namespace SceneManagement {
enum class TransitionMethod { Default = 0, Tween = 1, None = 2 };
}

enum class TextFormat : uint8_t {
  none = 0,
  JsonSingleRoot = 1,
  XmlSingleRoot = 2,
  Obsolete = 3,
  JsonSeveralRoot = 4,
  XmlSeveralRoot = 5
};

// A storage location: a prefix (a storage root; "main" is the global bundle root) and a postfix.
struct PathInfo {
  std::string prefix;
  std::string postfix;
};

struct AudioGroupSettings {
  bool isMusicLike = false;
  bool isSoloGroup = false;
  float volume_multiplier = 1;
};

class VexoSettingsData : public engine::DataAsset {
 public:
  std::string android_policy_url = "https://vexo.games/policy/android";
  std::string ios_policy_url = "https://vexo.games/policy/ios";
  std::string android_terms_url = "https://vexo.games/terms/android";
  std::string ios_terms_url = "https://vexo.games/terms/ios";
  std::string click_btn_sound = "Button - Click";
  bool audio_controller_debug = false;
  LanguageId audio_standard_lang = LanguageId::Russian;
  std::vector<AudioGroupSettings> audio_groups = {{false, false, 0.8f}, {false, false, 1.0f}, {true, true, 0.3f}};
  bool scene_loader_debug = false;
  float transition_duration = 0.5f;
  std::string first_scene_name = "MainMenu";
  std::string video_player_scene_name = "VideoPlayer";
  std::string splash_video_path;
  SceneManagement::TransitionMethod transition_method = SceneManagement::TransitionMethod::Tween;
  std::vector<LanguageId> available_languages = {LanguageId::English, LanguageId::Russian};
  std::vector<LanguageId> localized_local_storage;
  TextFormat locale_text_format = TextFormat::none;
  PathInfo localized_text_path{"LanguageText/Text", ""};
  bool asset_bundle_storage_enabled = false;
  std::string global_bundle_storage_path;
  uint32_t custom_global_assets_version = 0xFFFFFFFFu;
  int asset_bundle_request_timeout = 30;
  std::vector<PathInfo> asssetbundle_pathes;
  bool experimental_logic = false;
  bool portrait_orientation_only = false;
  bool static_awake_initialization = true;
  std::string resized_capture_hotkey = "F12";
  bool locking_capture_aspects = false;

  // 1 when not set; the application's version number when 0; else the value.
  uint32_t global_assets_version() const;
  // Empty when not set; else global_assets_version in decimal.
  std::string global_assets_version_folder() const;
};

class VexoSettings {
 public:
  static constexpr const char* settings_path = "ProjectSettings";
  // Loads on first use: the asset, else a record with the defaults; sets the start-up gate.
  static const VexoSettingsData& settings();
  static bool AllowedAssetBundles();
  static inline bool isUnlockedProgress = false;
  // Replaces the loaded record (tests, tools); the gate follows it.
  static void Use(std::unique_ptr<VexoSettingsData> data);
  static bool loaded();
  static void Reset();
};

namespace Utility {
// What editor questions answer in the player.
class EditorBridge {
 public:
  static constexpr bool isEditor = false;
  static constexpr bool isPlaying = true;
  static bool GetBoolEditorPrefs(const std::string&, bool def_value) { return def_value; }
  static engine::RuntimePlatform GetTargetPlatform() { return engine::Application::platform(); }
  static std::string GetApplicationBundle(engine::RuntimePlatform) { return engine::Application::identifier(); }
};
}  // namespace Utility

class ConstSettings {
 public:
  static constexpr const char* version = "7.9.9";
  static constexpr const char* cacheIconsFolder = "VexoPromo";
  static constexpr const char* appleStoreUrl = "https://apps.apple.com/us/app/id";
  static constexpr const char* vexoDataURL = "https://data.vexo.games/";
  static constexpr const char* vexoDataAlternativeURL = "https://data2.vexo.games/";
  static constexpr const char* vexoDataFolderURL = "VexoData/";
  static constexpr const char* shortLinkHost = ".page.link";

  // Decimal digits of the text, in order, parsed; 1 when empty or out of range.
  static uint32_t GetVersionNumber(const std::string& version);
  static uint32_t GetVersionNumber() { return GetVersionNumber(engine::Application::version()); }
  static std::string GetApplicationAlias(engine::RuntimePlatform platform);
  static std::string GetApplicationAlias() { return GetApplicationAlias(engine::Application::platform()); }
  static std::string GetMarketURL(const std::string& app_alias);
  static std::string GetUTMLink(const std::string& app_alias, const std::string& utm_source,
                                const std::string& utm_medium, const std::string& utm_campaign,
                                const std::string& bundle_name);
  static std::string GetApplicationMarketURL();
  static std::string GetStorageIconPath(const std::string& alias);
};

}  // namespace Vexo
