/*
 * Guards a single scene component and turns the outcome of a rewarded video into three shared
 * events. The instance and the events live in one static state, so subscriptions do not depend on
 * the component's lifetime and last until shutdown replaces that state.
 */
#include "services/ads/rewarded_show_controller.h"

#include "engine/runtime/startup.h"
#include "services/ads/ads_manager.h"

namespace Vexo::ADS {
namespace {
struct RewardedState {
  engine::Ref<RewardedShowController> instance;
  SafeEvent<> success, fail, not_ready;
};
RewardedState& R() {
  static RewardedState s;
  return s;
}
void ResetRewarded() { R() = RewardedState{}; }
VEXO_ON_SHUTDOWN(ResetRewarded);
}  // namespace

VEXO_REGISTER(RewardedShowController, engine::Behaviour) {}

RewardedShowController* RewardedShowController::Instance() { return R().instance.get(); }
SafeEvent<>& RewardedShowController::rewardedSuccess() { return R().success; }
SafeEvent<>& RewardedShowController::rewardedFail() { return R().fail; }
SafeEvent<>& RewardedShowController::rewardedNotRady() { return R().not_ready; }

void RewardedShowController::Awake() {
  if (R().instance && R().instance.get() != this) {
    engine::Destroy(this);
    return;
  }
  R().instance = this;
}

// A duplicate destroyed by Awake also comes through here, so only the registered instance may
// clear the reference.
void RewardedShowController::OnDestroy() {
  if (R().instance.get() == this) R().instance.reset();
}

namespace {
// One action object each, so a repeated request while a video shows joins without doubling.
void RaiseSuccess() { R().success.Invoke(); }
void RaiseFail() { R().fail.Invoke(); }
}  // namespace

// Not ready is raised both when no video is ready and when a ready one fails to start.
void RewardedShowController::Show(const std::string&) {
  if (!AdsManager::IsRewardedReady()) {
    R().not_ready.Invoke();
    return;
  }
  if (!AdsManager::TryShowRewardedVideoAd(AdsManager::Action(&RaiseSuccess), AdsManager::Action(&RaiseFail)))
    R().not_ready.Invoke();  // the fail action follows in the next frame
}

}  // namespace Vexo::ADS
