/*
 * Moves a panel picture by drag or by tap. A press becomes a drag once it passes the threshold:
 * f_StartMove tells the masters, f_Move follows the pointer and f_Back glides home on release. A
 * press that never gets that far goes to f_MoveToTarget, which asks the masters for a flight. The
 * flags canDrug_, drugging_, backing_ and movingToDestination_ keep these moves apart, and none of
 * them starts before startGame is raised.
 */
#include "game/shop_story/common/c_item_set.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/runtime/startup.h"
#include "engine/tween/transform_tweens.h"

namespace {
engine::Event<> g_item_start_drag;
engine::Event<> g_item_start_game;
// Plain pointers that own nothing: a master must call Remove before it is destroyed.
std::vector<ItemSetMaster*> g_masters;
void ResetItemEvents() {
  g_item_start_drag.Clear();
  g_item_start_game.Clear();
  g_masters.clear();
}
VEXO_ON_SHUTDOWN(ResetItemEvents);

constexpr float kGlideSeconds = 0.5f;
}  // namespace

void ItemSetMaster::Add(ItemSetMaster* master) {
  // A second Add is ignored, so a master hears of each pickup once.
  if (std::find(g_masters.begin(), g_masters.end(), master) == g_masters.end()) g_masters.push_back(master);
}

void ItemSetMaster::Remove(ItemSetMaster* master) { std::erase(g_masters, master); }

engine::Event<>& C_ItemSet::itemStartDrag() { return g_item_start_drag; }
engine::Event<>& C_ItemSet::startGame() { return g_item_start_game; }

void C_ItemSet::Awake() { spriteRnd_ = GetComponent<engine::SpriteRenderer>(); }

void C_ItemSet::Start() { TakeHome(); }

void C_ItemSet::TakeHome() {
  startLocalPos_ = transform()->local_position();
  homeTaken_ = true;
}

void C_ItemSet::OnEnable() {
  using H = engine::Delegate<void()>;
  // Heard only while enabled: an item that is disabled when the game starts misses the event and
  // will not move.
  startGame() += H::Bind<&C_ItemSet::OnGameStarted>(this);
}

void C_ItemSet::OnDisable() {
  using H = engine::Delegate<void()>;
  startGame() -= H::Bind<&C_ItemSet::OnGameStarted>(this);
}

void C_ItemSet::f_StartMove() {
  if (!canDrug_ || !gameStarted_) return;
  if (_changeSiblingIndexWhenDrag) transform()->SetAsLastSibling();
  // Stays false until the glide home ends, so the item cannot be picked up on its way back.
  canDrug_ = false;
  drugging_ = true;
  // Home is taken anew at each pickup, in case the item has been moved since Start.
  TakeHome();
  // Walks a copy, so a master may add or remove itself inside ItemTaken without breaking the loop.
  for (ItemSetMaster* m : std::vector<ItemSetMaster*>(g_masters)) m->ItemTaken(*this);
  if (!eventPosted_) {
    eventPosted_ = true;
    if (!g_item_start_drag.empty()) g_item_start_drag();
  }
}

void C_ItemSet::f_Move() {
  if (!drugging_ || !gameStarted_ || backing_ || movingToDestination_) return;
  auto* cam = engine::Camera::main();
  if (!cam) return;
  engine::Vector3 p = cam->ScreenToWorldPoint(engine::Input::mouse_position()) + offset;
  p.z = 0;
  transform()->set_position(p);
}

void C_ItemSet::f_Back() {
  if (!gameStarted_) return;
  drugging_ = false;
  if (movingToDestination_) return;
  backing_ = true;
  // The item may be destroyed during the glide; the Ref then gives null and the callback does
  // nothing.
  engine::Ref<C_ItemSet> self(this);
  engine::DOLocalMove(transform(), startLocalPos_, kGlideSeconds).SetEase(engine::Ease::Linear).OnComplete([self] {
    if (auto* s = self.get()) {
      s->canDrug_ = true;
      s->backing_ = false;
    }
  });
}

void C_ItemSet::f_MoveToTarget() {
  if (g_masters.empty() || !gameStarted_ || drugging_ || backing_ || movingToDestination_) return;
  std::optional<ItemSetMaster::Flight> flight;
  // The first master to offer a flight decides; the rest are not asked.
  for (ItemSetMaster* m : g_masters)
    if ((flight = m->TapFlight(*this))) break;
  if (!flight) return;
  movingToDestination_ = true;
  canDrug_ = false;
  engine::Vector3 to = flight->to;
  to.z = transform()->position().z;
  engine::Ref<C_ItemSet> self(this);
  engine::DOMove(transform(), to, kGlideSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, landed = std::move(flight->landed)] {
        C_ItemSet* s = self.get();
        if (!s) return;
        s->canDrug_ = true;
        s->backing_ = false;
        s->movingToDestination_ = false;
        // The flags are reset and the picture hidden before landed runs, so the master's callback
        // sees an item already at rest.
        s->Hide();
        if (landed) landed(*s);
      });
}

void C_ItemSet::Hide() {
  if (auto* r = spriteRnd_.get()) r->set_enabled(false);
  for (auto* c : GetComponents<engine::Collider2D>()) c->set_enabled(false);
}

void C_ItemSet::FocusChange(bool has_focus) {
  // Back in focus, an item found away from home glides there, as its release may never have
  // arrived. Before Start there is no home to compare with.
  if (!has_focus || !homeTaken_) return;
  if (!(transform()->local_position() == startLocalPos_)) f_Back();
}

void C_ItemSet::OnPointerDown() {
  pressAt_ = engine::Input::mouse_position();
  pressDragged_ = false;
}

void C_ItemSet::OnPointerDrag() {
  if (!pressDragged_) {
    engine::Vector3 d = engine::Input::mouse_position() - pressAt_;
    // Squares are compared to save the root. With a threshold of 10, a move of 6 and 8 pixels
    // gives 100, which is enough to start the drag.
    if (d.x * d.x + d.y * d.y < dragThreshold * dragThreshold) return;
    pressDragged_ = true;
    f_StartMove();
  }
  f_Move();
}

void C_ItemSet::OnPointerUp() {
  if (pressDragged_) f_Back();
}

void C_ItemSet::OnPointerUpAsButton() {
  if (!pressDragged_) f_MoveToTarget();
}

VEXO_REGISTER(C_ItemSet, engine::Behaviour) {
  b.Field("_changeSiblingIndexWhenDrag", &C_ItemSet::_changeSiblingIndexWhenDrag)
      .Field("offset", &C_ItemSet::offset)
      .Field("dragThreshold", &C_ItemSet::dragThreshold)
      .Method("f_StartMove", &C_ItemSet::f_StartMove)
      .Method("f_Move", &C_ItemSet::f_Move)
      .Method("f_Back", &C_ItemSet::f_Back)
      .Method("f_MoveToTarget", &C_ItemSet::f_MoveToTarget);
}
