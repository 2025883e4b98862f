/*
 * Runs the rescue from set-up to the closing event. SingletonAwake wires toys, fires and
 * trampoline to this object, and the first press on the trampoline starts Game, which drops the
 * toys in turn, waits for the last to land and then turns on the jet. From there the pointer hooks
 * steer the hose, and each fire that goes out passes through OnFireOut to FireRemoved, whose
 * countdown in amountToRemove starts Ending. Toys and fires draw stars from one row through
 * currentStar_. The flags playing_ and ended_ are never reset, so the game starts once and ends
 * once.
 */
#include "game/firefighters/catch_ppl/catch_ppl_master.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/scene/find.h"
#include "game/foundation/events/event_manager.h"
#include "game/foundation/finger_tutorial/drag.h"
#include "game/foundation/finger_tutorial/swipe.h"
#include "game/foundation/finger_tutorial/tap_gestures.h"
#include "game/foundation/progress/game_progress.h"
#include "game/foundation/utilities/extensions.h"

using engine::Routine;
using engine::Vector3;
using Vexo_Tutorials::FingerTutorial;

VEXO_REGISTER(CatchPplMaster, CustomEditorComponent) {
  using M = CatchPplMaster;
  b.Field("trampoline", &M::trampoline)
      .Field("lumox", &M::lumox)
      .Field("initialLumoxPosition", &M::initialLumoxPosition)
      .Field("extinguishPosition", &M::extinguishPosition)
      .Field("droppingDummy", &M::droppingDummy)
      .Field("droppingDummyPause", &M::droppingDummyPause)
      .Field("toyPositions", &M::toyPositions)
      .Field("initialToyPosition", &M::initialToyPosition)
      .Field("charactersThatPickup", &M::charactersThatPickup)
      .Field("toys", &M::toys)
      .Field("toysToSave", &M::toysToSave)
      .Field("toyForce", &M::toyForce)
      .Field("toyBounds", &M::toyBounds)
      .Field("firstScalePoint", &M::firstScalePoint)
      .Field("secondScalePoint", &M::secondScalePoint)
      .Field("pSystem", &M::pSystem)
      .Field("hose", &M::hose)
      .Field("minAngle", &M::minAngle)
      .Field("maxAngle", &M::maxAngle)
      .Field("angleSpeed", &M::angleSpeed)
      .Field("fire", &M::fire)
      .Field("amountToRemove", &M::amountToRemove)
      .Field("minFireLerp", &M::minFireLerp)
      .Field("maxCircleScale", &M::maxCircleScale)
      .Field("circleScaleSpeed", &M::circleScaleSpeed)
      .Field("circleReduceScaleSpeed", &M::circleReduceScaleSpeed)
      .Field("circleInitialScale", &M::circleInitialScale)
      .Field("circleAfterInitialTime", &M::circleAfterInitialTime)
      .Field("stars", &M::stars)
      .Field("starSpeed", &M::starSpeed)
      .Field("fingerPosition", &M::fingerPosition)
      .Field("fingerTime", &M::fingerTime)
      .Field("camera", &M::camera)
      .Field("collider", &M::collider);
}

void CatchPplMaster::SingletonAwake() {
  // The toys get their scale and shadow height through delegates bound to this object, so they
  // need no reference to the scale markers.
  ToyToCatchSetUp toySetUp{starSpeed,
                           engine::Delegate<Vector3(Vector3)>::Bind<&CatchPplMaster::GetScaleAtPosition>(this),
                           engine::Delegate<float()>::Bind<&CatchPplMaster::ShadowHeight>(this)};
  for (auto& t : toys) {
    if (ToyToCatch* toy = t.get()) {
      toy->SetUp(toySetUp);
      toy->landed += engine::Event<ToyToCatch*>::Handler::Bind<&CatchPplMaster::TriggerPickup>(this);
      // Physics stays off until Game lets the toy go; otherwise it would fall before anyone had
      // carried it.
      toy->SetSimulated(false);
      if (auto* at = initialToyPosition.get()) toy->transform()->set_position(at->position());
    }
  }
  CatchPplFireSetUp fireSetUp{pSystem,
                              minFireLerp,
                              maxCircleScale,
                              circleScaleSpeed,
                              circleReduceScaleSpeed,
                              circleInitialScale,
                              circleAfterInitialTime};
  // Fires are hidden and collected first, then amountToRemove of them are lit at random.
  // ExtractRandom takes its pick out of the list, so the next draw cannot return the same entry.
  std::vector<engine::Ref<CatchPplFire>> unlit;
  for (auto& f : fire) {
    if (CatchPplFire* c = f.get()) {
      c->SetUp(fireSetUp);
      c->wentOut += engine::Event<CatchPplFire*>::Handler::Bind<&CatchPplMaster::OnFireOut>(this);
      c->scene_object()->SetActive(false);
      unlit.push_back(f);
    }
  }
  for (auto& s : stars)
    if (FirefighterStar* st = s.get(); st && st->ActualStarSprite())
      st->ActualStarSprite()->scene_object()->SetActive(false);
  // More fires to put out than the scene holds would leave the game without an end.
  if (amountToRemove > static_cast<int>(unlit.size())) {
    engine::Log::Warning("CatchPplMaster: " + std::to_string(amountToRemove) + " fires to put out, the scene has " +
                         std::to_string(unlit.size()));
    // Has to come before the draw below, which would otherwise run out of fires: with 3 asked for
    // and 2 in the scene, 2 are lit and the countdown starts at 2.
    amountToRemove = static_cast<int>(unlit.size());
  }
  for (int i = 0; i < amountToRemove; ++i) Extensions::ExtractRandom(unlit)->scene_object()->SetActive(true);
  if (Dummy* l = lumox.get(); l && initialLumoxPosition.get())
    l->transform()->set_position(initialLumoxPosition->position());
  if (Trampoline* t = trampoline.get())
    t->pressed += engine::Event<>::Handler::Bind<&CatchPplMaster::ActuallyStartGame>(this);
  for (TrampolineCenter* c : engine::FindObjectsOfType<TrampolineCenter>(true)) c->SetToyForce(toyForce);
}

// The star may be null when the row is used up; the fire is counted all the same, so a short row
// cannot hold up the ending.
void CatchPplMaster::OnFireOut(CatchPplFire* f) {
  if (FirefighterStar* s = GetNextStar()) {
    s->SetupActualStar(f->transform()->position());
    s->MoveActualStarBack(starSpeed);
  }
  FireRemoved();
}

void CatchPplMaster::Start() {
  // Stays off during the trampoline part; Game enables it once the last toy is down.
  if (auto* c = collider.get()) c->set_enabled(false);
  Trampoline* t = trampoline.get();
  // No hint if the trampoline was pressed before Start ran.
  if (!t || playing_) return;
  Vector3 p = t->transform()->position();
  Vector3 right = p + Vector3{2, 0, 0};
  // The finger presses on the trampoline, drags 2 units to the right, presses again and drags
  // back.
  std::vector<FingerTutorial::PrimitivePtr> steps{std::make_shared<Tap>(p), std::make_shared<Drag>(p, right, 0.5f),
                                                  std::make_shared<Tap>(right), std::make_shared<Drag>(right, p, 0.5f)};
  trampolineHint_ = std::make_unique<FingerTutorial>(steps);
  trampolineHint_->SetLoops(-2);
  trampolineHint_->Play();
  if (Vexo_Tutorials::Finger* f = trampolineHint_->GetFinger()) {
    Vector3 s = f->transform()->local_scale();
    f->transform()->set_local_scale({s.x, -0.5f, s.z});  // drawn upside down, pointing up at the trampoline
  }
}

void CatchPplMaster::ActuallyStartGame() {
  // The trampoline may report many presses; the ones after the first are ignored.
  if (playing_) return;
  playing_ = true;
  StartRoutine(Game());
}

// Toys take their star when they are about to be carried out, fires when they go out. With one toy
// and three fires the toy gets index 0 and the fires 1 to 3. An empty entry in the row also gives
// null and still uses up its index, so callers must allow for null.
FirefighterStar* CatchPplMaster::GetNextStar() {
  if (currentStar_ >= static_cast<int>(stars.size())) {
    engine::Log::Info("CatchPplMaster: no star left to hand out");
    return nullptr;
  }
  return stars[static_cast<size_t>(currentStar_++)].get();
}

void CatchPplMaster::FireRemoved() {
  if (ended_) return;
  // With 3 fires the count goes 2, 1, 0, and the third call starts the ending.
  if (--amountToRemove <= 0) {
    ended_ = true;
    StartRoutine(Ending());
  }
}

// Called for each toy that lands. A toy inside the bounds on the x axis is left lying.
void CatchPplMaster::TriggerPickup(ToyToCatch* toy) {
  WorldBounds* b = toyBounds.get();
  if (!toy || !b || !b->IsOutOfBoundsX(toy->transform()->position())) return;
  // Destroyed characters are dropped first, so the random pick below cannot land on one.
  std::erase_if(charactersThatPickup, [](const engine::Ref<Dummy>& d) { return !d.get(); });
  if (charactersThatPickup.empty()) {
    engine::Log::Info("CatchPplMaster: no one left to fetch a toy; it stays where it fell");
    return;
  }
  // The chosen character leaves the list and is not put back, so it is not sent for a second toy.
  engine::Ref<Dummy> who = Extensions::ExtractRandom(charactersThatPickup);
  StartRoutine(PickUpAndGoAway(engine::Ref<ToyToCatch>(toy), who));
}

// Without both markers the scale is one, which leaves sizes alone. Below the second marker it is
// zero: with that marker at y = -3, a point at y = -3.5 gets zero, while one at y = -2 gets a
// scale worked out between the two markers.
Vector3 CatchPplMaster::GetScaleAtPosition(Vector3 point) const {
  ScalePoint *a = firstScalePoint.get(), *b = secondScalePoint.get();
  if (!a || !b) return Vector3::one();
  if (point.y < b->transform()->position().y) return Vector3::zero();
  return a->GetScaleBetweenY(*b, point);
}

float CatchPplMaster::ShadowHeight() const {
  ScalePoint* b = secondScalePoint.get();
  return b ? b->transform()->position().y : 0;
}

// ---- The game ----

void CatchPplMaster::DropNext(ToyToCatch* toy) { toy->SetStar(GetNextStar()); }

// The order matters: the toys first, then the trampoline is switched off, the mascot walks to his
// place, and only then do water and fire circles start.
Routine CatchPplMaster::Game() {
  if (trampolineHint_) trampolineHint_->Stop();
  trampolineHint_.reset();
  if (auto* at = fingerPosition.get()) {
    auto swipe = std::make_shared<Swipe>(at->position(), Vexo_Tutorials::Directions::Up);
    swipe->SetLoops(-1);
    // Built here but not played; HintAfter shows it once the jet can be aimed.
    finger_ = std::make_unique<FingerTutorial>(swipe);
  }
  if (Dummy* l = lumox.get()) l->SetAnimatorTransition("Hose", true);
  co_yield nullptr;
  std::erase_if(toys, [](const engine::Ref<ToyToCatch>& t) { return !t.get(); });
  // Drops all but the last toy. With toysToSave at 3 and five toys the loop runs twice and the
  // block below drops the third; with only two toys it runs once, and two are dropped in total.
  while (toysToSave > 1 && toys.size() > 1) {
    engine::Ref<ToyToCatch> toy = Extensions::ExtractRandom(toys);
    DropNext(toy.get());
    --toysToSave;
    co_yield PickUpAndDrop(toy);
    // PickUpAndDrop has released the toy from the hand by now, so physics can take it over.
    if (ToyToCatch* t = toy.get()) t->SetSimulated(true);
  }
  if (!toys.empty()) {
    engine::Ref<ToyToCatch> last = toys.front();
    toys.erase(toys.begin());
    DropNext(last.get());
    co_yield PickUpAndDrop(last);
    if (ToyToCatch* t = last.get()) t->SetSimulated(true);
    // Started on the character itself and not waited for, so he walks back while the toy is still
    // falling.
    if (Dummy* d = droppingDummy.get(); d && initialToyPosition.get())
      d->StartRoutine(d->Move(initialToyPosition->position()));
    // The toy's own time-out ends a fall that meets no ground.
    while (last.get() && !last->Landed()) co_yield nullptr;
  } else {
    engine::Log::Warning("CatchPplMaster: no toys to drop");
  }
  if (Trampoline* t = trampoline.get()) {
    t->SetAnimatorTransition("Run", false);
    t->set_enabled(false);
  }
  if (auto* c = collider.get()) c->set_enabled(true);
  if (Dummy* l = lumox.get(); l && extinguishPosition.get()) co_yield l->Move(extinguishPosition->position());
  if (auto* ps = pSystem.get()) ps->Play();
  // Inactive fires are the ones not picked in SingletonAwake and must not start a circle.
  for (auto& f : fire)
    if (CatchPplFire* c = f.get(); c && c->scene_object()->active_in_hierarchy()) c->StartCircle();
  // With no fire to put out, no wentOut event would ever reach FireRemoved, so the ending is
  // started from here.
  if (amountToRemove <= 0 && !ended_) {
    ended_ = true;
    StartRoutine(Ending());
    co_return;
  }
  StartAimingHint(1);
}

// Walks the character to the toy and ties the toy to his skeleton. It does not untie it; that is
// left to the calling routine.
Routine CatchPplMaster::PickUp(engine::Ref<ToyToCatch> toy, engine::Ref<Dummy> who) {
  if (!toy.get() || !who.get()) co_return;
  Vector3 at = toy->transform()->position();
  co_yield who->Move(who->GetPickupPosition(at), true, 1);
  // Checked again because either object may have been destroyed during the walk.
  if (!toy.get() || !who.get()) co_return;
  who->LookAt(toy->transform()->position());
  if (auto* f = toy->BoneFollower()) f->SetSkeleton(who->SkeletonRenderer());
  who->SetAnimatorTrigger("PickPlace");
  co_yield nullptr;
}

// Carries the toy to a random drop place, or lets go where it was picked up if there is none. The
// caller must turn physics on afterwards.
Routine CatchPplMaster::PickUpAndDrop(engine::Ref<ToyToCatch> toy) {
  engine::Ref<Dummy> who = droppingDummy;
  co_yield PickUp(toy, who);
  if (who.get() && !toyPositions.empty()) {
    engine::Ref<engine::Transform> to = Extensions::Random(toyPositions);
    if (to.get()) co_yield who->Move(to->position(), true, 1);
  }
  co_yield engine::WaitSeconds{droppingDummyPause};
  if (ToyToCatch* t = toy.get())
    if (auto* f = t->BoneFollower()) f->Clear();
}

Routine CatchPplMaster::PickUpAndGoAway(engine::Ref<ToyToCatch> toy, engine::Ref<Dummy> who) {
  if (!who.get()) co_return;
  // Read before PickUp, which moves the character away from this spot.
  Vector3 home = who->transform()->position();
  co_yield PickUp(toy, who);
  // The toy is not released, so it goes along with the character.
  if (who.get()) co_yield who->Move(home, true, 1);
}

// Both callers set ended_ before starting this, which keeps it from running twice and keeps
// AimRelease from bringing the hint back.
Routine CatchPplMaster::Ending() {
  StopAimingHint();
  co_yield engine::WaitSeconds{1};
  engine::Log::Info("CatchPpl: every fire is out");
  if (auto* bus = EvenetManager::Instance()) bus->PostNotification(PersonEventType::GO_TO_CLOCK, this);
  GameProgress::IncreaseGameCounter();
}

// ---- Aiming the jet ----

std::optional<Vector3> CatchPplMaster::Pointer() const { return Extensions::WorldMousePosition(camera.get()); }

void CatchPplMaster::AimPress(Vector3 pointer) {
  StopAimingHint();
  // The first drag is measured from the press point, so the hose does not jump by the distance
  // from an earlier touch.
  lastMousePosition_ = pointer;
}

void CatchPplMaster::AimDrag(Vector3 pointer) {
  engine::ParticleSystem* ps = pSystem.get();
  if (!ps || !ps->is_playing()) return;
  // Moving up lowers the angle. At angleSpeed 1.5, going up 2 units takes -22 to -25; another 4
  // units would give -31, which is held at -30.
  currentAngle_ -= (pointer.y - lastMousePosition_.y) * angleSpeed;
  // std::clamp needs its lower limit first, so the two limits are sorted in case the fields are
  // set the other way round.
  currentAngle_ = std::clamp(currentAngle_, std::min(minAngle, maxAngle), std::max(minAngle, maxAngle));
  if (engine::Transform* h = hose.get()) {
    Vector3 e = h->local_euler_angles();
    h->set_local_euler_angles({e.x, e.y, currentAngle_});
  }
  lastMousePosition_ = pointer;
}

// The hint returns after fingerTime seconds unless the player presses again first.
void CatchPplMaster::AimRelease() {
  if (!ended_) StartAimingHint(fingerTime);
}

void CatchPplMaster::OnPointerDown() {
  // A press with no world position is ignored.
  if (auto p = Pointer()) AimPress(*p);
}
void CatchPplMaster::OnPointerDrag() {
  if (auto p = Pointer()) AimDrag(*p);
}
void CatchPplMaster::OnPointerUp() { AimRelease(); }

void CatchPplMaster::StartAimingHint(float after) {
  // Cancels a wait already running, so two hints cannot be pending together.
  StopAimingHint();
  fingerWait_ = StartRoutine(HintAfter(after));
}

// Covers both states: a hint still waiting is cancelled, one already showing is hidden.
void CatchPplMaster::StopAimingHint() {
  if (fingerWait_) StopRoutine(fingerWait_);
  fingerWait_ = {};
  if (finger_) finger_->Hide();
}

Routine CatchPplMaster::HintAfter(float seconds) {
  co_yield engine::WaitSeconds{seconds};
  // The game may have ended during the wait.
  if (!finger_ || ended_) co_return;
  finger_->Play();
  if (Vexo_Tutorials::Finger* f = finger_->GetFinger()) {
    Vector3 s = f->transform()->local_scale();
    // The absolute value undoes a mirrored x, so -0.5 becomes 0.5, and y = 1 keeps this finger
    // upright, unlike the one at the trampoline.
    f->SetLook({std::abs(s.x), 1, s.z}, 0.5f);
  }
}
