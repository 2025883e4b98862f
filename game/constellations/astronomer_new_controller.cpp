/*
 * Keeps the score of the star-catching game and leads out of it. While enabled and not yet over,
 * it listens to Ball::OnHited; a hit goes through AddScore, which reports the new share on
 * OnProgessChanged. At the target it stops listening, plays a sound and switches to the book after
 * a delay.
 */
#include "game/constellations/astronomer_new_controller.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/startup.h"
#include "framework/audio/audio_controller.h"
#include "framework/scene_management/scene_loader_base.h"
#include "game/constellations/slingshot_kids.h"
#include "game/foundation/scenes/scene_loader.h"
#include "game/foundation/scenes/scenes.h"

VEXO_REGISTER(AstronomerNew::AstronomerNewController, engine::Behaviour) {
  b.Field("_targetCount", &AstronomerNew::AstronomerNewController::_targetCount)
      .Field("endDelay", &AstronomerNew::AstronomerNewController::endDelay);
}

namespace AstronomerNew {
namespace {
// The event is static and outlives the scene's objects, so its listeners are dropped at shutdown.
void ClearProgressEvents() { AstronomerNewController::OnProgessChanged().Clear(); }
VEXO_ON_SHUTDOWN(ClearProgressEvents);
}  // namespace

engine::Event<float>& AstronomerNewController::OnProgessChanged() {
  static engine::Event<float> e;
  return e;
}

void AstronomerNewController::Listen(bool on) {
  engine::Delegate<void(StarMovement*)> d(this, [this](StarMovement*) { AddScore(); });
  if (on)
    Ball::OnHited().Add(d);
  else
    Ball::OnHited().Remove(d);
}

void AstronomerNewController::OnEnable() {
  // A finished game stays deaf when enabled again.
  if (!over_) Listen(true);
}

void AstronomerNewController::OnDisable() { Listen(false); }

void AstronomerNewController::AddScore() {
  if (over_) return;
  ++current_;
  engine::Log::Info("AstronomerNew: hit " + std::to_string(current_) + " of " + std::to_string(_targetCount));
  // With a target of 10, the third hit reports 3 / 10 = 0.3; the casts keep the division from
  // being cut to 0.
  OnProgessChanged()(static_cast<float>(current_) / static_cast<float>(_targetCount));
  if (current_ >= _targetCount) {
    over_ = true;
    Listen(false);
    GameOver();
  }
}

void AstronomerNewController::GameOver() {
  Vexo::AudioController::PlaySound("Ep-zv-28", Vexo::StreamGroup::FX, 1, false);
  // A routine of this scene's object: leaving early ends it, so the book is
  // never loaded over the scene the child went to instead.
  StartRoutine(BackToBook());
}

engine::Routine AstronomerNewController::BackToBook() {
  co_yield engine::WaitRealtime{endDelay};
  Vexo::SceneLoader::SwitchToScene(Vexo::Scenes::Book, -1);
}

}  // namespace AstronomerNew
