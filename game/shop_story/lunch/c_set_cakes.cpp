/*
 * Turns a picked cake picture into a meal, by a drag released over a table or by a tap that sends
 * the picture flying there. Both ways check that the sprite names fit, make the table picture
 * opaque and pass on the same four numbers: a drop through the cakeSet event, a landed flight
 * straight to the character's On_CakeSet. The eatFinished events coming back are counted, and the
 * fifth raises cakesOver and starts the delayed exit. ItemTaken must have set targetObject and the
 * lunch scene controller targetObjectDestination before a drop can count.
 */
#include "game/shop_story/lunch/c_set_cakes.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/input/physics3d.h"
#include "engine/render/camera.h"
#include "engine/runtime/startup.h"
#include "engine/tween/tween.h"
#include "game/foundation/events/event_manager.h"
#include "game/foundation/progress/game_progress.h"
#include "game/shop_story/lunch/lunch_items.h"

namespace {
// Static, so it outlives the scene; listeners unbind themselves in OnDisable and the shutdown hook
// drops the rest.
engine::Event<> g_cakes_over;
void ResetCakeEvents() { g_cakes_over.Clear(); }
VEXO_ON_SHUTDOWN(ResetCakeEvents);
}  // namespace

engine::Event<int, int, int, int>& C_SetCakes::cakeSet() { return C_PersLunchController::cakeSet(); }
engine::Event<>& C_SetCakes::cakesOver() { return g_cakes_over; }

void C_SetCakes::Awake() {
  // The first instance wins. A second one destroys its own object at once and returns, so it must
  // not touch its members or register as item master after that.
  if (instance_ && instance_.get() != this) {
    engine::DestroyImmediate(scene_object());
    return;
  }
  instance_ = this;
  ItemSetMaster::Add(this);
}

void C_SetCakes::OnDestroy() {
  // A rejected duplicate is also destroyed through here; without this test it would unregister the
  // instance still in use.
  if (instance_.get() != this) return;
  instance_.reset();
  ItemSetMaster::Remove(this);
}

std::optional<ItemSetMaster::Flight> C_SetCakes::TapFlight(const C_ItemSet& item) {
  engine::Ref<C_PersLunchController> target = targetObjectDestination;
  C_PersLunchController* who = target.get();
  // No character shows its cloud yet, so there is nowhere to fly and the tap gets no flight.
  if (!who) return std::nullopt;
  engine::Ref<engine::SpriteRenderer> table = who->spriteInTable;
  const engine::SpriteRenderer* picture = item.SpriteRnd();
  if (!table || !table->sprite || !picture || !picture->sprite ||
      !picture->sprite->name().starts_with(table->sprite->name()))
    return std::nullopt;
  // The flight lands later, so the callback keeps Refs and resolves them again on landing; if the
  // table or the character is gone by then, nothing is placed.
  return Flight{table->transform()->position(), [target, table](C_ItemSet& placed) {
                  auto* t = table.get();
                  auto* who = target.get();
                  if (!t || !who) return;
                  t->color.a = 1;
                  auto* index = placed.GetComponent<C_ItemIndex>();
                  auto* drop = t->GetComponent<C_DropObjType>();
                  if (!index || !drop) return;
                  who->On_CakeSet(index->GetIndexAnim(), index->GetIndexInSlot(), index->GetCountEatIterations(),
                                  static_cast<int>(drop->GetType()));
                }};
}

void C_SetCakes::Start() { allCountSettedItems = 5; }

void C_SetCakes::OnEnable() {
  C_ItemSet::itemStartDrag() += engine::Delegate<void()>::Bind<&C_SetCakes::OnItemStartDrag>(this);
  C_PersLunchController::eatFinished() += engine::Delegate<void(int)>::Bind<&C_SetCakes::OnEatFinished>(this);
}

void C_SetCakes::OnDisable() {
  C_ItemSet::itemStartDrag() -= engine::Delegate<void()>::Bind<&C_SetCakes::OnItemStartDrag>(this);
  C_PersLunchController::eatFinished() -= engine::Delegate<void(int)>::Bind<&C_SetCakes::OnEatFinished>(this);
}

void C_SetCakes::Update() {
  // Nothing in this class lowers the flag after the first drag, so later releases reach DropTest
  // too; an empty targetObject makes them end there without effect.
  if (itemStartDrag && engine::Input::GetMouseButtonUp(0)) DropTest();
}

void C_SetCakes::DropTest() {
  auto* cam = engine::Camera::main();
  if (!cam) return;
  engine::RaycastHit hit;
  // The ray starts beside the pointer: with the default offset a release at (400, 300) tests the
  // screen point (380, 320). Objects farther than 50 units are not hit.
  if (!engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mouse_position() + offset), hit, 50)) return;
  engine::Log::Info("Drop on " + (hit.object ? hit.object->name() : std::string()));
  C_ItemSet* item = targetObject.get();
  C_PersLunchController* who = targetObjectDestination.get();
  engine::Sprite* picture = item && item->SpriteRnd() ? item->SpriteRnd()->sprite.get() : nullptr;
  auto* spot = hit.object ? hit.object->GetComponent<engine::SpriteRenderer>() : nullptr;
  auto* table = hit.object ? hit.object->GetComponent<C_DropObjType>() : nullptr;
  auto* index = item ? item->GetComponent<C_ItemIndex>() : nullptr;
  if (!picture || !who || !spot || !table || !index || !spot->sprite ||
      !spot->sprite->name().starts_with(picture->name()) || table->GetType() != who->type)
    return;
  spot->color.a = 1;
  item->Hide();
  // Placed for good: a later release without a drag must not place it again.
  targetObject.reset();
  int bites = index->GetCountEatIterations();
  if (!cakeSet().empty())
    cakeSet()(index->GetIndexAnim(), index->GetIndexInSlot(), bites, static_cast<int>(table->GetType()));
  finishDelay += bites;
}

// Counts meals as they start, not as they end, which is why the exit waits on the summed bites
// instead of leaving at the fifth call.
void C_SetCakes::OnEatFinished(int bites) {
  ++currentCount;
  finishDelay += bites;
  if (currentCount != allCountSettedItems) return;
  currentCount = 0;
  if (!g_cakes_over.empty()) g_cakes_over();
  engine::Ref<C_SetCakes> self(this);
  // Real time, tied to this scene: a finish never fires into the next one.
  engine::Tweens::DelayedCall(
      static_cast<float>(finishDelay),
      [self] {
        auto* s = self.get();
        if (!s) return;
        // The notification needs the event bus, but the game counter goes up even when there is
        // none.
        if (auto* bus = EvenetManager::Instance()) bus->PostNotification(PersonEventType::GO_TO_CLOCK, s);
        GameProgress::IncreaseGameCounter();
      },
      true)
      .SetTarget(this);
}

VEXO_REGISTER(C_SetCakes, engine::Behaviour) { b.Field("offset", &C_SetCakes::offset); }
