#pragma once
// The warehouse ("Warehouse"): four locations swapped by the black fade. The
// shopkeeper takes the order (1), reads the four drawn goods to the mini pig
// (2), the pig pushes its wagon to the giraffe at the shelves, where the
// child drags the wanted goods one after the other into the basket (3), and
// the pig brings them to the shopkeeper (4); then the toy shelves. This
// controller owns the order, the shelves, the basket, the picking and the
// hints; the characters drive the story over the event bus. After the
// porter's puzzle the scene reopens straight at the shelves with the order
// kept in the game controller.
#include <array>
#include <memory>
#include <vector>

#include "engine/input/physics3d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/foundation/events/c_enums.h"
#include "game/foundation/events/person_listener.h"
#include "game/foundation/finger_tutorial/finger_tutorial.h"
#include "game/shop_story/common/c_check_lokations.h"
#include "game/shop_story/common/c_zatemnenie.h"
#include "game/shop_story/warehouse/c_item.h"
#include "game/shop_story/warehouse/warehouse_characters.h"

class C_WarehouseController : public C_MyPersonListener {
 public:
  static constexpr int kOrderSize = 4;
  static constexpr int kOrderableGoods = 18;  // orange 0 to tomato 17; the rocket is never ordered
  static constexpr int kRows = 3;
  static constexpr int kColumns = 7;
  static constexpr float kDropReach = 1.1f;  // pointer to basket centre, in x and in y
  static constexpr float kTapReach = 1.0f;   // item to where it was picked, in x and in y
  static constexpr int kMarkerTweenId = 1;

  static C_WarehouseController* Instance() { return instance_.get(); }
  // The order, as goods numbers in the order they are wanted.
  static std::shared_ptr<std::vector<int>>& NeedGoods() { return needGoods_; }

  C_Enums::LevelsNums nextLevel = C_Enums::LevelsNums::Lunch;
  engine::Ref<C_TovkaWarehouseListener> Tovka;
  engine::Ref<engine::SpriteRenderer> needGoodSpriteOnPanel;
  engine::Ref<engine::SceneObject> Panel;
  engine::Ref<engine::SceneObject> loc1, loc2, loc3, loc4;
  std::vector<engine::Ref<engine::SceneObject>> goods;
  std::vector<engine::Ref<engine::Transform>> positionsGoods;
  engine::Ref<C_Zatemnenie> mc_Zatemnenie;
  bool selected = false;
  engine::Ref<engine::SceneObject> currentGood;
  bool l2 = true;
  bool warehouse2 = false;
  bool raconActive = false;
  engine::Ref<C_MiniPigWarehouseListener> Puma;
  engine::Ref<engine::SceneObject> goodExample;
  engine::Ref<engine::Transform> startPos;
  std::vector<engine::Ref<engine::SceneObject>> pointsInBacketLoc3;
  engine::Ref<engine::SceneObject> pointCenterBacket;
  engine::Ref<engine::SpriteRenderer> pointCenterBacketSprite;
  engine::Ref<engine::Sprite> spriteCurrentGood;
  std::vector<engine::Ref<engine::Sprite>> m_sprites;
  engine::Ref<C_Item> currentItem;
  engine::Vector3 startCurrentItemPosition;
  std::array<std::array<engine::Ref<engine::SceneObject>, kColumns>, kRows> goodsOnShelf;
  engine::Ref<C_CheckLokations> locChecker;
  int location = 0;
  float ofsetX = 0, ofsetY = 0, ofsetYdelta = 0.3f;
  bool l3 = true;
  int pointCount = 0;
  int goodCount = 0;
  bool canChooseItem = true;
  engine::Ref<engine::Camera> mainCamera;
  bool fingerShowed = false;
  std::unique_ptr<Vexo_Tutorials::FingerTutorial> fingerHint;
  std::vector<engine::Ref<engine::SceneObject>> pointsInBacketLoc4;

  void OnEvent(PersonEventType e, engine::Component*, engine::Object*) override;

  void CheckPorterScene();
  void CheckActivationRacon();
  void MemberCurrentLevel();
  void LoadNextLevel();
  void SwitchLocation(engine::SceneObject* from, engine::SceneObject* to);
  void GetGoods();
  void SetGoodSpriteOnPanel(engine::Sprite* sprite);
  void StopFinger();
  void ActivateAllGoods() { canChooseItem = true; }
  void DeactivateAllGoods() { canChooseItem = false; }
  void CheckItemAndStandonPositionDrug() { CompareGoodsDrug(currentItem.get()); }

  // The steps, public for the scene's tests.
  void RandGoods();
  void RandSetGoodsOnTheShelf();
  void CompareGoodsDrug(C_Item* item);
  void GoodInBacketCheck();
  engine::Sprite* ReferencePicture(int good) const;
  engine::Sprite* WantedPicture() const;
  bool FingerShowing() const { return fingerHint != nullptr; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;

 private:
  void Press();
  void Release();
  void Hold();
  void SetUpLocation2();
  void SetUpLocation3();
  void SetUpLocation4();
  void ActivateGoods();
  void SetGoodsSpriteHintInBucket();
  void HideGoodsSpriteHintInBucket();
  void GetHintCurrentItem();
  void ShowFinger(engine::Transform* from);
  void Accept(C_Item* item, bool by_flight);
  void On_ItemStandInBuscket();
  void On_Item_ItemBack();
  void ReadLocation();
  void TakeOrderFromGameController();
  void TakeOrderIfKept();
  static engine::Sprite* PictureOf(engine::SceneObject* o);

  static inline engine::Ref<C_WarehouseController> instance_;
  static inline std::shared_ptr<std::vector<int>> needGoods_;
  int previousSleepTimeout_ = 0;
  bool sleepTimeoutTaken_ = false;
  bool subscribed_ = false;
};
