// The rate-me dialogue's rating goes through the in-app review.
#include "engine/runtime/startup.h"
#include "services/rate_me/rate_me_module.h"
#include "services/review/in_app_review.h"

namespace Vexo::Services {
namespace {
void InstallReviewLauncher() {
  RateMePlugin::RateMeModule::SetReviewLauncher(
      [](std::function<void()> done) { InAppReview::Launch(std::move(done)); });
}
VEXO_STARTUP_BEFORE_SCENE(InstallReviewLauncher);
}  // namespace
}  // namespace Vexo::Services
