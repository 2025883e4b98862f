/*
 * Runs the bus ride from the queue at the door to the return to the hub. Start empties the sales
 * buffer through TakeSales, CheckSit then seats the queue one passenger at a time, and Departure
 * starts BGMovement, which drives to one stop. A stop ends in TryToEnd, either straight away or
 * after the last tapped passenger has walked out, and TryToEnd starts the next leg or ends the
 * ride. The routines overlap and share currentSomeone, people, peopleToRemove and leaving_, so
 * they look objects up again after a wait.
 */
#include "game/bus_trip/inside_bus/bus_master.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/number_format.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "framework/scene_management/scene_loader_base.h"
#include "game/foundation/controller/game_controller.h"
#include "game/foundation/events/event_manager.h"
#include "game/foundation/finger_tutorial/tap_gestures.h"
#include "game/foundation/progress/game_progress.h"

VEXO_REGISTER(BusMaster, CustomEditorComponent) {
  b.Field("lumox", &BusMaster::lumox)
      .Field("_racon", &BusMaster::_racon)
      .Field("dummyWithSign", &BusMaster::dummyWithSign)
      .Field("positions", &BusMaster::positions)
      .Field("firstTarget", &BusMaster::firstTarget)
      .Field("people", &BusMaster::people)
      .Field("lumoxsSit", &BusMaster::lumoxsSit)
      .Field("sits", &BusMaster::sits)
      .Field("stopTime", &BusMaster::stopTime)
      .Field("noOneTime", &BusMaster::noOneTime)
      .Field("peopleSortingOrderDifference", &BusMaster::peopleSortingOrderDifference)
      .Field("bgDummies", &BusMaster::bgDummies)
      .Field("bgDummyInitial", &BusMaster::bgDummyInitial)
      .Field("bgDummyEnd", &BusMaster::bgDummyEnd)
      .Field("bgDummyDelay", &BusMaster::bgDummyDelay)
      .Field("fingerDelay", &BusMaster::fingerDelay)
      .Field("fingerSpeed", &BusMaster::fingerSpeed)
      .Field("fingerScale", &BusMaster::fingerScale)
      .Field("_ticket", &BusMaster::_ticket)
      .Field("correctPointEvery", &BusMaster::correctPointEvery)
      .Field("wheelSprite", &BusMaster::wheelSprite)
      .Field("lumoxOffsetSitPosition", &BusMaster::lumoxOffsetSitPosition)
      .Field("_lumoxStartMovement", &BusMaster::_lumoxStartMovement)
      .Field("_lumoxStopQuotes", &BusMaster::_lumoxStopQuotes)
      .Field("_lumoxPassengerOut", &BusMaster::_lumoxPassengerOut)
      .Field("_lumoxEnd", &BusMaster::_lumoxEnd)
      .Field("mySprite", &BusMaster::mySprite)
      .Field("cloudOffset", &BusMaster::cloudOffset);
}

namespace {
// An index outside the list gives null, so callers may pass the -1 that stands for a missing map
// or audio index.
template <class T>
T* At(const std::vector<T>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? const_cast<T*>(&list[i]) : nullptr;
}
// Null for an empty list, which callers take as nothing to say.
const std::string* Pick(const std::vector<std::string>& keys) {
  return keys.empty() ? nullptr : &keys[engine::Random::Range(0, static_cast<int>(keys.size()))];
}
void DestroyColliders2D(engine::Component* c) {
  if (!c) return;
  for (auto* col : c->GetComponents<engine::Collider2D>()) engine::Destroy(col);
}
void GoToClock(engine::Component* sender) {
  if (auto* bus = EvenetManager::Instance()) bus->PostNotification(PersonEventType::GO_TO_CLOCK, sender);
}
}  // namespace

void BusMaster::SingletonAwake() {
  // While the ride's objects are made, the controller's previous scene is
  // still the booth. A trip's start removes older sales, so any other
  // record's buffer is this trip's too.
  if (auto* gc = C_GameController::Instance()) {
    SceneInfo* previous = gc->GetPreviousSceneInfo();
    infoBuffer = previous ? previous->GetBuffer<BusGameInfoBuffer>() : nullptr;
    if (!infoBuffer) infoBuffer = gc->GetBuffer<BusGameInfoBuffer>();
  }
  // The hook captures nothing and looks the master up at each call, so a seat chosen while there
  // is no master is ignored.
  Sit::seatChosen = [](Sit* s) {
    if (auto* m = BusMaster::Instance()) m->CheckSit(s);
  };
  ThoughtCloudClickMyPassenger::Tapped().Add(
      engine::Delegate<void(SomeoneWithTicket*)>::Bind<&BusMaster::TriggerPassenger>(this));
}

// Both hooks are reached without an instance and can outlive this object; the tap delegate is
// bound to this and would otherwise call a destroyed master.
void BusMaster::SingletonDestroy() {
  Sit::seatChosen = nullptr;
  ThoughtCloudClickMyPassenger::Tapped().Remove(
      engine::Delegate<void(SomeoneWithTicket*)>::Bind<&BusMaster::TriggerPassenger>(this));
  if (finger) finger->Stop();
}

// Gives each sold ticket its passenger and seat, then removes the buffer, so the sales serve one
// ride only. False means that nobody rides, either because nothing was sold or because every sale
// was left out below.
bool BusMaster::TakeSales() {
  if (!infoBuffer || infoBuffer->someonesInfos.empty()) {
    engine::Log::Warning("Bus ride: no tickets were sold; back to the hub");
    if (infoBuffer) infoBuffer->RemoveCompletely();
    infoBuffer.reset();
    return false;
  }
  mapInfo_ = infoBuffer->mapInfo;
  mapInfoIndex_ = infoBuffer->mapInfoIndex;
  stopInfos_ = infoBuffer->stopPointInfos;
  destinationQuotes_ = infoBuffer->destinationQuotes;
  destinationKeys_ = infoBuffer->destinationKeys;
  if (auto* w = wheelSprite.get()) {
    w->sprite = mapInfo_ ? mapInfo_->wheelSprite : engine::Ref<engine::Sprite>();
    // The wheel stays hidden until Departure, when the driver sits down to it.
    w->set_enabled(false);
  }
  if (auto* body = mySprite.get(); body && mapInfo_) body->sprite = mapInfo_->busSprite;
  // A stop without info still gets an entry, so that sprite indexes equal stop indexes and the
  // size is the true number of stops.
  for (auto& info : stopInfos_) stopSprites.push_back(info ? info->icon : engine::Ref<engine::Sprite>());

  std::vector<engine::Ref<SomeoneWithTicket>> riding;
  for (auto& sale : infoBuffer->someonesInfos) {
    // customerIndex refers to the list as the scene lays it out, so people may be replaced only
    // after this loop.
    auto* pp = At(people, sale.customerIndex);
    auto* seat = At(sits, sale.colorIndex);
    SomeoneWithTicket* p = pp ? pp->get() : nullptr;
    if (!p || !seat || !seat->get()) {
      engine::Log::Error("Bus ride: no passenger " + std::to_string(sale.customerIndex) + " or seat " +
                         std::to_string(sale.colorIndex) + " for a sold ticket; it is left out");
      continue;
    }
    p->SetTicketColor(sale.ticketColor);
    p->stopIndex = sale.stopPointIndex;
    if (auto* icon = At(stopSprites, sale.stopPointIndex); icon && p->ThoughtCloud())
      p->ThoughtCloud()->SetSprite(icon->get());
    p->sit = *seat;
    if (auto* cloud = p->ThoughtCloud())
      cloud->transform()->set_position((*seat)->transform()->position() + cloudOffset);
    // Passenger and seat get the same offset, so they stay together between neighbouring seats:
    // with a step of 30, the seat of colour index 2 rises by 60.
    p->AffectSortingOrder(peopleSortingOrderDifference * sale.colorIndex);
    if (auto* r = (*seat)->SpriteRenderer()) r->sorting_order += peopleSortingOrderDifference * sale.colorIndex;
    riding.push_back(*pp);
  }
  // Those who bought no ticket stay off the bus.
  for (auto& p : people)
    if (p && std::find(riding.begin(), riding.end(), p) == riding.end()) p->scene_object()->SetActive(false);
  // From here on people holds only riders, and customer indexes no longer apply to it.
  people = std::move(riding);
  infoBuffer->RemoveCompletely();
  // BGMovement uses stops_ without a check; that holds because boarding, which leads to it, begins
  // only after this line.
  stops_.emplace(static_cast<int>(stopSprites.size()), correctPointEvery);
  return !people.empty();
}

void BusMaster::Start() {
  if (!TakeSales()) {
    StartRoutine(LeaveWithoutRide());
    return;
  }
  StartRoutine(Opening());
  // The order must be settled before currentSomeone and the places are taken from it, as boarding
  // follows the list from front to back.
  C_GameController::MixElements(people);
  notSittingPeople = static_cast<int>(people.size());
  // The list has at least one entry here, or TakeSales would have returned false.
  currentSomeone = people[0];
  currentSomeone->SetAnimatorTransition("Wave", true);
  // Passengers beyond the number of places stay where the scene put them until MoveQueueUp reaches
  // them.
  for (size_t i = 0; i < people.size() && i < positions.size(); ++i)
    if (people[i] && positions[i]) people[i]->SetPosition({positions[i]->position().x, positions[i]->position().y});
}

engine::Routine BusMaster::LeaveWithoutRide() {
  // The transition that brought the scene here must end before the next one.
  while (Vexo::SceneManagement::SceneLoaderBase::IsLoadingLevel()) co_yield nullptr;
  GoToClock(this);
}

// Without a lumox the routine ends at once and the ride goes on in silence. The key is held by
// reference, so wait for this routine in the expression that makes the string; started on its own,
// it could outlive a temporary.
engine::Routine BusMaster::Say(const std::string& key) {
  if (auto* l = lumox.get()) co_yield l->Say(key);
}

engine::Routine BusMaster::Opening() {
  co_yield Say(engine::Random::Range(0, 2) == 0 ? "zvadd-26" : "zvadd-27");
  // Read after the spoken line, because the child may have seated the first passenger meanwhile;
  // the finger then points to the seat of whoever is current now.
  if (auto* c = currentSomeone.get(); c && c->Sit()) StartFinger(c->Sit()->transform()->position());
}

// Destroyed passengers are passed over, so they cannot hold up Departure, which waits for this to
// turn true.
bool BusMaster::EveryoneIsSitting() const {
  for (auto& p : people)
    if (p && !p->IsSitting()) return false;
  return true;
}

// --- boarding

void BusMaster::CheckSit(Sit* sit) {
  SomeoneWithTicket* c = currentSomeone.get();
  if (!c || !sit) return;
  if (sit != c->Sit()) {
    engine::Log::Info("Bus ride: " + sit->scene_object()->name() + " is not " + c->scene_object()->name() +
                      "'s seat; refused");
    if (auto* l = lumox.get()) l->StartRoutine(l->Say(engine::Random::Range(0, 2) == 0 ? "zvadd-28" : "zvadd-29"));
    if (c->Sit()) StartFinger(c->Sit()->transform()->position());
    return;
  }
  engine::Log::Info("Bus ride: " + c->scene_object()->name() + " takes its seat, " + sit->scene_object()->name());
  // Set before the routines start, because MoveQueueUp and StepUp read it to keep a passenger
  // bound for a seat out of the queue.
  c->DoneSitting = true;
  c->SetAnimatorTransition("Wave", false);
  engine::Ref<SomeoneWithTicket> seated(c);
  StartRoutine(TakeSeat(seated));
  // Without colliders neither the passenger nor the taken seat can be hit again.
  DestroyColliders2D(c);
  DestroyColliders2D(sit);
  --notSittingPeople;
  // After the last passenger this stays empty for the rest of the ride, so later seat choices end
  // at the first check and StartFinger leaves the ticket hidden.
  currentSomeone = {};
  if (notSittingPeople <= 0) {
    StartRoutine(Departure());
    return;
  }
  // Seating follows list order, so the number already seated is the index of the next one: with 5
  // people and 3 not seated, 5 - 3 = 2.
  int next = static_cast<int>(people.size()) - notSittingPeople;
  currentSomeone = people[next];
  if (auto* n = currentSomeone.get(); n && n->Sit()) StartFinger(n->Sit()->transform()->position());
  StartRoutine(MoveQueueUp(next));
  if (auto* l = lumox.get()) l->StartRoutine(l->Say(engine::Random::Range(0, 2) == 0 ? "zvadd-30" : "zvadd-31"));
}

// Moves those still waiting to the front places: with from = 2, people[2] goes to positions[0] and
// people[3] to positions[1]. Those beyond the last place wait for a later call.
engine::Routine BusMaster::MoveQueueUp(int from) {
  co_yield engine::WaitSeconds{0.5f};
  for (int i = from, place = 0; i < static_cast<int>(people.size()) && place < static_cast<int>(positions.size());
       ++i, ++place) {
    SomeoneWithTicket* p = people[i].get();
    // One seated within the half second walks to its seat, not up the queue.
    if (!p || !positions[place] || p->DoneSitting) continue;
    // Started on the passenger and not on the master, so that StopAllRoutines in TakeSeat also
    // ends a step that is still under way.
    p->StartRoutine(StepUp(engine::Ref<SomeoneWithTicket>(p), positions[place]->position(), place == 0));
  }
}

engine::Routine BusMaster::StepUp(engine::Ref<SomeoneWithTicket> who, engine::Vector3 to, bool door) {
  if (auto* d = who.get()) co_yield d->Move(to);
  // Checked again after the walk, during which the passenger may have been destroyed or given its
  // seat.
  if (auto* d = who.get(); d && door && !d->DoneSitting) d->SetAnimatorTransition("Wave", true);
}

engine::Routine BusMaster::TakeSeat(engine::Ref<SomeoneWithTicket> p) {
  SomeoneWithTicket* d = p.get();
  if (!d) co_return;
  // A step up the queue that is still running would pull against the walk to the seat.
  d->StopAllRoutines();
  bool raccoon = d == _racon.get();
  co_yield d->SitIn(d->sit, {}, false, !raccoon);
  if (auto* who = p.get(); who && who->Ticket()) who->Ticket()->set_enabled(false);
}

engine::Routine BusMaster::Departure() {
  StopFinger();
  // CheckSit only starts the walk to the seat, so the last passengers may still be on their way
  // here.
  co_yield engine::WaitUntil{[this] { return EveryoneIsSitting(); }};
  // The offset serves only a driver without a wheel; with a wheel picture the driver sits exactly
  // on the seat.
  engine::Vector3 offset = lumoxOffsetSitPosition;
  if (auto* w = wheelSprite.get(); w && w->sprite) {
    w->set_enabled(true);
    if (auto* l = lumox.get()) l->SetAnimatorTransition("Wheel", true);
    offset = {};
  }
  if (auto* l = lumox.get()) co_yield l->SitIn(lumoxsSit, offset, true);
  if (auto* key = At(_lumoxStartMovement, mapInfoIndex_)) co_yield Say(*key);
  if (auto* t = _ticket.get()) t->scene_object()->SetActive(false);
  engine::Log::Info("Bus ride: everybody is seated; the ride starts");
  StartRoutine(BGMovement());
}

// --- driving and stops

engine::Routine BusMaster::StartRunners() {
  // Runners set off bgDummyDelay seconds apart, so this routine can still be busy when the bus
  // stops; its handle is kept for StopRunners.
  for (auto& r : bgDummies) {
    BGDummy* d = r.get();
    if (!d) continue;
    if (mapInfo_ && !mapInfo_->thingsForStick.empty()) {
      auto& things = mapInfo_->thingsForStick;
      d->SetThingOnStick(things[engine::Random::Range(0, static_cast<int>(things.size()))].get());
    }
    if (bgDummyInitial && bgDummyEnd) d->RunBackAndForth(bgDummyInitial->position(), bgDummyEnd->position());
    co_yield engine::WaitSeconds{bgDummyDelay};
  }
}

void BusMaster::StopRunners() {
  // The starter is stopped first, or it could send off another runner after the loop below has
  // halted them all.
  StopRoutine(bgDummiesCoroutine);
  bgDummiesCoroutine = {};
  for (auto& r : bgDummies)
    if (auto* d = r.get()) {
      d->StopRunning();
      d->StopAllRoutines();
    }
}

// Drives one leg and makes one stop: runners pass for stopTime seconds, the sign comes in while
// the stop is announced, and then either the child's taps take over or the ride goes on by itself.
engine::Routine BusMaster::BGMovement() {
  bgDummiesCoroutine = StartRoutine(StartRunners());
  co_yield engine::WaitSeconds{stopTime};
  StopRunners();
  // After the swap bgDummyInitial is the former end: the runners leave towards it now, and the
  // next leg starts from there in the opposite direction.
  std::swap(bgDummyInitial, bgDummyEnd);
  for (auto& r : bgDummies)
    if (auto* d = r.get(); d && bgDummyInitial) d->RunToPoint(bgDummyInitial->position());
  DummyWithSign* carrier = dummyWithSign.get();
  // The last queue place is also where the sign enters and leaves and where passengers walk out.
  engine::Transform* far = positions.empty() ? nullptr : positions.back().get();
  if (carrier && far) carrier->SetPosition({far->position().x, far->position().y});

  std::vector<int> remaining;
  // A missing passenger keeps its slot as -1, so the indexes that Collect returns still fit
  // people.
  for (auto& p : people) remaining.push_back(p ? p->stopIndex : -1);
  peopleToRemove.clear();
  for (int i : stops_->Collect(remaining)) peopleToRemove.push_back(people[i]);
  // Read after Collect, which may have moved the sign ahead.
  int sign = stops_->SignIndex();
  if (carrier) {
    if (auto* icon = At(stopSprites, sign)) carrier->SetSignSprite(icon->get());
    // Not waited for here, so the announcement runs while the sign is walking; the wait further
    // down covers whichever takes longer.
    if (firstTarget) carrier->StartRoutine(carrier->Move(firstTarget->position()));
  }
  engine::Log::Info("Bus ride: stop " + std::to_string(sign) + ", " + std::to_string(peopleToRemove.size()) +
                    " getting off");
  if (auto* key = At(_lumoxStopQuotes, mapInfoIndex_)) co_yield Say(*key);
  auto* info = At(stopInfos_, sign);
  int audio = info && info->get() ? (*info)->audioIndex : -1;
  // A recorded clip comes first, the text key is the fallback, and an audio index of -1 skips
  // both.
  if (auto* clip = At(destinationQuotes_, audio); clip && clip->get()) {
    if (auto* l = lumox.get()) co_yield l->Say(*clip);
  } else if (auto* key = At(destinationKeys_, audio)) {
    co_yield Say(*key);
  }
  // The predicate holds only `this`: a larger capture goes to the heap, and
  // the compiler destroys a co_yield's temporary twice.
  co_yield engine::WaitWhile{[this] { return SignOnItsWay(); }};
  // Until this point SignSpriteIndex still gives the stop being shown.
  stops_->Advance();
  // Clouds appear for all riders, not just those getting off; TriggerPassenger sorts out the wrong
  // taps.
  CloudsFade(true);
  if (!peopleToRemove.empty()) {
    HintOutgoing();
    // The ride now rests until the taps are done: the last SomeoneGetOut to finish calls TryToEnd.
    co_return;
  }
  co_yield engine::WaitSeconds{noOneTime};
  co_yield TryToEnd();
}

// False without a carrier or a target, so that the stop does not wait for an arrival that cannot
// come. Otherwise the carrier must land on the target itself: 0.001 off on either axis still
// counts as on its way.
bool BusMaster::SignOnItsWay() const {
  auto* d = dummyWithSign.get();
  if (!d || !firstTarget) return false;
  engine::Vector3 t = firstTarget->position();
  engine::Vector2 p = d->Position();
  return std::fabs(p.x - t.x) > 1e-5f || std::fabs(p.y - t.y) > 1e-5f;
}

void BusMaster::CloudsFade(bool in) {
  for (auto& p : people)
    if (auto* cloud = p ? p->ThoughtCloud() : nullptr) in ? cloud->Appear() : cloud->Disappear();
}

void BusMaster::TriggerPassenger(SomeoneWithTicket* passenger) {
  auto it = std::find_if(peopleToRemove.begin(), peopleToRemove.end(), [&](auto& p) { return p.get() == passenger; });
  if (it == peopleToRemove.end()) return;
  // A second tap while it leaves starts no second exit.
  if (std::find_if(leaving_.begin(), leaving_.end(), [&](auto& p) { return p.get() == passenger; }) != leaving_.end())
    return;
  // The passenger also stays in peopleToRemove until it is out, so leaving_ marks those of that
  // list who are already walking.
  leaving_.emplace_back(passenger);
  StartRoutine(SomeoneGetOut(engine::Ref<SomeoneWithTicket>(passenger)));
}

engine::Routine BusMaster::SomeoneGetOut(engine::Ref<SomeoneWithTicket> p) {
  if (auto* d = p.get()) {
    d->AffectSortingOrder(100);
    if (auto* cloud = d->ThoughtCloud()) cloud->HideInstantly();
    engine::Log::Info("Bus ride: " + d->scene_object()->name() + " gets off");
  }
  StopFinger();
  if (auto* key = Pick(_lumoxPassengerOut); key && lumox) lumox->StartRoutine(lumox->Say(*key));
  if (auto* d = p.get()) co_yield d->GetUp(d->sit);
  if (auto* d = p.get(); d && !positions.empty() && positions.back()) co_yield d->Move(positions.back()->position());
  auto drop = [&](std::vector<engine::Ref<SomeoneWithTicket>>& list) {
    list.erase(std::remove(list.begin(), list.end(), p), list.end());
  };
  // Dropped only after the walk, so that the stop ends with the last passenger to get out and not
  // with the last one tapped.
  drop(people);
  drop(peopleToRemove);
  drop(leaving_);
  if (auto* d = p.get()) d->scene_object()->SetActive(false);
  if (!peopleToRemove.empty()) {
    // Equal sizes mean that everyone still listed is already walking out, which leaves nobody to
    // point at.
    if (leaving_.size() < peopleToRemove.size()) HintOutgoing();
    co_return;
  }
  co_yield TryToEnd();
}

void BusMaster::HintOutgoing() {
  std::vector<SomeoneWithTicket*> waiting;
  for (auto& p : peopleToRemove)
    if (p && std::find(leaving_.begin(), leaving_.end(), p) == leaving_.end()) waiting.push_back(p.get());
  if (waiting.empty()) return;
  SomeoneWithTicket* who = waiting[engine::Random::Range(0, static_cast<int>(waiting.size()))];
  if (auto* cloud = who->ThoughtCloud()) StartFinger(cloud->transform()->position());
}

// Closes a stop. The sign goes away first; then the next leg starts if riders remain, or the game
// is counted and the hub is called.
engine::Routine BusMaster::TryToEnd() {
  if (auto* d = dummyWithSign.get(); d && !positions.empty() && positions.back())
    co_yield d->Move(positions.back()->position());
  if (!people.empty()) {
    if (!peopleToRemove.empty()) co_return;
    CloudsFade(false);
    co_yield Say("zvadd-44");
    // Started on its own and not waited for, so the routines of earlier stops can end instead of
    // nesting one deeper at each stop.
    StartRoutine(BGMovement());
    co_return;
  }
  if (ending_) co_return;
  // Keeps the game from being counted, and the hub from being called, twice.
  ending_ = true;
  engine::Log::Info("Bus ride: the bus is empty");
  GameProgress::IncreaseGameCounter();
  if (auto* key = Pick(_lumoxEnd)) co_yield Say(*key);
  GoToClock(this);
}

// --- hints

void BusMaster::StartFinger(engine::Vector3 at) {
  StopFinger();
  // The ticket shows the colour of the passenger being seated, so it appears only during boarding.
  // It takes just the x of the target.
  if (auto* t = _ticket.get(); t && currentSomeone) {
    t->color = currentSomeone->TicketColor();
    t->transform()->set_position({at.x, 0, 0});
    t->scene_object()->SetActive(true);
  }
  fingerCoroutine = StartRoutine(FingerRoutine(at));
}

engine::Routine BusMaster::FingerRoutine(engine::Vector3 at) {
  auto tap = std::make_shared<Tap>(at);
  tap->SetLoops(-1);
  finger = std::make_unique<Vexo_Tutorials::FingerTutorial>(tap);
  finger->SetLoops(-1);
  if (Vexo_Tutorials::Finger* f = finger->GetFinger()) f->SetLook(fingerScale, fingerSpeed);
  // The finger shows only after this pause; StopFinger within it cancels the routine, so a quick
  // answer gets no hint.
  co_yield engine::WaitSeconds{fingerDelay};
  if (finger) finger->Play();
}

// StartFinger calls this too, so there is at most one finger and one pending routine at a time.
void BusMaster::StopFinger() {
  StopRoutine(fingerCoroutine);
  fingerCoroutine = {};
  if (finger) finger->Stop();
  finger.reset();
  if (auto* t = _ticket.get()) t->scene_object()->SetActive(false);
}
