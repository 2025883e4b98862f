/*
 * Runs the picking game at the shelves and the location changes around it. Update reads the
 * location each frame, turns the mouse into press, hold and release of currentItem, and builds a
 * location once it is reached. A release ends in an accept, a flight to the basket or a flight
 * home; the flights report back through class-wide events, so currentItem must stay set until they
 * arrive. Accept advances pointCount and goodCount together, which choose the next basket slot and
 * the next wanted good. The order is one vector shared with the game controller, where the
 * characters read it too.
 */
#include "game/shop_story/warehouse/c_warehouse_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/runtime/startup.h"
#include "engine/scene/find.h"
#include "engine/scene/scene_loader.h"
#include "engine/tween/tween.h"
#include "framework/scene_management/scene_loader_base.h"
#include "game/foundation/controller/game_controller.h"
#include "game/foundation/finger_tutorial/drag.h"

using E = PersonEventType;

namespace {
C_GameController* Gc() { return C_GameController::Instance(); }

// The order is static and so outlives the scene; it is dropped at engine shutdown instead of with
// a controller.
void ResetOrder() { C_WarehouseController::NeedGoods().reset(); }
VEXO_ON_SHUTDOWN(ResetOrder);

// Tests a square, not a circle, and ignores z: with a reach of 1.1 an offset of 1.0 in both x and
// y passes, though the distance is about 1.41.
bool Within(engine::Vector3 a, engine::Vector3 b, float reach) {
  return std::abs(a.x - b.x) <= reach && std::abs(a.y - b.y) <= reach;
}

// Checks every entry, not just the first four: {3, 7, 0, 17} passes, while a single 18 or a
// negative number rejects the whole order. Repeated goods are not looked for.
bool ValidOrder(const std::shared_ptr<std::vector<int>>& order) {
  if (!order || order->size() < C_WarehouseController::kOrderSize) return false;
  return std::all_of(order->begin(), order->end(),
                     [](int g) { return g >= 0 && g < C_WarehouseController::kOrderableGoods; });
}
}  // namespace

// --- creation and start

void C_WarehouseController::Awake() {
  instance_ = engine::Ref<C_WarehouseController>(this);
  // A new empty vector replaces whatever a former scene left in the static, so RandGoods starts
  // from nothing unless a kept order is taken over later.
  needGoods_ = std::make_shared<std::vector<int>>();
  for (auto& row : goodsOnShelf) row.fill({});
}

void C_WarehouseController::OnDestroy() {
  StopFinger();
  // A newer controller may already have put itself here in its Awake; then the entry belongs to it
  // and must stay.
  if (instance_.get() == this) instance_.reset();
}

void C_WarehouseController::OnEnable() {
  // The item events are class-wide, so a second subscription would run each handler twice per
  // arrival and count one good as two.
  if (subscribed_) return;
  C_Item::ItemStandInBuscket().Add(engine::Delegate<void()>::Bind<&C_WarehouseController::On_ItemStandInBuscket>(this));
  C_Item::ItemBack().Add(engine::Delegate<void()>::Bind<&C_WarehouseController::On_Item_ItemBack>(this));
  subscribed_ = true;
}

void C_WarehouseController::OnDisable() {
  if (subscribed_) {
    C_Item::ItemStandInBuscket().Remove(
        engine::Delegate<void()>::Bind<&C_WarehouseController::On_ItemStandInBuscket>(this));
    C_Item::ItemBack().Remove(engine::Delegate<void()>::Bind<&C_WarehouseController::On_Item_ItemBack>(this));
    subscribed_ = false;
  }
  // Back to what the screen had before this scene kept it awake; during a
  // scene change the keep-screen-awake offer has already chosen the next
  // scene's time-out, so that one stays.
  if (sleepTimeoutTaken_) {
    if (!Vexo::SceneManagement::SceneLoaderBase::IsLoadingLevel())
      engine::Screen::set_sleep_timeout(previousSleepTimeout_);
    sleepTimeoutTaken_ = false;
  }
}

void C_WarehouseController::Start() {
  mainCamera = engine::Ref<engine::Camera>(engine::Camera::main());
  // Has to be read before the time-out is overwritten below, as OnDisable puts this value back.
  previousSleepTimeout_ = engine::Screen::sleep_timeout();
  sleepTimeoutTaken_ = true;
  engine::Screen::set_sleep_timeout(-1);
  if (auto* gc = Gc()) gc->nextLevel = nextLevel;
  if (auto* bus = EvenetManager::Instance())
    for (E e : {E::CHANGE_LOCATION_WAREHOUSE_TO_2, E::CHANGE_LOCATION_WAREHOUSE_TO_3, E::CHANGE_LOCATION_WAREHOUSE_TO_4,
                E::ACTIVATE_GOODS_ON_SHELF, E::PIG_STOP_THANKS})
      bus->AddListener(e, this);
  if (!locChecker) locChecker = engine::Ref<C_CheckLokations>(GetComponent<C_CheckLokations>());
  ReadLocation();
}

// Without a checker the location is -1, which matches none of the numbers Update tests, so no
// location is set up.
void C_WarehouseController::ReadLocation() { location = locChecker ? locChecker->CheckLokations() : -1; }

// --- events

void C_WarehouseController::OnEvent(PersonEventType e, engine::Component*, engine::Object*) {
  switch (e) {
    case E::CHANGE_LOCATION_WAREHOUSE_TO_2:
      SwitchLocation(loc1.get(), loc2.get());
      break;
    case E::CHANGE_LOCATION_WAREHOUSE_TO_3:
      SwitchLocation(loc2.get(), loc3.get());
      break;
    case E::CHANGE_LOCATION_WAREHOUSE_TO_4:
      // A marker call still waiting from the last drag would otherwise fire after the change and
      // switch the marker on again.
      engine::Tweens::Kill(engine::TweenId(kMarkerTweenId));
      if (auto* bus = EvenetManager::Instance()) bus->PostNotification(E::SCENE_WAREHOUSE_ACTIVATED, this);
      SwitchLocation(loc3.get(), loc4.get());
      break;
    case E::ACTIVATE_GOODS_ON_SHELF:
      // Tagging comes first because Press accepts only objects tagged "item"; from here on the
      // shelves react. The picture shown and hinted is spriteCurrentGood, which SetUpLocation3 or
      // the return from the porter must have set by now.
      ActivateGoods();
      if (Panel) Panel->SetActive(true);
      SetGoodSpriteOnPanel(spriteCurrentGood.get());
      GetHintCurrentItem();
      break;
    case E::PIG_STOP_THANKS:
      if (pointCenterBacketSprite) pointCenterBacketSprite->scene_object()->SetActive(false);
      if (Panel) Panel->SetActive(false);
      break;
    default:
      break;
  }
}

void C_WarehouseController::SwitchLocation(engine::SceneObject* from, engine::SceneObject* to) {
  if (mc_Zatemnenie) mc_Zatemnenie->f_zatemnenie(from, to);
  // Update reads the location again each frame, so a switch that the fade completes later is still
  // noticed.
  ReadLocation();
}

// --- scene-bound operations

void C_WarehouseController::CheckPorterScene() {
  // Moves the game controller's warehouse2 flag into the member of the same name.
  // CheckActivationRacon uses that member to decide whether the panel shows, so it relies on this
  // method having run before it.
  auto* gc = Gc();
  warehouse2 = gc && gc->warehouse2;
  if (!warehouse2) return;
  if (loc1) loc1->SetActive(false);
  if (loc2) loc2->SetActive(false);
  if (loc3) loc3->SetActive(true);
  // The flag is used up here, so the next opening of the scene starts at the first location unless
  // it is set again.
  gc->warehouse2 = false;
  TakeOrderFromGameController();
  SetGoodSpriteOnPanel(spriteCurrentGood.get());  // the panel may show before the goods can be picked
  ReadLocation();
}

void C_WarehouseController::TakeOrderFromGameController() {
  auto* gc = Gc();
  if (gc && ValidOrder(gc->needGoods)) {
    // Both sides now hold the same vector, not a copy.
    needGoods_ = gc->needGoods;
  } else {
    // Reopened with no order kept: a fresh one, so the shelves still make sense.
    engine::Log::Warning("Warehouse: no order kept for the return from the porter; drawing a new one");
    needGoods_ = std::make_shared<std::vector<int>>();
    // RandGoods draws only while selected is false; left true, it would leave the new order empty.
    selected = false;
    RandGoods();
  }
  spriteCurrentGood = engine::Ref<engine::Sprite>(WantedPicture());
}

void C_WarehouseController::TakeOrderIfKept() {
  // Adopts any order the game controller holds without looking at its numbers; ReferencePicture
  // does the range check when a picture is needed. With none kept, the present order stays.
  if (auto* gc = Gc(); gc && gc->needGoods) needGoods_ = gc->needGoods;
}

void C_WarehouseController::CheckActivationRacon() {
  auto* gc = Gc();
  raconActive = gc && gc->raconActive;
  if (raconActive && Panel) Panel->SetActive(warehouse2);
}

void C_WarehouseController::MemberCurrentLevel() {
  if (auto* gc = Gc()) gc->indexLastGame = 1;
}

void C_WarehouseController::LoadNextLevel() {
  if (auto* bus = EvenetManager::Instance()) bus->PostNotification(E::GO_TO_CLOCK, this);
}

void C_WarehouseController::GetGoods() { C_GameController::MixElements(m_sprites); }

void C_WarehouseController::SetGoodSpriteOnPanel(engine::Sprite* sprite) {
  if (needGoodSpriteOnPanel) needGoodSpriteOnPanel->sprite = engine::Ref<engine::Sprite>(sprite);
}

void C_WarehouseController::StopFinger() {
  // Clearing the pointer also makes a second call harmless and lets FingerShowing report false.
  if (fingerHint) fingerHint->Stop();
  fingerHint.reset();
}

// --- pictures

engine::Sprite* C_WarehouseController::PictureOf(engine::SceneObject* o) {
  auto* r = o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
  return r ? r->sprite.get() : nullptr;
}

engine::Sprite* C_WarehouseController::ReferencePicture(int good) const {
  if (good < 0 || good >= static_cast<int>(goods.size())) return nullptr;
  return PictureOf(goods[good].get());
}

engine::Sprite* C_WarehouseController::WantedPicture() const {
  // goodCount is the index of the next wanted good. After the fourth accept it is 4, past the end
  // of an order of four, and the answer is null.
  if (!needGoods_ || goodCount >= static_cast<int>(needGoods_->size())) return nullptr;
  return ReferencePicture((*needGoods_)[goodCount]);
}

// --- every frame

void C_WarehouseController::Update() {
  ReadLocation();
  // canChooseItem is false while a tapped item flies to the basket, so no new press can replace
  // the currentItem that the arrival handler needs. Press runs first, so a picked item can follow
  // the pointer in the same frame.
  if (engine::Input::GetMouseButtonDown(0) && canChooseItem) Press();
  if (engine::Input::GetMouseButtonUp(0) && currentItem && canChooseItem) Release();
  if (engine::Input::GetMouseButton(0) && currentItem && canChooseItem) Hold();
  if (location == 2 && l2) SetUpLocation2();
  if (location == 3 && l3) SetUpLocation3();
  // Has no one-time flag like l2 and l3 and repeats each frame here; after the first pass it finds
  // the tagged items gone and assigns the same pictures again.
  if (location == 4) SetUpLocation4();
}

void C_WarehouseController::Press() {
  auto* cam = mainCamera.get();
  if (!cam) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mouse_position()), hit, 50)) return;
  if (hit.tag() != "item") return;
  auto* item = hit.object->GetComponent<C_Item>();
  if (!item) return;
  currentItem = engine::Ref<C_Item>(item);
  // An item on its way home can't be caught; with currentItem cleared, Release and Hold skip this
  // press.
  if (item->backing) {
    currentItem.reset();
    return;
  }
  item->startDrag = true;
  engine::Log::Info("Current item" + hit.object->name() + " (SceneObject)");
  item->f_StopCoroutines();
  item->f_StopScaleShake();
  item->f_ScaleShake();
  // True from the fourth accepted good on: the item still shakes under the finger but isn't
  // picked.
  if (goodCount > kOrderSize - 1) {
    currentItem.reset();
    return;
  }
  TakeOrderIfKept();
  spriteCurrentGood = engine::Ref<engine::Sprite>(WantedPicture());
  engine::Sprite* picture = item->spriteRenderer ? item->spriteRenderer->sprite.get() : nullptr;
  // Compares picture names, not pointers, so two sprite objects of the same name count as the same
  // good.
  if (spriteCurrentGood && picture && picture->name() == spriteCurrentGood->name()) {
    if (item->spriteRenderer) item->spriteRenderer->sorting_order = -1;
    // CompareGoodsDrug measures from here to tell a tap from a drag.
    startCurrentItemPosition = item->transform()->position();
  } else {
    // A wrong good is announced only while the pig is silent, since its handler stops all its
    // routines and would cut the running line short.
    if (!(Puma && Puma->talking))
      if (auto* bus = EvenetManager::Instance()) bus->PostNotification(E::WRONG_CHANGE_OR_GOOD_IS_NOT_IN_BACKET, this);
    currentItem.reset();
  }
}

void C_WarehouseController::Release() {
  currentItem->startDrag = false;
  HideGoodsSpriteHintInBucket();
  CompareGoodsDrug(currentItem.get());
}

void C_WarehouseController::Hold() {
  SetGoodsSpriteHintInBucket();
  currentItem->f_Move();
}

void C_WarehouseController::SetGoodsSpriteHintInBucket() {
  // The call keeps its own reference and tests it when it fires, because the marker may be gone by
  // then. Hold comes here every frame, so many calls wait under one tween id. A press released
  // after 0.08 seconds shows no marker, as the release kills them before the 0.1 seconds are over.
  engine::Ref<engine::SpriteRenderer> marker = pointCenterBacketSprite;
  engine::Tweens::DelayedCall(0.1f,
                              [marker] {
                                if (auto* r = marker.get()) {
                                  r->set_enabled(true);
                                  r->color = engine::Color{1, 1, 1, 0.5f};
                                }
                              })
      .SetId(engine::TweenId(kMarkerTweenId))
      .SetTarget(this);
}

void C_WarehouseController::HideGoodsSpriteHintInBucket() {
  // Killing comes before hiding, or a waiting call would show the marker again.
  engine::Tweens::Kill(engine::TweenId(kMarkerTweenId));
  if (pointCenterBacketSprite) pointCenterBacketSprite->set_enabled(false);
}

// --- the order, the shelves, the basket

void C_WarehouseController::RandGoods() {
  if (!needGoods_) needGoods_ = std::make_shared<std::vector<int>>();
  // Draws until four different goods are in the list: with {3, 7} so far, another 7 is thrown away
  // and a 0 is added. It ends because there are 18 goods for 4 places. Once selected is true,
  // later calls keep the order.
  while (!selected) {
    if (static_cast<int>(needGoods_->size()) > kOrderSize - 1) {
      selected = true;
      break;
    }
    int g = engine::Random::Range(0, kOrderableGoods);
    if (std::find(needGoods_->begin(), needGoods_->end(), g) == needGoods_->end()) needGoods_->push_back(g);
  }
  // The characters read the order from the game controller, so without this hand-over the
  // shopkeeper and the pig would have nothing to name.
  if (auto* gc = Gc()) gc->needGoods = needGoods_;
}

void C_WarehouseController::SetUpLocation2() {
  l2 = false;
  RandGoods();
  for (size_t i = 0; i < needGoods_->size() && i < positionsGoods.size(); ++i) {
    int g = (*needGoods_)[i];
    // A number without an object or a place is skipped, but i still advances, so the other goods
    // keep the place that matches their rank in the order.
    if (g < 0 || g >= static_cast<int>(goods.size()) || !goods[g] || !positionsGoods[i]) continue;
    currentGood = goods[g];
    currentGood->SetActive(true);
    currentGood->transform()->set_position(positionsGoods[i]->position());
  }
}

void C_WarehouseController::RandSetGoodsOnTheShelf() {
  if (!goodExample || !startPos) return;
  engine::Vector3 origin = startPos->position();
  // Fills row by row: row 1, column 2 takes sprite 7 * 1 + 2 = 9. Columns are 2 apart. With the
  // default ofsetYdelta of 0.3 the rows lie at 0, -1.3 and -2.8, since the gap grows by 0.2 each
  // time. ofsetY isn't set back, so a second call would carry on below; l3 prevents that.
  for (int i = 0; i < kRows; ++i) {
    for (int j = 0; j < kColumns; ++j) {
      size_t n = static_cast<size_t>(kColumns * i + j);
      // With fewer than 21 sprites the remaining cells stay empty, which is why the loops over
      // goodsOnShelf test each entry.
      if (n >= m_sprites.size()) return;
      engine::SceneObject* copy = engine::Instantiate(goodExample.get());
      copy->set_name(goodExample->name() + " " + std::to_string(n));
      if (auto* r = copy->GetComponent<engine::SpriteRenderer>()) {
        r->sprite = m_sprites[n];
        r->sorting_order = -30;
      }
      copy->transform()->set_position({origin.x + ofsetX, origin.y + ofsetY, 0});
      goodsOnShelf[i][j] = engine::Ref<engine::SceneObject>(copy);
      ofsetX += 2;
    }
    ofsetX = 0;
    ofsetY -= ofsetYdelta + 1;
    ofsetYdelta += 0.2f;
  }
}

void C_WarehouseController::SetUpLocation3() {
  l3 = false;
  // Has to come before the shelves are filled, as they take m_sprites in index order.
  GetGoods();
  RandSetGoodsOnTheShelf();
  if (goodExample) goodExample->SetActive(false);
  TakeOrderIfKept();
  spriteCurrentGood = engine::Ref<engine::Sprite>(WantedPicture());
  // Slot i gets the picture of the i-th ordered good and stays hidden for now. Accept hands out
  // the slots by pointCount, so goods accepted in order meet their own picture.
  for (size_t i = 0; i < pointsInBacketLoc3.size() && i < needGoods_->size(); ++i) {
    auto* r = pointsInBacketLoc3[i] ? pointsInBacketLoc3[i]->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!r) continue;
    r->sprite = engine::Ref<engine::Sprite>(ReferencePicture((*needGoods_)[i]));
    r->set_enabled(false);
  }
}

void C_WarehouseController::SetUpLocation4() {
  if (pointCenterBacketSprite) pointCenterBacketSprite->scene_object()->SetActive(false);
  for (engine::SceneObject* o : engine::FindObjectsWithTag("item")) engine::DestroyImmediate(o);
  for (size_t i = 0; i < pointsInBacketLoc4.size() && i < needGoods_->size(); ++i)
    if (auto* r = pointsInBacketLoc4[i] ? pointsInBacketLoc4[i]->GetComponent<engine::SpriteRenderer>() : nullptr)
      r->sprite = engine::Ref<engine::Sprite>(ReferencePicture((*needGoods_)[i]));
}

void C_WarehouseController::ActivateGoods() {
  for (auto& row : goodsOnShelf)
    for (auto& o : row)
      if (o) o->set_tag("item");
}

// --- the release decision and accepting

void C_WarehouseController::CompareGoodsDrug(C_Item* item) {
  // An item already in the basket must not be counted again.
  if (!item || item->setOnBacket) return;
  auto* cam = mainCamera.get();
  engine::Vector3 pointer = cam ? cam->ScreenToWorldPoint(engine::Input::mouse_position()) : engine::Vector3{};
  engine::Vector3 centre = pointCenterBacket ? pointCenterBacket->transform()->position() : engine::Vector3{};
  bool room = pointCount < kOrderSize;
  if (pointCenterBacket && Within(pointer, centre, kDropReach) && room) {
    Accept(item, false);
  } else if (Within(item->transform()->position(), startCurrentItemPosition, kTapReach) && room && pointCenterBacket) {
    canChooseItem = false;
    item->f_MoveToBacket(centre);
  } else {
    item->f_MoveBack();
  }
}

void C_WarehouseController::On_ItemStandInBuscket() {
  // The event names no item, so the one in currentItem is taken as the one that landed.
  if (currentItem) Accept(currentItem.get(), true);
}

void C_WarehouseController::Accept(C_Item* item, bool by_flight) {
  if (pointCenterBacketSprite) pointCenterBacketSprite->set_enabled(false);
  item->f_BackScale();
  StopFinger();
  // The slot is chosen before pointCount rises: the first good gets slot 0. With fewer slots than
  // goods the item receives null.
  engine::SceneObject* slot =
      pointCount < static_cast<int>(pointsInBacketLoc3.size()) ? pointsInBacketLoc3[pointCount].get() : nullptr;
  item->f_setOnBacket(slot);
  item->scene_object()->SetActive(false);
  ++pointCount;
  ++goodCount;
  if (goodCount <= kOrderSize - 1) {
    // Only the flight locked choosing, so only its landing unlocks it; a direct drop leaves a lock
    // set through DeactivateAllGoods alone. After the fourth good nothing unlocks here.
    if (by_flight) canChooseItem = true;
    // Must follow the increment of goodCount, or the panel and the hint would repeat the good just
    // accepted.
    spriteCurrentGood = engine::Ref<engine::Sprite>(WantedPicture());
    SetGoodSpriteOnPanel(spriteCurrentGood.get());
    GetHintCurrentItem();
  }
  GoodInBacketCheck();
  currentItem.reset();
}

void C_WarehouseController::GoodInBacketCheck() {
  if (Puma && Puma->talking) {
    // Tries again every 0.1 seconds until the pig has finished, because GOOD_IN_BACKET makes it
    // stop all its routines, the spoken line included.
    Invoke("GoodInBacketCheck", 0.1f);
    return;
  }
  if (auto* bus = EvenetManager::Instance()) bus->PostNotification(E::GOOD_IN_BACKET, this);
}

void C_WarehouseController::On_Item_ItemBack() {
  if (!currentItem) return;
  currentItem->f_BackScale();
  if (goodCount <= kOrderSize - 1) canChooseItem = true;
  currentItem.reset();
}

// --- hints

void C_WarehouseController::GetHintCurrentItem() {
  engine::Transform* first = nullptr;
  for (auto& row : goodsOnShelf)
    for (auto& o : row) {
      // Compares sprite pointers, unlike Press, so a shelf copy is hinted only if it uses the very
      // sprite of the reference good. All matching copies pulse, while the finger starts from the
      // first and appears once per controller.
      if (!o || !spriteCurrentGood || PictureOf(o.get()) != spriteCurrentGood.get()) continue;
      if (auto* item = o->GetComponent<C_Item>()) item->f_ShowHint();
      if (!first) first = o->transform();
    }
  if (first && !fingerShowed) {
    fingerShowed = true;
    ShowFinger(first);
  }
}

void C_WarehouseController::ShowFinger(engine::Transform* from) {
  if (!pointCenterBacketSprite) return;
  auto drag = std::make_shared<DragNDrop>(from, pointCenterBacketSprite->transform(), 2, engine::PathType::Linear,
                                          engine::PathMode::Full3D);
  // Loops without end; StopFinger ends it at the first accepted good or when the controller is
  // destroyed.
  drag->SetLoops(-1, engine::LoopType::Restart);
  fingerHint = std::make_unique<Vexo_Tutorials::FingerTutorial>(drag);
  fingerHint->Play();
}

// GoodInBacketCheck has to stay registered under exactly this name, since its own retry asks for
// it as text through Invoke.
VEXO_REGISTER(C_WarehouseController, C_MyPersonListener) {
  b.Field("nextLevel", &C_WarehouseController::nextLevel)
      .Field("Tovka", &C_WarehouseController::Tovka)
      .Field("needGoodSpriteOnPanel", &C_WarehouseController::needGoodSpriteOnPanel)
      .Field("Panel", &C_WarehouseController::Panel)
      .Field("loc1", &C_WarehouseController::loc1)
      .Field("loc2", &C_WarehouseController::loc2)
      .Field("loc3", &C_WarehouseController::loc3)
      .Field("loc4", &C_WarehouseController::loc4)
      .Field("goods", &C_WarehouseController::goods)
      .Field("positionsGoods", &C_WarehouseController::positionsGoods)
      .Field("mc_Zatemnenie", &C_WarehouseController::mc_Zatemnenie)
      .Field("Puma", &C_WarehouseController::Puma)
      .Field("goodExample", &C_WarehouseController::goodExample)
      .Field("startPos", &C_WarehouseController::startPos)
      .Field("pointsInBacketLoc3", &C_WarehouseController::pointsInBacketLoc3)
      .Field("pointCenterBacket", &C_WarehouseController::pointCenterBacket)
      .Field("pointCenterBacketSprite", &C_WarehouseController::pointCenterBacketSprite)
      .Field("m_sprites", &C_WarehouseController::m_sprites)
      .Field("ofsetYdelta", &C_WarehouseController::ofsetYdelta)
      .Field("pointsInBacketLoc4", &C_WarehouseController::pointsInBacketLoc4)
      .Method("CheckPorterScene", &C_WarehouseController::CheckPorterScene)
      .Method("CheckActivationRacon", &C_WarehouseController::CheckActivationRacon)
      .Method("MemberCurrentLevel", &C_WarehouseController::MemberCurrentLevel)
      .Method("LoadNextLevel", &C_WarehouseController::LoadNextLevel)
      .Method("GetGoods", &C_WarehouseController::GetGoods)
      .Method("StopFinger", &C_WarehouseController::StopFinger)
      .Method("ActivateAllGoods", &C_WarehouseController::ActivateAllGoods)
      .Method("DeactivateAllGoods", &C_WarehouseController::DeactivateAllGoods)
      .Method("CheckItemAndStandonPositionDrug", &C_WarehouseController::CheckItemAndStandonPositionDrug)
      .Method("GoodInBacketCheck", &C_WarehouseController::GoodInBacketCheck);
}
