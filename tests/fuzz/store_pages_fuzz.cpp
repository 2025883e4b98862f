// A store page as the network delivers it: parsed as an app page, an account
// page (both platforms) and a lookup answer. Nothing may crash, and whatever
// comes out must pass the checks that guard links and files.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "services/store/account_info.h"
#include "services/store/application_info_loader.h"
#include "services/store/store_settings.h"
#include "services/store/store_text.h"

using namespace Vexo::AppStore;

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckRecord(const InfoPtr& info) {
  if (!info) return;
  const auto origins = StoreSettings::settings().image_origins();
  Check(info->artworkUrl100.empty() || IsOnAnyOrigin(info->artworkUrl100, origins));
  Check(info->imageURL().empty() || IsOnAnyOrigin(info->imageURL(), origins));
  Check(info->trackId.empty() || IsStoreDigits(info->trackId));
  Check(info->bundleId.empty() || IsBundleId(info->bundleId));
  Check(info->artistId.empty() || IsStoreDigits(info->artistId) || IsAndroidAccountId(info->artistId));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    engine::Log::SetEcho(false);
    auto s = std::make_unique<StoreSettingsData>();
    s->image_hosts = {"https://img.test"};
    StoreSettings::Use(std::move(s));
    return true;
  }();
  (void)ready;
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  CheckRecord(ApplicationInfoLoader::ParseAndroidPage(body, nullptr));
  CheckRecord(ApplicationInfoLoader::ParseiOSLookup(body));
  const std::string android = AccountInfo::ParseAccountPage(body, engine::RuntimePlatform::Android);
  Check(android.empty() || IsBundleId(android));
  const std::string ios = AccountInfo::ParseAccountPage(body, engine::RuntimePlatform::IPhonePlayer);
  Check(ios.empty() || IsStoreDigits(ios));
  const std::string shortened = ShortenText(DecodeHtmlReferences(body));
  Check(Utf8Floor(shortened, shortened.size()) == shortened.size());
  return 0;
}
