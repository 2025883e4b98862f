#pragma once
// The trampoline rescue: a character at a burning window drops toys one by
// one, the child drags the trampoline under them, every toy that reaches the
// ground sends a star to the row; then the mascot's jet, aimed by dragging
// up and down, puts the fires out, each sending a star too.
#include <memory>
#include <optional>
#include <vector>

#include "engine/effects/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/routines/routine.h"
#include "game/firefighters/catch_ppl/catch_ppl_objects.h"
#include "game/firefighters/catch_ppl/trampoline.h"
#include "game/firefighters/common/firefighter_star.h"
#include "game/foundation/behaviours/interpolation_points.h"
#include "game/foundation/characters/dummy.h"
#include "game/foundation/core/singleton.h"
#include "game/foundation/finger_tutorial/finger_tutorial.h"
#include "game/foundation/screen/layout.h"

class CatchPplMaster : public Singleton<CatchPplMaster> {
 public:
  engine::Ref<Trampoline> trampoline;
  engine::Ref<Dummy> lumox;
  engine::Ref<engine::Transform> initialLumoxPosition, extinguishPosition;
  engine::Ref<Dummy> droppingDummy;
  float droppingDummyPause = 0.5f;
  std::vector<engine::Ref<engine::Transform>> toyPositions;
  engine::Ref<engine::Transform> initialToyPosition;
  std::vector<engine::Ref<Dummy>> charactersThatPickup;
  std::vector<engine::Ref<ToyToCatch>> toys;
  int toysToSave = 1;
  engine::Vector2 toyForce{30, 10};
  engine::Ref<WorldBounds> toyBounds;
  engine::Ref<ScalePoint> firstScalePoint, secondScalePoint;
  engine::Ref<engine::ParticleSystem> pSystem;
  engine::Ref<engine::Transform> hose;
  float minAngle = -30, maxAngle = -20, angleSpeed = 1.5f;
  std::vector<engine::Ref<CatchPplFire>> fire;
  int amountToRemove = 3;
  float minFireLerp = 0.3f;
  float maxCircleScale = 1, circleScaleSpeed = 0.2f, circleReduceScaleSpeed = 1;
  float circleInitialScale = 0.5f, circleAfterInitialTime = 0.5f;
  std::vector<engine::Ref<FirefighterStar>> stars;
  float starSpeed = 12;
  engine::Ref<engine::Transform> fingerPosition;
  float fingerTime = 2;
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Collider2D> collider;

  engine::Vector2 ToyForce() const { return toyForce; }
  float MinFireLerp() const { return minFireLerp; }
  engine::ParticleSystem* WaterParticleSystem() const { return pSystem.get(); }
  float StarSpeed() const { return starSpeed; }
  float MaxCircleScale() const { return maxCircleScale; }
  float CircleScaleSpeed() const { return circleScaleSpeed; }
  float CircleReduceScaleSpeed() const { return circleReduceScaleSpeed; }
  float CircleInitialScale() const { return circleInitialScale; }
  float CircleAfterInitialTime() const { return circleAfterInitialTime; }

  bool Playing() const { return playing_; }
  bool Ended() const { return ended_; }
  float CurrentAngle() const { return currentAngle_; }
  int CurrentStar() const { return currentStar_; }
  Vexo_Tutorials::FingerTutorial* Finger() const { return finger_.get(); }
  Vexo_Tutorials::FingerTutorial* TrampolineHint() const { return trampolineHint_.get(); }

  void ActuallyStartGame();
  // The star at the next index; none (and a log line) once the row is used up.
  FirefighterStar* GetNextStar();
  void FireRemoved();
  // A fire's end: its star flies home from it, then FireRemoved.
  void OnFireOut(CatchPplFire* f);
  // A toy that landed outside the toy bounds is fetched by a free character.
  void TriggerPickup(ToyToCatch* toy);
  engine::Vector3 GetScaleAtPosition(engine::Vector3 point) const;
  // Where the toys' shadows lie: the lower scale marker's height.
  float ShadowHeight() const;

  // Aiming by world points (the pointer hooks pass the pointer's).
  void AimPress(engine::Vector3 pointer);
  void AimDrag(engine::Vector3 pointer);
  void AimRelease();

  void Start() override;
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;

 protected:
  void SingletonAwake() override;
  void SingletonDestroy() override {}

 private:
  engine::Routine Game();
  engine::Routine PickUp(engine::Ref<ToyToCatch> toy, engine::Ref<Dummy> who);
  engine::Routine PickUpAndDrop(engine::Ref<ToyToCatch> toy);
  engine::Routine PickUpAndGoAway(engine::Ref<ToyToCatch> toy, engine::Ref<Dummy> who);
  engine::Routine Ending();
  engine::Routine HintAfter(float seconds);
  void DropNext(ToyToCatch* toy);
  void StartAimingHint(float after);
  void StopAimingHint();
  std::optional<engine::Vector3> Pointer() const;

  float currentAngle_ = 0;
  engine::Vector3 lastMousePosition_;
  int currentStar_ = 0;
  bool playing_ = false;
  bool ended_ = false;
  std::unique_ptr<Vexo_Tutorials::FingerTutorial> trampolineHint_;
  std::unique_ptr<Vexo_Tutorials::FingerTutorial> finger_;
  engine::RoutineHandle fingerWait_;
};
