#include "services/ads/interstitial_ads_base_offer.h"

#include "services/ads/ads_manager.h"

namespace Vexo::ADS::Core {

OfferReply InterstitialAdsBaseOffer::TryShow(const std::string& current_scene, const std::string&) {
  if (!CanBeShown(current_scene)) return OfferReply::Skipped;
  if (!AdsManager::ShowInternal(AdType::Interstitial, AdsManager::current())) return OfferReply::Skipped;
  OnShow(current_scene);
  return OfferReply::ShowWithAds;
}

bool InterstitialAdsBaseOffer::CanBeShown(const std::string& current_scene) {
  if (current_scene == "InitScene") return false;
  // A desktop player shows no ads, and has no manager to ask.
  if (!AdsManager::IsAdsEnabled()) return false;
  auto list = ScenesList();
  return !list.contains(current_scene);
}

}  // namespace Vexo::ADS::Core
