#pragma once
// The shop counter ("Loc2"): one customer per load of the scene. The customer
// comes in and orders, the shopkeeper passes the order on, the child taps the
// goods on the shelf, the assistant fetches and throws it, the customer pays
// with one coin from the tray, and after the after-sale talk the scene loads
// itself again; after the visit's last customer it posts GO_TO_CLOCK. The
// action shop (afternoon) serves three customers and, once after each
// morning shop, plays an introduction first.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routines/routine.h"
#include "engine/skeleton/utility_bone.h"
#include "game/foundation/audio/goods_sounds.h"
#include "game/foundation/characters/character_components.h"
#include "game/foundation/characters/thought_cloud.h"
#include "game/foundation/coins/coins.h"
#include "game/foundation/core/singleton.h"
#include "game/foundation/events/c_enums.h"
#include "game/foundation/finger_tutorial/finger_tutorial.h"
#include "game/shop_story/common/c_part.h"
#include "game/shop_story/common/c_zatemnenie.h"
#include "game/shop_story/counter/c_goods.h"

class C_Charester;

class C_Loc2 : public Singleton<C_Loc2> {
 public:
  // A customer's animator may lag a frame behind a set bool; this long is
  // waited for the candy clip before the sequence gives up on it.
  static constexpr float kTakeItemWait = 3;

  int nextLevelAfterShop = static_cast<int>(C_Enums::LevelsNums::Lunch);
  int nextLevelAfterActionShop = static_cast<int>(C_Enums::LevelsNums::End_day);
  engine::Ref<engine::SceneObject> ml_TovkaLoc3, ml_NimsaLoc4, ml_CharList;
  std::vector<engine::Ref<engine::Animator>> ml_AnimatorChar_Lumox;
  std::vector<engine::Ref<C_Charester>> ml_Char_Lumox;
  engine::Ref<engine::Animator> ml_AnimatorTovkaLoc3, ml_Nimsa;
  engine::Ref<engine::Transform> charPos;
  int lastGoodIndex = 0;
  engine::Ref<engine::SceneObject> girafeMama;
  engine::Ref<engine::Animator> girafeAnimation, tovkaAnimationLoc2;
  engine::Ref<engine::SceneObject> plat, table;
  engine::Ref<C_Zatemnenie> mc_Dark;
  engine::Ref<C_Goods> mc_Goods;
  engine::Ref<engine::SceneObject> ms_Store, ms_Warehouse, ms_Introduction;
  engine::Ref<engine::Animator> ma_Tovka, ma_Nimsa, ma_Goods;
  // The shopkeeper's eyes: the constraint that turns them and the eye bones it drives.
  engine::Ref<SceletonUtilityEyeConstraintExt> skeletonEyes;
  std::vector<engine::Ref<engine::UtilityBone>> eyes;
  engine::Ref<engine::SceneObject> ms_DestCharPos, ms_DestCharPos2, ms_DestCharPosBack;
  engine::Ref<engine::SpriteRenderer> ms_Goods;
  std::vector<engine::Ref<engine::SpriteRenderer>> tableActionCats, tableActionNotPaintedCats;
  engine::Ref<engine::Animator> redCatAnimation;
  std::vector<engine::Ref<engine::Animator>> ml_AnimatorChar;
  std::vector<engine::Ref<C_Charester>> ml_Char;
  std::vector<engine::Ref<engine::Sprite>> ml_GoodsSprite;
  std::vector<int> ml_SpaArt, ml_SpaFra, ml_SpaPort, ml_A;
  std::vector<engine::Ref<engine::SceneObject>> all_objects;
  std::vector<engine::Ref<engine::AudioClip>> ml_TovkaArt, ml_NimsaArt;
  engine::Ref<engine::Animator> ma_CurentAnimator;
  float m_PosYGoods = 0;
  int m_CurentChar = -1;
  int m_CurentGoods = -1;
  bool m_Switch = false;
  engine::Ref<engine::SceneObject> platLoc3, tableLoc3;
  engine::Ref<C_Part> mc_Part;
  engine::Ref<engine::SceneObject> ms_NimsaDestPos;
  std::vector<engine::Ref<engine::SpriteRenderer>> msr_NimsaRenderer;
  engine::Ref<engine::SceneObject> msr_NimsaGoodsPos;
  bool goodsChoisen = false;
  bool m_IsGoods = false;
  bool loc2 = true;
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::SceneObject> targetObject;
  bool m_FinishingCoinPhase = false;
  engine::Ref<CoinsParent> coinsParent;
  engine::Ref<ThoughtCloud> lumoxsCloud;
  engine::Ref<engine::SceneObject> lumox;
  engine::Ref<ThoughtCloud> pumaCloud;
  // The bubble round the asked goods (`ms_Goods`): up from the customer's
  // order until the goods are in its hands, so no empty bubble stays behind.
  engine::Ref<ThoughtCloud> orderCloud;
  // The tapping hand over the asked goods, and the coin hint (a tap on the
  // coin, then the drag to the placeholder); both on pooled fingers.
  std::unique_ptr<Vexo_Tutorials::FingerTutorial> fingerHint;
  std::unique_ptr<Vexo_Tutorials::FingerTutorial> finger;
  engine::Vector3 fingerScale{1, 1, 1};
  float fingerDuration = 1;
  float fingerSpeed = 1;
  float fingerDelay = 3;
  std::array<GoodsSounds::GoodsTable, 3> _chars = {GoodsSounds::JiraffeGoods(), GoodsSounds::CatGoods(),
                                                   GoodsSounds::RacoonGoods()};

  bool FinishingCoinPhase() const { return m_FinishingCoinPhase; }
  engine::Camera* MainCamera() const { return mainCamera.get(); }
  engine::Sprite* NeededCoin() const;
  ThoughtCloud* PumaCloud() const { return pumaCloud.get(); }

  void f_SetChar();
  void f_ChoiseCharester();
  void SetPers(int index);
  void SetPersPosition();
  void f_SetGoodsInChar();
  void f_SetGoodsNimsa();
  void f_PaintCatInTable(int count);
  void f_StartGame();
  void f_PutGoods();
  void FinishCoinPhase(engine::SpriteRenderer* paid);
  void StartFinger(std::vector<engine::Vector3> points);
  void StopFinger();
  void ResumeFinger();
  void ShowHand(engine::Vector3 position);
  void StopHand();
  bool HandShown() const { return fingerHint && fingerHint->IsPlaying(); }
  bool CoinHintShown() const { return finger && finger->IsPlaying(); }
  void f_NimsaPitch();
  static bool f_Distance(engine::Vector3 a, engine::Vector3 b, float distance);
  int f_IsArticle() const;
  void f_TovkaArtSay();
  void f_NimsaArtSay();
  void f_LoadArtNum();
  void f_tovkaNimsaArtLoad();
  void f_Restart();
  void LoadNextLevel();
  void SetNextLevel(int slot);
  void MemberCurrentLevel();
  void f_Click();
  void f_SetBool() { m_Switch = true; }

  void Start() override;
  void Update() override { f_Click(); }

  // The running steps, for tests and scene data.
  engine::Routine c_Move();
  engine::Routine c_PutGoods();
  engine::Routine c_AfterKassaEnd();

 protected:
  void SingletonAwake() override;
  void SingletonDestroy() override {}

 private:
  engine::Routine ShowFinger();
  engine::Routine FingerLoop(float delay);
  engine::Routine AfterCoin(engine::Ref<engine::SpriteRenderer> paid);
  engine::Routine Zaplatka();
  engine::Routine WalkTo(engine::Ref<engine::Transform> who, engine::Ref<engine::Animator> anim, const char* walk,
                         float x, float y, bool both_axes);
  engine::Routine Swap(engine::Ref<engine::SceneObject> from, engine::Ref<engine::SceneObject> to);
  engine::Routine Hold(const char* bool_name, float seconds);
  engine::Routine CustomerSays(int line);
  engine::Routine TovkaSays(std::string key);
  void EndOfCustomer();
  // On: the eye bones take the constraint's look. Off: eyes back, the bones follow the animation.
  void SetEyes(bool on);
  bool ActionShop() const;
  int Served() const;
  engine::Sprite* GoodsSprite(int goods) const;

  engine::RoutineHandle show_finger_, finger_loop_;
};

// Animation-event handlers on the shopkeeper's and the assistant's animators.
// Clips keep events added at run time, so each clears a clip before adding.
class C_Tovka : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<C_Loc2> mc_Loc2;
  bool m_backTovkaHead = false;
  void RemoveEvents(const std::string& clip_name);
  void SetMethodsToEvent(const std::string& clip_name, float time, const std::string& function);
  void f_SetTable();
  void f_SetPlat();
  void f_SetBool();
  void f_HeadMoveEnd() { m_backTovkaHead = true; }
  void Awake() override;
  void Start() override;
};

class C_Nimsa : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<C_Loc2> mc_Loc2;
  engine::Ref<engine::SpriteRenderer> msr_Goods, msr_Goods2;
  void RemoveEvents(const std::string& clip_name);
  void SetMethodsToEvent(const std::string& clip_name, float time, const std::string& function);
  void f_StopAnim();
  void f_showGoods();
  void f_showGoods2();
  void f_hideGoods();
  void f_StopPechal();
  void Awake() override;
  void Start() override;
};
