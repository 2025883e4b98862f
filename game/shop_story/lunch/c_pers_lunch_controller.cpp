/*
 * Plays one lunch guest: it runs to the table, shows what it wants in a cloud and eats what is
 * served. A cake is announced through the shared cakeSet event, which reaches the enabled
 * characters, and those of the matching type react. On_CakeSet stores the slot, animation and
 * number of bites and switches the eating animation on for a time. While it plays, events added to
 * the clips call HideCakeInTable and FinishEatCake, which work on the stored values, so cakeSet
 * has to come first.
 */
#include "game/shop_story/lunch/c_pers_lunch_controller.h"

#include "engine/animation/animator_controller.h"
#include "engine/core/registry.h"
#include "engine/runtime/startup.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/tween/transform_tweens.h"
#include "game/foundation/audio/shop_voice.h"
#include "game/foundation/controller/game_controller.h"

namespace {
// Both events belong to the process, not to one character, so bindings would outlast a scene
// unless removed; OnDisable does that for cakeSet.
engine::Event<int> g_eat_finished;
engine::Event<int, int, int, int> g_cake_set;
void ResetLunchCharacterEvents() {
  g_eat_finished.Clear();
  g_cake_set.Clear();
}
VEXO_ON_SHUTDOWN(ResetLunchCharacterEvents);

constexpr float kRunSecondsPerUnit = 0.2f;

// (clip, function, which of the clip's own events gives the time)
struct ClipEvent {
  const char* clip;
  const char* function;
  size_t own_event;
};
// The number is a zero-based index into the clip's event list: for eat_cake_3, FinishEatCake takes
// its time from the fourth event.
constexpr ClipEvent kClipEvents[] = {{"eat_cake2", "HideCakeInTable", 0},
                                     {"eat_cake2", "FinishEatCake", 5},
                                     {"eat_cake_3", "HideCakeInTable", 0},
                                     {"eat_cake_3", "FinishEatCake", 3}};
}  // namespace

engine::Event<int>& C_PersLunchController::eatFinished() { return g_eat_finished; }
engine::Event<int, int, int, int>& C_PersLunchController::cakeSet() { return g_cake_set; }

void C_PersLunchController::Awake() {
  // A ref set in the scene is kept; the component on the same object is only the fallback.
  if (!anim) anim = GetComponent<engine::Animator>();
  if (!skeletonAnimator) skeletonAnimator = GetComponent<engine::SkeletonAnimation>();
}

void C_PersLunchController::OnEnable() {
  // Paired with OnDisable, which must name the same method and object to take this binding off
  // again. A disabled character therefore ignores served cakes.
  cakeSet() += engine::Delegate<void(int, int, int, int)>::Bind<&C_PersLunchController::On_CakeSet>(this);
}

void C_PersLunchController::OnDisable() {
  cakeSet() -= engine::Delegate<void(int, int, int, int)>::Bind<&C_PersLunchController::On_CakeSet>(this);
}

void C_PersLunchController::Start() {
  auto* gc = C_GameController::Instance();
  // The first character to start sets up the shared clips for the others. With no game controller
  // there is no flag and each character does it; the removal pass in SetClipEvents then keeps the
  // added events from piling up.
  if (gc && gc->CharEventsSetted) return;
  if (gc) gc->CharEventsSetted = true;
  SetClipEvents(anim.get());
}

void C_PersLunchController::SetClipEvents(engine::Animator* animator) {
  auto* controller = animator ? animator->runtime_controller() : nullptr;
  if (!controller) return;
  // The clips are shared and outlive the scene: what an earlier day added goes first.
  for (const auto& e : kClipEvents)
    if (auto* clip = controller->FindClip(e.clip)) clip->RemoveEvents(e.function);
  for (const auto& e : kClipEvents) {
    auto* clip = controller->FindClip(e.clip);
    // A missing clip, or one with too few events, is skipped: index 5 needs at least six events in
    // the list.
    if (!clip || clip->events().size() <= e.own_event) continue;
    engine::AnimationEvent added;
    added.time = clip->events()[e.own_event].time;
    added.function_name = e.function;
    clip->AddEvent(added);
  }
}

void C_PersLunchController::MoveToTable() {
  auto* t = table.get();
  if (!t) return;
  shop::SetBool(anim.get(), "Run", true);
  engine::Vector3 at = t->transform()->position();
  // The seat is offset from the table's origin, 2 to the left and 0.8 down, on the z = 0 plane.
  engine::Vector3 to{at.x - 2, at.y - 0.8f, 0};
  // Time grows with distance, so the running speed is the same from any start. With the table at
  // (6, 1, 0) the goal is (4, 0.2, 0); from (-1, 0.2, 0) that is 5 units, or 1 second.
  float seconds = (to - transform()->position()).magnitude() * kRunSecondsPerUnit;
  engine::Ref<C_PersLunchController> self(this);
  engine::DOMove(transform(), to, seconds).SetEase(engine::Ease::Linear).OnComplete([self] {
    if (auto* s = self.get()) {
      shop::SetBool(s->anim.get(), "Run", false);
      shop::SetBool(s->anim.get(), "Sit", true);
    }
  });
}

void C_PersLunchController::ShowPanel() {
  if (auto* cloud = panel.get()) {
    cloud->scene_object()->SetActive(true);
    cloud->Appear();
  }
}

void C_PersLunchController::HidePanel() {
  if (auto* cloud = panel.get()) cloud->Disappear();
}

// The cloud and the table show the same picture. HideCakeInTable clears the one on the table when
// the bites run out.
void C_PersLunchController::SetNeedSprites(engine::Sprite* sprite) {
  if (auto* r = spriteInPanel.get()) r->sprite = sprite;
  if (auto* r = spriteInTable.get()) r->sprite = sprite;
}

void C_PersLunchController::On_CakeSet(int index_anim, int index_in_slot, int bites, int pers_type) {
  // The event goes out to the characters together, so one of another type must leave before it
  // touches its own state.
  if (static_cast<int>(type) != pers_type) return;
  // Raised as the meal begins, with the number of bites, not when the timer below runs out.
  if (!g_eat_finished.empty()) g_eat_finished(bites);
  HidePanel();
  targetInexInSlot = index_in_slot;
  targetInexAnim = index_anim;
  targetCountIterations = bites;
  const char* param = index_anim == 1 ? "Eat2" : "Eat";
  // The time covers one round of the animation per bite, so three bites last three times as long
  // as one. The rate has to belong to the same animation as the bool chosen above.
  float seconds = bites * (index_anim == 1 ? kEat2Seconds : kEatSeconds);
  shop::SetBool(anim.get(), param, true);
  engine::Ref<C_PersLunchController> self(this);
  std::string name = param;
  // Real time, and tied to this character: a meal never ends inside the next scene.
  engine::Tweens::DelayedCall(
      seconds,
      [self, name] {
        if (auto* s = self.get()) shop::SetBool(s->anim.get(), name.c_str(), false);
      },
      true)
      .SetTarget(this);
}

// Puts the default skin's attachment number index into each named slot; a negative index sets an
// empty attachment name instead. Slots the skeleton lacks are skipped.
void C_PersLunchController::SetFood(const std::vector<std::string>& slots, int index) {
  auto* sa = skeletonAnimator.get();
  engine::Skeleton* sk = sa ? sa->skeleton() : nullptr;
  if (!sk || !sk->data() || !sk->data()->default_skin()) return;
  for (const auto& name : slots) {
    int slot = sk->FindSlotIndex(name);
    if (slot < 0) continue;
    if (index < 0) {
      sk->SetAttachment(name, "");
      continue;
    }
    auto entries = sk->data()->default_skin()->GetAttachments(slot);
    // A slot with too few entries keeps what it has: with three entries, index 2 is the last that
    // changes it.
    if (static_cast<int>(entries.size()) > index) sk->SetAttachment(name, entries[index].name);
  }
}

void C_PersLunchController::HideCakeInTable() {
  // Called by the eating clip, one bite per call. With two bites the first call leaves 1 and the
  // table picture stays; the second reaches 0 and clears it.
  --targetCountIterations;
  SetFood(targetInexAnim == 1 ? bisquitsSlots : cakeSlots, targetInexInSlot);
  if (targetCountIterations <= 0)
    if (auto* r = spriteInTable.get()) r->sprite.reset();
}

void C_PersLunchController::FinishEatCake() {
  // Both slot lists are reset whichever food was eaten, so the stored animation index is not
  // needed here.
  SetFood(cakeSlots, -1);
  SetFood(bisquitsSlots, -1);
}

VEXO_REGISTER(C_PersLunchController, engine::Behaviour) {
  b.Field("skeletonAnimator", &C_PersLunchController::skeletonAnimator)
      .Field("cakeSlots", &C_PersLunchController::cakeSlots)
      .Field("bisquitsSlots", &C_PersLunchController::bisquitsSlots)
      .Field("persType", &C_PersLunchController::type)
      .Field("table", &C_PersLunchController::table)
      .Field("panel", &C_PersLunchController::panel)
      .Field("spriteInPanel", &C_PersLunchController::spriteInPanel)
      .Field("spriteInTable", &C_PersLunchController::spriteInTable)
      .Field("anim", &C_PersLunchController::anim)
      .Method("MoveToTable", &C_PersLunchController::MoveToTable)
      .Method("ShowPanel", &C_PersLunchController::ShowPanel)
      .Method("HidePanel", &C_PersLunchController::HidePanel)
      .Method("HideCakeInTable", &C_PersLunchController::HideCakeInTable)
      .Method("FinishEatCake", &C_PersLunchController::FinishEatCake)
      .Method("Chew", &C_PersLunchController::Chew);
}
