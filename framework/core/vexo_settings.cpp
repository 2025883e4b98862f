/*
 * Registers the settings types for reflection, holds the active settings object, and derives
 * version numbers, store links and icon cache paths. VexoSettings::settings() fills the shared
 * state on first use, from the resource or else from defaults, and Use replaces it with a given
 * object. Both also copy the static-awake flag into AwakeStatic. The link functions build on each
 * other: GetApplicationAlias supplies the id, GetMarketURL turns it into a store address, and
 * GetUTMLink adds campaign data. An empty string means no result along that whole chain.
 */
#include "framework/core/vexo_settings.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/startup.h"
#include "framework/core/awake_static.h"
#include "framework/core/service_hooks.h"
#include "framework/core/utils.h"
#include "framework/core/vexo_debug.h"

namespace Vexo {

VEXO_ENUM(SceneManagement::TransitionMethod, {{"Default", SceneManagement::TransitionMethod::Default},
                                              {"Tween", SceneManagement::TransitionMethod::Tween},
                                              {"None", SceneManagement::TransitionMethod::None}});
VEXO_ENUM(TextFormat, {{"none", TextFormat::none},
                       {"JsonSingleRoot", TextFormat::JsonSingleRoot},
                       {"XmlSingleRoot", TextFormat::XmlSingleRoot},
                       {"Obsolete", TextFormat::Obsolete},
                       {"JsonSeveralRoot", TextFormat::JsonSeveralRoot},
                       {"XmlSeveralRoot", TextFormat::XmlSeveralRoot}});

VEXO_REGISTER(PathInfo, void) { b.Field("prefix", &PathInfo::prefix).Field("postfix", &PathInfo::postfix); }
VEXO_REGISTER(AudioGroupSettings, void) {
  b.Field("isMusicLike", &AudioGroupSettings::isMusicLike)
      .Field("isSoloGroup", &AudioGroupSettings::isSoloGroup)
      .Field("volume_multiplier", &AudioGroupSettings::volume_multiplier);
}

VEXO_REGISTER(VexoSettingsData, engine::DataAsset) {
  using D = VexoSettingsData;
  // The registered text is separate from the member pointer, so renaming a member leaves its
  // registered name unchanged. Keep both in step, including unusual spellings such as
  // "asssetbundle_pathes".
  b.Field("android_policy_url", &D::android_policy_url)
      .Field("ios_policy_url", &D::ios_policy_url)
      .Field("android_terms_url", &D::android_terms_url)
      .Field("ios_terms_url", &D::ios_terms_url)
      .Field("click_btn_sound", &D::click_btn_sound)
      .Field("audio_controller_debug", &D::audio_controller_debug)
      .Field("audio_standard_lang", &D::audio_standard_lang)
      .Field("audio_groups", &D::audio_groups)
      .Field("scene_loader_debug", &D::scene_loader_debug)
      .Field("transition_duration", &D::transition_duration)
      .Field("first_scene_name", &D::first_scene_name)
      .Field("video_player_scene_name", &D::video_player_scene_name)
      .Field("splash_video_path", &D::splash_video_path)
      .Field("transition_method", &D::transition_method)
      .Field("available_languages", &D::available_languages)
      .Field("localized_local_storage", &D::localized_local_storage)
      .Field("locale_text_format", &D::locale_text_format)
      .Field("localized_text_path", &D::localized_text_path)
      .Field("asset_bundle_storage_enabled", &D::asset_bundle_storage_enabled)
      .Field("global_bundle_storage_path", &D::global_bundle_storage_path)
      .Field("custom_global_assets_version", &D::custom_global_assets_version)
      .Field("asset_bundle_request_timeout", &D::asset_bundle_request_timeout)
      .Field("asssetbundle_pathes", &D::asssetbundle_pathes)
      .Field("experimental_logic", &D::experimental_logic)
      .Field("portrait_orientation_only", &D::portrait_orientation_only)
      .Field("static_awake_initialization", &D::static_awake_initialization)
      .Field("resized_capture_hotkey", &D::resized_capture_hotkey)
      .Field("locking_capture_aspects", &D::locking_capture_aspects);
}

// Two values are special: 0xFFFFFFFF gives the fixed version 1, and 0 takes the number from
// ConstSettings::GetVersionNumber. Other values are used as they are, so 7 stays 7.
uint32_t VexoSettingsData::global_assets_version() const {
  if (custom_global_assets_version == 0xFFFFFFFFu) return 1;
  if (custom_global_assets_version == 0) return ConstSettings::GetVersionNumber();
  return custom_global_assets_version;
}

std::string VexoSettingsData::global_assets_version_folder() const {
  // This value means no version folder, although global_assets_version() still reports 1 for it.
  // Callers therefore cannot build the folder name from the number alone.
  if (custom_global_assets_version == 0xFFFFFFFFu) return {};
  return std::to_string(VexoSettings::settings().global_assets_version());
}

// ---- VexoSettings ----

namespace {
struct SettingsState {
  const VexoSettingsData* container = nullptr;  // owned by the resource cache, or by `own`
  // Set for defaults and for objects passed to Use; it stays null when the resource cache owns the
  // data.
  std::unique_ptr<VexoSettingsData> own;
};
// A function-local static is built on the first call, so it can be used whatever the order in
// which statics of other files are initialised.
SettingsState& S() {
  static SettingsState s;
  return s;
}
void ResetSettings() {
  // The borrowed pointer is cleared before its possible owner is released. The next settings()
  // call then loads again.
  S().container = nullptr;
  S().own.reset();
  VexoSettings::isUnlockedProgress = false;
}
VEXO_ON_SHUTDOWN(ResetSettings);
}  // namespace

const VexoSettingsData& VexoSettings::settings() {
  auto& s = S();
  if (!s.container) {
    if (engine::Resources::Exists<VexoSettingsData>(settings_path))
      s.container = engine::Resources::Load<VexoSettingsData>(settings_path);
    // Reached with null both when the resource does not exist and when loading it yields nothing,
    // so the reference returned below is always valid.
    if (!s.container) {
      // The player writes no file: the defaults serve for this run.
      s.own = std::make_unique<VexoSettingsData>();
      s.container = s.own.get();
    }
    AwakeStatic::enabled = s.container->static_awake_initialization;
  }
  return *s.container;
}

// Takes ownership and destroys an object owned before, so references to that one obtained from
// settings() must not be used afterwards. Passing null leaves no active settings, and the next
// settings() call loads them anew.
void VexoSettings::Use(std::unique_ptr<VexoSettingsData> data) {
  auto& s = S();
  s.own = std::move(data);
  s.container = s.own.get();
  if (s.container) AwakeStatic::enabled = s.container->static_awake_initialization;
}

bool VexoSettings::loaded() { return S().container != nullptr; }
void VexoSettings::Reset() { ResetSettings(); }

bool VexoSettings::AllowedAssetBundles() { return settings().asset_bundle_storage_enabled; }

// ---- ConstSettings ----

uint32_t ConstSettings::GetVersionNumber(const std::string& version) {
  // Digits are joined and other characters skipped: "1.2.3" gives 123 and "2.0b1" gives 201. Text
  // without digits gives 1.
  uint64_t n = 0;
  bool any = false;
  for (char c : version) {
    if (c < '0' || c > '9') continue;
    any = true;
    n = n * 10 + static_cast<uint64_t>(c - '0');
    // Checked after each digit, so n never exceeds 32 bits before the next multiplication and the
    // 64-bit sum cannot overflow. A number that is too large gives 1.
    if (n > 0xFFFFFFFFull) return 1;
  }
  return any ? static_cast<uint32_t>(n) : 1;
}

std::string ConstSettings::GetApplicationAlias(engine::RuntimePlatform platform) {
  if (platform != engine::RuntimePlatform::IPhonePlayer) return engine::Application::identifier();
  std::string bundle_id, track_id;
  // On iPhone the id comes from the hook, and it counts only if the hook is set, succeeds, names
  // this application's own bundle and returns a non-empty track id. Otherwise the alias is empty.
  if (ServiceHooks::store_entry && ServiceHooks::store_entry(bundle_id, track_id) &&
      bundle_id == engine::Application::identifier() && !track_id.empty())
    return track_id;
  return {};
}

std::string ConstSettings::GetMarketURL(const std::string& app_alias) {
  // One character is rejected like an empty alias. Desktop platforms also return an empty string
  // below, but without an error line.
  if (app_alias.size() < 2) {
    engine::Log::Error("ConstSettings: GetMarketURL( app_alias ) is empty");
    return {};
  }
  switch (engine::Application::platform()) {
    case engine::RuntimePlatform::OSXPlayer:
    case engine::RuntimePlatform::WindowsPlayer:
    case engine::RuntimePlatform::LinuxPlayer:  // a desktop player too
      return {};
    case engine::RuntimePlatform::IPhonePlayer:
      return std::string(appleStoreUrl) + app_alias;
    default:
      return "market://details?id=" + app_alias;
  }
}

std::string ConstSettings::GetUTMLink(const std::string& app_alias, const std::string& utm_source,
                                      const std::string& utm_medium, const std::string& utm_campaign,
                                      const std::string& bundle_name) {
  std::string market = GetMarketURL(app_alias);
  // Without a market address there is nothing to extend, and without a source the plain address is
  // returned even if a medium or campaign was given.
  if (market.empty() || utm_source.empty()) return market;
  auto platform = engine::Application::platform();
  if (platform == engine::RuntimePlatform::Android) {
    // The referrer is a single query value, so its inner '=' and '&' are written as %3D and %26;
    // plain ones would split it into separate parameters. The arguments are inserted as given.
    std::string s = market + "&referrer=utm_source%3D" + utm_source;
    if (!utm_medium.empty()) s += "%26utm_medium%3D" + utm_medium;
    if (!utm_campaign.empty()) s += "%26utm_campaign%3D" + utm_campaign;
    return s;
  }
  if (platform == engine::RuntimePlatform::IPhonePlayer) {
    std::string s =
        "https://vexo" + app_alias + shortLinkHost + "/?link=https://apps.apple.com/app/apple-store/id" + app_alias;
    if (!bundle_name.empty()) s += "&ibi=" + bundle_name + "&isi=" + app_alias;
    s += "&utm_source=" + utm_source;
    if (!utm_medium.empty()) s += "&utm_medium=" + utm_medium;
    if (!utm_campaign.empty()) s += "&utm_campaign=" + utm_campaign;
    return s + "&efr=1";
  }
  return market;
}

std::string ConstSettings::GetApplicationMarketURL() {
  std::string alias = GetApplicationAlias();
  // The empty campaign is left out. On Android the suffix becomes
  // "&referrer=utm_source%3DOpenSelf%26utm_medium%3Dvexo_referral". If the alias is empty,
  // GetMarketURL logs an error and the result is empty.
  return GetUTMLink(alias, "OpenSelf", "vexo_referral", "", alias);
}

std::string ConstSettings::GetStorageIconPath(const std::string& alias) {
  if (alias.empty()) return {};
  // Only the part before the first '/' names the file: "com.a.b/c" gives "com.a.b". Without a
  // slash, find returns npos and substr keeps the whole alias.
  std::string name = alias.substr(0, alias.find('/'));
  std::string folder = engine::Application::persistent_data_path() + "/" + cacheIconsFolder + "/";
  try {
    // An existing folder is no error. A failure throws, is logged and gives an empty path, so
    // callers must test for that; the icon file itself is neither created nor looked for.
    std::filesystem::create_directories(folder);
  } catch (const std::exception& e) {
    Utils::LogException(e, "Create storage icon");
    return {};
  }
  return folder + name + ".png";
}

}  // namespace Vexo
