/*
 * Runs a rescue game in which a tapped toy is fetched by ladder and then carried off.
 * SingletonAwake deals out pictures, toys and stars; Start launches the opening and the helper's
 * endless loop side by side. A tap goes through SaveToy to Rescue, which holds busy_ so that one
 * rescue runs at a time. Rescue puts the toy in toysToGrab_, where Assistant picks it up without
 * holding up the next rescue. When the count reaches zero, Ending stores the next game's size and
 * posts the closing event.
 */
#include "game/firefighters/save_ppl/save_ppl_master.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/find.h"
#include "game/foundation/events/event_manager.h"
#include "game/foundation/finger_tutorial/tap_gestures.h"
#include "game/foundation/progress/game_progress.h"
#include "game/foundation/utilities/extensions.h"

using engine::Routine;
using engine::Vector3;
using Vexo_Tutorials::FingerTutorial;

VEXO_REGISTER(SavePplMaster, CustomEditorComponent) {
  using M = SavePplMaster;
  b.Field("lumox", &M::lumox)
      .Field("initialLumoxPosition", &M::initialLumoxPosition)
      .Field("firstLumoxMovementPosition", &M::firstLumoxMovementPosition)
      .Field("dummyHelper", &M::dummyHelper)
      .Field("initialDummyHelperPosition", &M::initialDummyHelperPosition)
      .Field("dummyHelperGoAwayPoint", &M::dummyHelperGoAwayPoint)
      .Field("minToysToSave", &M::minToysToSave)
      .Field("maxToysToSave", &M::maxToysToSave)
      .Field("toys", &M::toys)
      .Field("sprites", &M::sprites)
      .Field("affectToySortingLayer", &M::affectToySortingLayer)
      .Field("stars", &M::stars)
      .Field("starsAligner", &M::starsAligner)
      .Field("starMovementSpeed", &M::starMovementSpeed)
      .Field("fireSprites", &M::fireSprites)
      .Field("ladder", &M::ladder)
      .Field("wayPoints", &M::wayPoints)
      .Field("wayPointOffset", &M::wayPointOffset)
      .Field("toyPointOffset", &M::toyPointOffset)
      .Field("fingerSpeed", &M::fingerSpeed)
      .Field("fingerScale", &M::fingerScale)
      .Field("fingerDelay", &M::fingerDelay)
      .Field("_opening", &M::_opening)
      .Field("_allSaved", &M::_allSaved);
}

int SavePplMaster::ToysFor(int saved, int maximum, int capacity) {
  // A saved 9 with maximum 5 and capacity 4 gives 4. The lower bound wins over an empty scene, so
  // capacity 0 gives 1 here and SingletonAwake sets it back to 0.
  return std::max(1, std::min({saved, maximum, capacity}));
}

void SavePplMaster::SingletonAwake() {
  for (auto& t : toys)
    if (ToyToSave* toy = t.get())
      toy->tapped += engine::Delegate<void(ToyToSave*)>::Bind<&SavePplMaster::OnToyTapped>(this);
  // Handed over during Awake because a flame chooses its picture in its own Start.
  for (SavePplFirePoint* f : engine::FindObjectsOfType<SavePplFirePoint>(true)) f->SetMasterSprites(fireSprites);
  // A shown toy needs a slot, a picture and a star, so the shortest list sets the limit.
  int capacity = static_cast<int>(std::min({toys.size(), sprites.size(), stars.size()}));
  int saved = engine::Prefs::GetInt(TOYS_TO_SAVE_NAME, minToysToSave);
  int n = ToysFor(saved, maxToysToSave, capacity);
  if (n != saved && engine::Prefs::HasKey(TOYS_TO_SAVE_NAME))
    engine::Log::Info("SavePplMaster: " + std::string(TOYS_TO_SAVE_NAME) + " " + std::to_string(saved) + " read as " +
                      std::to_string(n));
  if (capacity == 0) {
    engine::Log::Warning("SavePplMaster: the scene has no toy slots, pictures or stars");
    n = 0;
  }
  toysToSave_ = lastToysAmount_ = n;

  std::vector<int> pictures;
  Extensions::FillWithRandom(pictures, 0, static_cast<int>(sprites.size()) - 1, n);
  // The stars in play are switched on before the row is aligned, and the toys are bound to them
  // after that.
  for (auto& s : stars)
    if (FirefighterStar* st = s.get()) st->scene_object()->SetActive(false);
  for (int i = 0; i < n; ++i)
    if (FirefighterStar* st = stars[static_cast<size_t>(i)].get()) st->scene_object()->SetActive(true);
  if (auto* a = starsAligner.get()) a->Allign();

  // Slots are drawn from a copy, as `toys` is searched again later for hints and star swaps.
  std::vector<engine::Ref<ToyToSave>> free = toys;
  for (int i = 0; i < n && !free.empty() && !pictures.empty(); ++i) {
    engine::Ref<ToyToSave> slot = Extensions::ExtractRandom(free);
    int picture = Extensions::ExtractRandom(pictures);
    ToyToSave* t = slot.get();
    if (!t) continue;
    // Init also marks the slot as used; a slot without that mark destroys itself in its Start.
    t->Init(sprites[static_cast<size_t>(picture)].get());
    FirefighterStar* st = stars[static_cast<size_t>(i)].get();
    t->SetBindedStar(st);
    if (st && t->spriteRenderer.get()) st->SetupActualStar(t->spriteRenderer->transform()->position());
  }
  toysToGrab_.Clear();
  if (Dummy* h = dummyHelper.get(); h && initialDummyHelperPosition.get()) {
    h->transform()->set_position(initialDummyHelperPosition->position());
    if (Dummy* l = lumox.get()) h->LookAt(l->transform()->position());
  }
}

void SavePplMaster::OnToyTapped(ToyToSave* toy) {
  // Taps are switched off on acceptance, which also makes Saved() true and keeps the toy out of
  // later hints.
  if (SaveToy(toy)) toy->TakeNoMoreTaps();
}

void SavePplMaster::Start() {
  StartRoutine(Assistant());
  StartRoutine(Opening());
}

Routine SavePplMaster::Opening() {
  // Taps are refused until the opening lines are over, and the first hint waits for that too.
  busy_ = true;
  DummyDress* l = lumox.get();
  if (l && initialLumoxPosition.get()) l->transform()->set_position(initialLumoxPosition->position());
  if (l && firstLumoxMovementPosition.get()) co_yield l->Move(firstLumoxMovementPosition->position());
  for (const std::string& key : _opening)
    if (DummyDress* d = lumox.get()) co_yield d->Say(key);
  busy_ = false;
  HintAtRandomToy();
}

bool SavePplMaster::SaveToy(ToyToSave* toy) {
  if (busy_ || !toy) return false;
  // Rescue takes a Ref since the toy must be checked again after its waits.
  busy_ = true;  // at once: a second tap in the same frame is refused too
  StartRoutine(Rescue(engine::Ref<ToyToSave>(toy)));
  return true;
}

engine::Transform* SavePplMaster::GetClosestWayPoint(Vector3 point) const {
  engine::Transform* best = nullptr;
  float bestDistance = 0;
  for (const auto& w : wayPoints) {
    engine::Transform* t = w.get();
    if (!t) continue;
    // Height is ignored, so windows above one another share a column. On a tie the earlier way
    // point wins.
    float d = std::abs(t->position().x - point.x);
    if (!best || d < bestDistance) {
      best = t;
      bestDistance = d;
    }
  }
  return best;
}

// Walks the mascot to the ladder, makes him a child of it so that both slide together, and then
// gives him back his old parent. Without a mascot or both ladder points it ends at once and
// nothing moves.
Routine SavePplMaster::MoveLadder(Vector3 target) {
  DummyDress* l = lumox.get();
  engine::Transform* stand = ladder.get() ? ladder->LadderPoint() : nullptr;
  engine::Transform* hold = ladder.get() ? ladder->FirstLadderMovePoint() : nullptr;
  if (!l || !stand || !hold) co_return;
  // A target left of the ladder uses the backward walk: with the ladder at x 4, a target at 1
  // counts as behind and one at 6 does not.
  bool behind = target.x < stand->position().x;
  co_yield l->Move(hold->position(), true, 1);
  engine::Transform* parent = l->transform()->parent();
  l->transform()->SetParent(stand);
  if (behind) {
    l->SetAnimatorTransition("WalkB", true);
    co_yield l->WaitTillTransitionFinishes(true);
  } else {
    l->SetAnimatorTransition("Item", true);
    l->SetAnimatorTransition("Walk", true);
  }
  // The slide waits for the walk animation to settle, or the ladder would start before his steps
  // do.
  co_yield l->WaitTillTransitionFinishes(true);
  float speed = 0.7f * l->Speed();
  // The ladder keeps its own depth, and the target gives x and y only.
  Vector3 to{target.x, target.y, stand->position().z};
  while ((stand->position() - to).sqr_magnitude() > 1e-10f) {
    // MoveTowards does not overshoot, so the loop ends on the target even after a long frame.
    stand->set_position(Vector3::MoveTowards(stand->position(), to, speed * engine::Time::delta_time()));
    co_yield nullptr;
  }
  if (behind) {
    l->SetAnimatorTransition("WalkB", false);
  } else {
    l->SetAnimatorTransition("Item", false);
    l->SetAnimatorTransition("Walk", false);
  }
  l->transform()->SetParent(parent);
}

void SavePplMaster::GiveNextStar(ToyToSave* toy) {
  // The row fills from the left whichever window is emptied first: the toy
  // takes the leftmost empty star, and the toy that held it takes the toy's.
  if (starsGiven_ >= static_cast<int>(stars.size())) return;
  // Say A holds star 0 and B holds star 1, and B is rescued first: B takes star 0 and A takes star
  // 1. The counter then points at star 1 for the next rescue.
  FirefighterStar* next = stars[static_cast<size_t>(starsGiven_++)].get();
  FirefighterStar* mine = toy->BindedStar();
  if (!next || next == mine) return;
  for (auto& ref : toys)
    if (ToyToSave* other = ref.get(); other && other != toy && other->BindedStar() == next) {
      other->SetBindedStar(mine);
      // The swapped star is set up again at its new toy's picture, or it would belong to one
      // window and start from another.
      if (mine && other->spriteRenderer.get()) mine->SetupActualStar(other->spriteRenderer->transform()->position());
    }
  toy->SetBindedStar(next);
  if (toy->spriteRenderer.get()) next->SetupActualStar(toy->spriteRenderer->transform()->position());
}

Routine SavePplMaster::Rescue(engine::Ref<ToyToSave> toy) {
  StopHint();
  busy_ = true;
  // The routine can outlive the toy or the mascot while it waits, so both are looked up again
  // after the longer steps.
  engine::Transform* column = toy.get() ? GetClosestWayPoint(toy->transform()->position()) : nullptr;
  engine::Transform* stand = ladder.get() ? ladder->LadderPoint() : nullptr;
  if (!column || !stand || !lumox.get()) {
    engine::Log::Warning("SavePplMaster: no column or ladder for the rescue");
    busy_ = false;
    co_return;
  }
  Vector3 target = column->position() + wayPointOffset;
  // Taking the ladder's own depth keeps z out of the comparison below; otherwise a ladder already
  // in place could seem to need moving.
  target.z = stand->position().z;
  // The ladder moves only when it stands elsewhere.
  if ((stand->position() - target).sqr_magnitude() > 1e-10f) co_yield MoveLadder(target);
  DummyDress* l = lumox.get();
  if (!l || !toy.get()) co_return;
  Vector3 at = stand->position();
  // After an earlier rescue he stands at the set-down point, so he may have to walk back to the
  // foot even when the ladder stays put.
  if (Extensions::SqrDistance(engine::Vector2{at.x, at.y}, l->Position()) > 1e-10f) co_yield l->Move(at, true, 1);
  l->SetAnimatorTransition("Stairs", true);
  l->SetAnimatorTransition("Climb", true);
  l->transform()->set_local_euler_angles(Vector3::zero());
  if (engine::Transform* p = toy->Point()) co_yield l->Move(p->position(), false, 1, true);
  if (!toy.get() || !lumox.get()) co_return;
  // This must come before the star flies, as it decides which star the toy owns.
  GiveNextStar(toy.get());
  if (FirefighterStar* s = toy->BindedStar()) s->MoveActualStarBack(starMovementSpeed);
  l->SetAnimatorTrigger("PickPlace");
  co_yield engine::WaitSeconds{0.5f};
  if (!toy.get() || !lumox.get()) co_return;
  toy->ShowShadow(false);
  // From here the toy follows the mascot's skeleton, so his climb down carries it. Clear below
  // lets go of it at the set-down point.
  if (auto* f = toy->BoneFollower()) f->SetSkeleton(l->SkeletonRenderer());
  toy->AffectSortingOrder(affectToySortingLayer);
  l->SetAnimatorTransition("Climb", false);
  Vector3 setDown = stand->position() + toyPointOffset;
  co_yield l->Move(stand->position(), false, 1, true);
  l->SetAnimatorTransition("Stairs", false);
  co_yield l->Move(setDown, false, 1);
  l->SetAnimatorTrigger("PickPlace");
  co_yield engine::WaitSeconds{0.5f};
  if (!toy.get()) co_return;
  toy->ShowShadow(true);
  if (auto* f = toy->BoneFollower()) f->Clear();
  --toysToSave_;
  // The list sorts by the set-down point's x, so the leftmost waiting toy is fetched first. Adding
  // it is what wakes Assistant.
  toysToGrab_.Add({setDown, toy});
  toy->AffectSortingOrder(affectToySortingLayer);
  engine::Log::Info("SavePpl: a toy is down, " + std::to_string(toysToSave_) + " to go");
  if (toysToSave_ <= 0) {
    // busy_ stays true, so no tap is accepted during the ending.
    StartRoutine(Ending());
    co_return;
  }
  busy_ = false;
  HintAtRandomToy();
}

Routine SavePplMaster::Assistant() {
  for (;;) {
    Dummy* h = dummyHelper.get();
    // With nothing to carry it looks again next frame, so the loop lasts as long as the master's
    // routines do.
    if (!h || toysToGrab_.Count() == 0) {
      co_yield nullptr;
      continue;
    }
    // Cleared before the carrying starts, since a true left over from the last toy would end the
    // wait below at once.
    dropped_ = false;
    h->StopAllRoutines();  // a walk home turns back
    Grab next = toysToGrab_.ExtractFirst();
    ToyToSave* toy = next.second.get();
    // The entry has already left the list, so a toy that is gone is simply skipped.
    if (!toy) continue;
    Vector3 to = next.first;
    // With the toy at x 3.5, its set-down point at 3 and the helper at 5, the walk ends at 2 * 3.5
    // - 3 = 4.
    Vector3 toyAt = toy->transform()->position();
    // From the left it would walk through the toy: it comes round to its right.
    if (to.x < h->transform()->position().x) to.x = 2 * toyAt.x - to.x;
    co_yield h->Move(to, true, 1);
    h = dummyHelper.get();
    toy = next.second.get();
    if (!h || !toy) continue;
    h->LookAt(toy->transform()->position());
    toy->ShowShadow(false);
    if (auto* f = toy->BoneFollower()) f->SetSkeleton(h->SkeletonRenderer());
    h->SetAnimatorTrigger("PickPlace");
    co_yield engine::WaitSeconds{0.5f};
    StartRoutine(CarryAway(next.second));
    while (!dropped_) co_yield nullptr;
    h = dummyHelper.get();
    // The walk home runs on the helper and is not waited for, so a toy set down meanwhile can
    // interrupt it.
    if (h && toysToGrab_.Count() == 0 && initialDummyHelperPosition.get())
      h->StartRoutine(h->Move(initialDummyHelperPosition->position(), true, 1));
  }
}

Routine SavePplMaster::CarryAway(engine::Ref<ToyToSave> toy) {
  Dummy* h = dummyHelper.get();
  if (h && dummyHelperGoAwayPoint.get()) co_yield h->Move(dummyHelperGoAwayPoint->position(), true, 1);
  if (ToyToSave* t = toy.get())
    if (auto* f = t->BoneFollower()) f->Clear();
  // Set even when the helper or the toy is gone, because Assistant waits on this flag without a
  // time limit.
  dropped_ = true;
}

Routine SavePplMaster::Ending() {
  StopHint();
  // A game of 2 toys stores 3, and at the maximum of 5 it stays 5. SingletonAwake reads the number
  // back through ToysFor.
  lastToysAmount_ = std::min(maxToysToSave, lastToysAmount_ + 1);
  engine::Prefs::SetInt(TOYS_TO_SAVE_NAME, lastToysAmount_);
  GameProgress::IncreaseGameCounter();
  engine::Log::Info("SavePpl: every toy is saved");
  if (DummyDress* l = lumox.get()) co_yield l->Say(_allSaved);
  // Posted after the closing line, so the change of scene does not cut the speech short.
  if (auto* bus = EvenetManager::Instance()) bus->PostNotification(PersonEventType::GO_TO_CLOCK, this);
}

// ---- The hint ----

void SavePplMaster::StopHint() {
  // The waiting routine is stopped before the finger goes, so a hint still in its delay cannot
  // appear later.
  if (fingerWait_) StopRoutine(fingerWait_);
  fingerWait_ = {};
  if (finger_) finger_->Stop();
  finger_.reset();
}

void SavePplMaster::HintAtRandomToy() {
  StopHint();
  std::vector<ToyToSave*> waiting;
  // Slots that were not dealt a picture are passed over, as are toys whose rescue has begun.
  for (auto& t : toys)
    if (ToyToSave* toy = t.get(); toy && toy->initWasCalled && !toy->Saved()) waiting.push_back(toy);
  if (waiting.empty()) return;
  ToyToSave* toy = waiting[static_cast<size_t>(Extensions::RandomIndex(waiting))];
  auto tap = std::make_shared<Tap>(toy->transform()->position());
  finger_ = std::make_unique<FingerTutorial>(tap);
  finger_->SetLoops(-1);
  // The finger is prepared now but plays after the delay; a rescue begun before then cancels it
  // through StopHint.
  fingerWait_ = StartRoutine(HintAfterDelay());
}

Routine SavePplMaster::HintAfterDelay() {
  co_yield engine::WaitSeconds{fingerDelay};
  if (!finger_) co_return;
  finger_->Play();
  if (Vexo_Tutorials::Finger* f = finger_->GetFinger()) f->SetLook(fingerScale, fingerSpeed);
  // The routine is ending, so its handle is dropped and StopHint has nothing old to stop.
  fingerWait_ = {};
}
