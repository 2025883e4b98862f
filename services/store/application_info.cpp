#include "services/store/application_info.h"

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/core/application.h"
#include "engine/runtime/startup.h"
#include "framework/core/service_hooks.h"
#include "framework/core/utils.h"

namespace Vexo {
namespace {
std::unique_ptr<ApplicationInfo> g_current;
void ResetInfo() { g_current.reset(); }
VEXO_ON_SHUTDOWN(ResetInfo);

bool Parse(const std::string& text, ApplicationInfo& out) {
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return false;
  out.bundleId = j.value("bundleId", std::string());
  out.trackId = j.value("trackId", std::string());
  return true;
}
}  // namespace

namespace {
[[maybe_unused]] const bool g_store_entry_hooked = (
    ServiceHooks::store_entry =
        [](std::string& bundle_id, std::string& track_id) {
          const ApplicationInfo* info = ApplicationInfo::GetCurrent();
          if (!info) return false;
          bundle_id = info->bundleId;
          track_id = info->trackId;
          return true;
        },
    true);
}  // namespace

const ApplicationInfo* ApplicationInfo::GetCurrent() {
  if (g_current) return g_current.get();
  const std::string cache = engine::Application::temporary_cache_path() + "/AppStoreInfo.json";
  try {
    std::string text;
    if (engine::ReadFile(cache, text)) {
      auto info = std::make_unique<ApplicationInfo>();
      if (!Parse(text, *info)) throw std::runtime_error("AppStoreInfo.json is not a valid record");
      g_current = std::move(info);
      return g_current.get();
    }
  } catch (const std::exception& e) {
    Utils::LogException(e, "Read AppStore Info from Cache");
  }
  std::string platform = engine::PlatformName(engine::Application::platform());
  if (auto* t = engine::Resources::Load<engine::TextAsset>("AppStoreInfo/" + platform)) {
    auto info = std::make_unique<ApplicationInfo>();
    if (Parse(t->text, *info)) g_current = std::move(info);
  }
  return g_current.get();
}

void ApplicationInfo::Reset() { ResetInfo(); }

}  // namespace Vexo
