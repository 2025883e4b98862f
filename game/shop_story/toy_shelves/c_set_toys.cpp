/*
 * Drives the scene from one live instance. Start settles the order, has the goods controller lay
 * it out and keeps the resulting spots; Opening then talks, slides the panel in, raises startGame
 * and schedules the hint. A picked-up item arrives through ItemTaken, and the next mouse release
 * tests it against the spot under the pointer. Matches are counted until they equal the number of
 * spots, which ends the level.
 */
#include "game/shop_story/toy_shelves/c_set_toys.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/input/physics3d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/startup.h"
#include "engine/tween/transform_tweens.h"
#include "game/foundation/audio/shop_voice.h"
#include "game/foundation/controller/game_controller.h"
#include "game/foundation/controls/scene_links.h"
#include "game/foundation/events/event_manager.h"
#include "game/foundation/finger_tutorial/drag.h"
#include "game/foundation/progress/game_progress.h"

namespace {
constexpr int kGoodsToOrder = 4;
constexpr int kLastOrderedGoods = 17;

// Four distinct goods, for a scene opened without the warehouse's order.
std::vector<int> DrawOrder() {
  // Repeats are thrown away: draws of 3, 9, 3, 0, 12 give 3, 9, 0, 12. With 18 numbers for 4 goods
  // the loop can end.
  std::vector<int> order;
  while (static_cast<int>(order.size()) < kGoodsToOrder) {
    int g = engine::Random::Range(0, kLastOrderedGoods + 1);
    if (std::find(order.begin(), order.end(), g) == order.end()) order.push_back(g);
  }
  return order;
}

engine::Sprite* SpriteOf(engine::SceneObject* o) {
  auto* r = o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
  return r ? r->sprite.get() : nullptr;
}
}  // namespace

engine::Event<>& C_SetToys::startGame() { return C_ItemSet::startGame(); }

// A second copy leaves before it registers as a master. OnDestroy makes the same test, so the
// copy's removal does not unregister the live one.
void C_SetToys::Awake() {
  if (instance_ && instance_.get() != this) {
    engine::DestroyImmediate(scene_object());
    return;
  }
  instance_ = this;
  ItemSetMaster::Add(this);
}

void C_SetToys::OnDestroy() {
  if (instance_.get() != this) return;
  instance_.reset();
  ItemSetMaster::Remove(this);
}

void C_SetToys::Start() {
  auto* gc = C_GameController::Instance();
  if (auto* p = PanelGameController::Instance()) p->SoundOn(gc ? gc->soundsOn : true);
  if (gc) gc->nextLevel = nextLevel;
  if (gc && gc->needGoods && !gc->needGoods->empty()) {
    order_ = *gc->needGoods;
  } else {
    order_ = DrawOrder();
    std::string list;
    for (int g : order_) list += " " + std::to_string(g);
    engine::Log::Info("SetToys: no order from the warehouse, drew" + list);
  }
  if (auto* goods = c_goodsController.get()) {
    // The order of these calls matters: fillers avoid the ordered goods, and the panel call hides
    // surplus pictures before the active ones are collected for the hint.
    goods->f_SetNeedGoods(order_);
    goods->f_SetGoods();
    goods->f_SetNeedGoodsInPanel(order_);
    needGoodsList = goods->GetNeedGoodsList();
    for (size_t k = 0; k < goods->ml_indexChoiseNeed.size(); ++k)
      engine::Log::Info("SetToys: goods " + std::to_string(order_[k]) + " on place " +
                        std::to_string(goods->ml_indexChoiseNeed[k]));
    allGoodsInPanel.clear();
    for (auto& o : goods->GetGoodsInPanel())
      if (o && o->active_self()) allGoodsInPanel.push_back(o);
  }
  // Taken from the spots laid out, not from the order: six goods on five places finish after five
  // drops.
  allCountSettedItems = static_cast<int>(needGoodsList.size());
  StartRoutine(Opening());
}

engine::Routine C_SetToys::Opening() {
  shop::SetBool(ms_Nimsa.get(), "Talk", true);
  co_yield shop::Play("09992");
  shop::SetBool(ms_Nimsa.get(), "Talk", false);
  if (auto* p = panel.get()) engine::DOLocalMove(p->transform(), panelShown, 1).SetEase(engine::Ease::InOutElastic);
  // Matches the panel tween's duration of 1, so change both together; the game starts when the
  // slide is over.
  co_yield engine::WaitSeconds{1};
  engine::Log::Info("SetToys: panel in place");
  if (!startGame().empty()) startGame()();
  hint_ = StartRoutine(Hint());
}

engine::Routine C_SetToys::Hint() {
  co_yield engine::WaitSeconds{hintDelay};
  std::erase_if(allGoodsInPanel, [](const engine::Ref<engine::SceneObject>& o) { return !o; });
  if (allGoodsInPanel.empty()) co_return;
  startPos = allGoodsInPanel[engine::Random::Range(0, static_cast<int>(allGoodsInPanel.size()))];
  endPos.reset();
  // The panel picture and the spot's copy take their sprite from the same template, so comparing
  // pointers pairs them. If several spots match, the last one wins.
  engine::Sprite* wanted = SpriteOf(startPos.get());
  for (auto& spot : needGoodsList)
    if (spot && SpriteOf(spot.get()) == wanted) endPos = spot;
  if (startPos && endPos) ShowFinger(startPos->transform()->position(), endPos->transform()->position());
}

void C_SetToys::ShowFinger(engine::Vector3 from, engine::Vector3 to) {
  StopFinger();
  auto drag = std::make_shared<DragNDrop>(from, to, 2.0f);
  fingerHint_ = std::make_unique<Vexo_Tutorials::FingerTutorial>(drag);
  fingerHint_->SetLoops(-1);
  fingerHint_->Play();
}

void C_SetToys::StopFinger() {
  if (fingerHint_) fingerHint_->Stop();
  fingerHint_.reset();
}

void C_SetToys::Update() {
  if (engine::Input::GetMouseButtonUp(0)) DropTest();
}

void C_SetToys::DropTest() {
  auto* cam = engine::Camera::main();
  if (!cam) return;
  engine::RaycastHit hit;
  // The ray goes through the shifted pointer: with the default offset, a release at (400, 300)
  // tests (380, 320). A miss changes nothing.
  if (!engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mouse_position() + offset), hit, 50)) return;
  C_ItemSet* item = targetObject.get();
  engine::Sprite* picture = item && item->SpriteRnd() ? item->SpriteRnd()->sprite.get() : nullptr;
  auto* spot = hit.object ? hit.object->GetComponent<engine::SpriteRenderer>() : nullptr;
  // Matched by name prefix, so a spot's sprite may carry a suffix: picture "bear" fits spot
  // "bear_pale".
  if (!picture || !spot || !spot->sprite || !spot->sprite->name().starts_with(picture->name())) return;
  // Cancels a hint still waiting, which is not started again, and a Praise still running. A Praise
  // cut short leaves Talk on; the new one turns it off at its end.
  StopAllRoutines();
  spot->color.a = 1;
  ++currentCount;
  engine::Ref<engine::SceneObject> placed(item->scene_object());
  std::erase(allGoodsInPanel, placed);
  engine::Destroy(item->scene_object());
  // Cleared so that the next release does not test the item just destroyed.
  targetObject.reset();
  StartRoutine(Praise());
  StopFinger();
  if (currentCount == allCountSettedItems) FinishLevel();
}

engine::Routine C_SetToys::Praise() {
  shop::SetBool(ms_Nimsa.get(), "Talk", true);
  co_yield shop::Play("pa-8");
  shop::SetBool(ms_Nimsa.get(), "Talk", false);
}

void C_SetToys::FinishLevel() {
  // Raised before the event, so a listener to GO_TO_CLOCK reads the new count.
  GameProgress::IncreaseGameCounter();
  engine::Log::Info("Warehouse increased game counter");
  if (auto* bus = EvenetManager::Instance()) bus->PostNotification(PersonEventType::GO_TO_CLOCK, this);
}

void C_SetToys::MemberCurrentLevel() {
  if (auto* gc = C_GameController::Instance()) gc->indexLastGame = 1;
}

VEXO_REGISTER(C_SetToys, engine::Behaviour) {
  b.Field("nextLevel", &C_SetToys::nextLevel)
      .Field("panel", &C_SetToys::panel)
      .Field("panelShown", &C_SetToys::panelShown)
      .Field("c_goodsController", &C_SetToys::c_goodsController)
      .Field("ms_Nimsa", &C_SetToys::ms_Nimsa)
      .Field("offset", &C_SetToys::offset)
      .Field("hintDelay", &C_SetToys::hintDelay)
      .Method("StopFinger", &C_SetToys::StopFinger)
      .Method("FinishLevel", &C_SetToys::FinishLevel)
      .Method("MemberCurrentLevel", &C_SetToys::MemberCurrentLevel);
}
