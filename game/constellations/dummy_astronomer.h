#pragma once
// The children of the constellations game: each carries a star or a piece of
// junk on a bone and throws it straight up when tapped. A junk carrier's
// start and a carrier's coming back for a new object are raised; the master,
// which connects to its carriers, answers. Where they walk, whether the game
// is over, the pool they take a new object from and what keeps the random
// walkers' pause clock the master hands them at set-up.
#include <string>

#include "engine/core/delegate.h"
#include "framework/core/safe_event.h"
#include "game/constellations/astronomer_objects.h"
#include "game/foundation/characters/dummy.h"

class TutorialAstrology;

struct DummyAstronomerSetUp {
  engine::Vector3 initial, first, second, goAway;
  engine::Delegate<bool()> ended;
  engine::Delegate<Star*()> starFromPool;
  engine::Delegate<AstronomerObject*()> junkFromPool;
  // Runs the random walkers' pause clock, so stopping a carrier's routines leaves it going.
  engine::Ref<engine::Component> clock;
};

class DummyAstronomer : public Dummy {
 public:
  float force = 22;
  int affectingSortingLayer = 50;
  int objectSortingOrder = 0;
  engine::Ref<TutorialAstrology> _tutorial;
  engine::Ref<AstronomerObject> obj;
  int counter = 0;
  float NextForceMultiplier = 1;
  engine::Event<DummyAstronomer*> ClickedBeforeThrow;
  Vexo::SafeEvent<DummyAstronomer*> startedWithJunk, cameBack;

  // Without a set-up the carrier neither walks in nor throws.
  void SetUp(DummyAstronomerSetUp s) {
    setUp_ = std::move(s);
    hasSetUp_ = true;
  }

  float Force() const { return force; }
  void SetForce(float f) { force = f; }
  bool CarriesStar() const { return objIsStar; }
  bool IsOut() const { return out; }

  void StartRunning();
  void RunAwayAndDontComeback(engine::Vector3 point);
  void Click();
  // A tap on the carrier's collider.
  void OnPointerDown() override { Click(); }

  void Awake() override;
  void Start() override;

 protected:
  virtual engine::Routine WalkingBehaviour(engine::Vector3 first, engine::Vector3 second) = 0;
  DummyAstronomerSetUp setUp_;
  bool hasSetUp_ = false;

 private:
  engine::Routine Running(engine::Vector3 first, engine::Vector3 second);
  engine::Routine RunAwayAndComeback(engine::Vector3 point);
  engine::Routine RunAndStay(engine::Vector3 point);
  void HoldObject();
  void ShiftSorting(int by);

  std::string holdBone;  // the bone the first object was held by
  bool objIsStar = true;
  bool out = false;
  bool runningSet = false;
  engine::RoutineHandle running;
};

class RandomWalkingDummyAstronomer : public DummyAstronomer {
 public:
  float minRandomPause = 0.5f, maxRandomPause = 1;
  float minRandomWalkTime = 0.5f, maxRandomWalkTime = 1;
  bool waiting = false;

  void Start() override;

 protected:
  engine::Routine WalkingBehaviour(engine::Vector3 first, engine::Vector3 second) override;

 private:
  engine::Routine AllowingStop();
};

class BackAndForthDummyAstronomer : public DummyAstronomer {
 public:
  void Stop();

 protected:
  engine::Routine WalkingBehaviour(engine::Vector3 first, engine::Vector3 second) override;
};
