/*
 * Supplies the store settings to the other store code from one cached record. The first call to
 * settings() loads the asset, or builds a record of defaults when there is none, and later calls
 * return the same object until Use or Reset changes it.
 */
#include "services/store/store_settings.h"

#include "engine/core/registry.h"
#include "engine/runtime/startup.h"

namespace Vexo::AppStore {

// Pairs a text name with each member; a new setting needs its own line here.
VEXO_REGISTER(StoreSettingsData, engine::DataAsset) {
  using D = StoreSettingsData;
  b.Field("android_store_host", &D::android_store_host)
      .Field("ios_store_host", &D::ios_store_host)
      .Field("ios_lookup_host", &D::ios_lookup_host)
      .Field("image_hosts", &D::image_hosts)
      .Field("link_service_prefix", &D::link_service_prefix)
      .Field("link_service_suffix", &D::link_service_suffix)
      .Field("publisher_name", &D::publisher_name)
      .Field("android_developer_page", &D::android_developer_page)
      .Field("ios_developer_page", &D::ios_developer_page)
      .Field("default_image_url", &D::default_image_url)
      .Field("default_icon_url", &D::default_icon_url)
      .Field("request_timeout", &D::request_timeout)
      .Field("request_stall_timeout", &D::request_stall_timeout);
}

namespace {
struct State {
  // Points either at the loaded asset, which is not owned here, or at own.
  const StoreSettingsData* current = nullptr;
  std::unique_ptr<StoreSettingsData> own;
};
State& S() {
  static State s;
  return s;
}
void ResetSettings() { StoreSettings::Reset(); }
VEXO_ON_SHUTDOWN(ResetSettings);
}  // namespace

std::vector<std::string> StoreSettingsData::image_origins() const {
  // The lookup host is left out, as it answers with JSON; the default settings give four origins.
  std::vector<std::string> origins = image_hosts;
  origins.insert(origins.end(), {android_store_host, ios_store_host});
  return origins;
}

const StoreSettingsData& StoreSettings::settings() {
  auto& s = S();
  if (!s.current) {
    if (engine::Resources::Exists<StoreSettingsData>(settings_path))
      s.current = engine::Resources::Load<StoreSettingsData>(settings_path);
    if (!s.current) {
      s.own = std::make_unique<StoreSettingsData>();
      s.current = s.own.get();
    }
  }
  return *s.current;
}

// Frees the previous own record, so references that settings() gave to it must not be kept across
// this call. Null leaves current empty, which makes the next settings() call load the asset.
void StoreSettings::Use(std::unique_ptr<StoreSettingsData> data) {
  auto& s = S();
  s.own = std::move(data);
  s.current = s.own.get();
}

void StoreSettings::Reset() {
  auto& s = S();
  s.current = nullptr;
  s.own.reset();
}

}  // namespace Vexo::AppStore
