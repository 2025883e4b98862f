/*
 * Runs a round of finding hidden characters, from dealing them out to the closing notification.
 * SingletonAwake connects the taps and deals, and Start plays the opening lines. A tap then goes
 * through OnPlaceTapped and MoveObject to Reveal, which takes the found character off
 * dummiesToSeek and either reopens play with a new hint or ends the round. canMoveObject_ is the
 * gate between these steps: it is shut during the opening lines and during a reveal.
 */
#include "game/hide_and_seek/hide_and_seek_master.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "framework/audio/audio_controller.h"
#include "game/foundation/events/event_manager.h"
#include "game/foundation/progress/game_progress.h"
#include "game/foundation/utilities/extensions.h"
#include "game/hide_and_seek/hiding_object.h"
#include "game/hide_and_seek/linked_dummy.h"

using engine::Routine;
using engine::Vector3;
using Vexo::AudioController;
using Vexo::StreamGroup;

VEXO_REGISTER(HideAndSeekMaster, CustomEditorComponent) {
  using M = HideAndSeekMaster;
  b.Field("dummiesToSeek", &M::dummiesToSeek)
      .Field("hidingObjects", &M::hidingObjects)
      .Field("fingerSpeed", &M::fingerSpeed)
      .Field("fingerScale", &M::fingerScale)
      .Field("fingerDelay", &M::fingerDelay)
      .Field("_offset", &M::_offset);
}

namespace {
// The key is held by reference across the yield, so yield this routine in the same expression that
// calls it, as Opening does; a string literal's temporary lives just that long.
Routine PlayEffect(const std::string& key) {
  co_yield static_cast<std::shared_ptr<engine::StepEnumerator>>(
      AudioController::PlaySound(key, StreamGroup::FX, 1, false));
}
}  // namespace

void HideAndSeekMaster::SingletonAwake() {
  for (auto& place : hidingObjects)
    if (HidingObject* p = place.get())
      p->tapped += engine::Delegate<void(HidingObject*)>::Bind<&HideAndSeekMaster::OnPlaceTapped>(this);
  Deal();
}

// The collider goes only after an accepted tap, so a place that refused one can be tapped again
// later.
void HideAndSeekMaster::OnPlaceTapped(HidingObject* place) {
  if (MoveObject(place)) place->RemoveCollider();
}

// Each character behind a different place drawn at random; places left over hide nobody.
void HideAndSeekMaster::Deal() {
  // Destroyed characters go first, so the count compared with the places is right and the handles
  // used below are not null.
  std::erase_if(dummiesToSeek, [](const engine::Ref<LinkedDummy>& d) { return !d.get(); });
  std::vector<int> places;
  for (int i = 0; i < static_cast<int>(hidingObjects.size()); ++i)
    if (hidingObjects[static_cast<size_t>(i)].get()) places.push_back(i);
  if (places.size() < dummiesToSeek.size()) {
    // A draw from an empty list otherwise; the characters without a place stay out of the game.
    engine::Log::Error("HideAndSeekMaster: " + std::to_string(dummiesToSeek.size()) + " characters but only " +
                       std::to_string(places.size()) + " hiding places");
    // The surplus is switched off before the resize drops its handles. With 5 characters and 3
    // places, those at 3 and 4 are hidden and the list shrinks to 3.
    for (size_t i = places.size(); i < dummiesToSeek.size(); ++i) dummiesToSeek[i]->scene_object()->SetActive(false);
    dummiesToSeek.resize(places.size());
  }
  // The draw empties a copy, because dummiesToSeek itself must go on listing the characters still
  // to be found.
  std::vector<engine::Ref<LinkedDummy>> left = dummiesToSeek;
  while (!left.empty()) {
    HidingObject* place = hidingObjects[static_cast<size_t>(Extensions::ExtractRandom(places))].get();
    place->SetLinkedDummy(Extensions::ExtractRandom(left).get());
  }
}

void HideAndSeekMaster::Start() { StartRoutine(Opening()); }

Routine HideAndSeekMaster::Opening() {
  canMoveObject_ = false;
  co_yield PlayEffect("zvadd-78");
  co_yield PlayEffect("zvadd-79");
  canMoveObject_ = true;
  engine::Log::Info("HideAndSeek: the opening lines are over; places take taps");
  // The first hint waits twice the usual delay: with a fingerDelay of 5 it is asked for after 10,
  // and the hints after a find after 5.
  HintAtRandomHidden(fingerDelay * 2);
}

// The position is read when the hint is requested, not when the delay is over.
void HideAndSeekMaster::HintAtRandomHidden(float delay) {
  if (dummiesToSeek.empty()) return;
  LinkedDummy* d = dummiesToSeek[static_cast<size_t>(Extensions::RandomIndex(dummiesToSeek))].get();
  if (d) StartFinger(d->transform()->position(), delay);
}

bool HideAndSeekMaster::MoveObject(HidingObject* place) {
  if (!place) return false;
  if (!canMoveObject_) {
    engine::Log::Info("HideAndSeek: tap on " + place->scene_object()->name() + " refused");
    return false;
  }
  // An empty place returns before anything changes, so the running hint stays and play remains
  // open.
  if (!place->GetLinkedDummy()) return false;
  StopFinger();
  // The gate shuts before the routine starts, so a second tap cannot begin another reveal while
  // this one runs.
  canMoveObject_ = false;
  StartRoutine(Reveal(engine::Ref<HidingObject>(place)));
  return true;
}

Routine HideAndSeekMaster::Reveal(engine::Ref<HidingObject> place) {
  engine::Ref<LinkedDummy> dummy(place->GetLinkedDummy());
  engine::Log::Info("HideAndSeek: found " + dummy->scene_object()->name());
  // The character leaves its parent before any movement, so a place that slides away does not
  // carry it along.
  dummy->transform()->SetParent(nullptr, true);
  dummy->SetAnimatorTransition("Sit", false);
  dummy->SetAnimatorTrigger("TJoy");
  if (LinkedHead* head = dummy->Head()) head->SetChecked(true);
  // The sound is not yielded, so the movement begins while it plays.
  AudioController::PlaySound("zvadd-80", StreamGroup::FX, 1, false);
  // Either the character walks its way or the place slides off to its target. With neither set up,
  // the reveal goes on without waiting.
  if (place->MoveDummyNotObject()) {
    co_yield dummy->Move(engine::Ref<Way>(place->DummyWay()), false, true, 1);
  } else if (engine::Transform* to = place->PositionToMove()) {
    co_yield Extensions::MoveOverTime(place->transform(), to->position(), place->TimeToMove());
  }
  // The character may have been destroyed during the wait above, so its handle is checked again.
  if (LinkedDummy* d = dummy.get()) d->SetSortingOrderForAll(place->DummySortingOrderAfterClick());
  // If the character is gone by now, both handles read null and still match, so its entry is
  // removed all the same.
  std::erase_if(dummiesToSeek, [&](const engine::Ref<LinkedDummy>& d) { return d.get() == dummy.get(); });
  if (!dummiesToSeek.empty()) {
    canMoveObject_ = true;
    HintAtRandomHidden(fingerDelay);
    co_return;
  }
  // canMoveObject_ stays false on this path, so no tap is accepted after the last find.
  ended_ = true;
  engine::Log::Info("HideAndSeek: everyone found");
  co_yield engine::WaitSeconds{1};
  EvenetManager::Instance()->PostNotification(PersonEventType::GO_TO_CLOCK, this);
  GameProgress::IncreaseGameCounter();
}

// A negative delay stands for fingerDelay, while 0 is passed on as it is. Speed and scale are
// copied at each start, so a changed field counts from the next hint.
void HideAndSeekMaster::StartFinger(Vector3 point, float delay) {
  hint_.speed = fingerSpeed;
  hint_.scale = fingerScale;
  hint_.Start(this, point + _offset, delay < 0 ? fingerDelay : delay);
}
