/*
 * Plays one customer's visit to the shop counter per scene load. Start either draws a new customer
 * and order and runs c_Move, or, when C_GameController has sceneKassaDone set, restores both and
 * goes straight to c_AfterKassaEnd. On the first path control passes from c_Move to a tap in
 * f_Click, then to c_PutGoods, the coin, FinishCoinPhase and c_AfterKassaEnd, which leads to
 * f_Restart. Progress across loads lives in C_GameController; within a load the routines share
 * m_CurentChar and m_CurentGoods. C_Tovka and C_Nimsa answer animation events they set on their
 * clips.
 */
#include "game/shop_story/counter/c_loc2.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/number_format.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/input/box_collider.h"
#include "engine/input/input.h"
#include "engine/input/physics3d.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "framework/audio/audio_controller_base.h"
#include "framework/localization/localization_manager.h"
#include "game/foundation/audio/c_audio.h"
#include "game/foundation/audio/shop_voice.h"
#include "game/foundation/characters/thought_cloud.h"
#include "game/foundation/coins/coins.h"
#include "game/foundation/controller/game_controller.h"
#include "game/foundation/events/event_manager.h"
#include "game/foundation/finger_tutorial/drag.h"
#include "game/foundation/finger_tutorial/tap_gestures.h"
#include "game/foundation/progress/game_progress.h"
#include "game/foundation/progress/player_language.h"
#include "game/foundation/scenes/scene_loader.h"
#include "game/shop_story/common/c_part.h"
#include "game/shop_story/common/c_zatemnenie.h"
#include "game/shop_story/counter/c_charester.h"
#include "game/shop_story/counter/c_goods.h"

using shop::SetBool;

namespace {
// World units per second, multiplied by the frame time in the walk loops: at 0.02 s a frame, 8
// gives steps of 0.16 and 5 gives steps of 0.1.
constexpr float kWalkSpeed = 8;
constexpr float kAssistantSpeed = 5;

C_GameController* Gc() { return C_GameController::Instance(); }

// The time of an event in a skeleton animation; 0 with an error line when it has none.
float AnimationEventTime(engine::SkeletonAnimation* skeleton, const std::string& animation, const std::string& event) {
  auto* data = skeleton ? skeleton->skeleton_data.get() : nullptr;
  if (const auto* a = data ? data->FindAnimation(animation) : nullptr) {
    auto times = a->EventTimes(event);
    if (!times.empty()) return times.front();
  }
  engine::Log::Error("No event " + event + " in " + animation + " of " +
                     (skeleton ? skeleton->scene_object()->name() : std::string("(no skeleton)")));
  return 0;
}

float CurrentClipLength(engine::Animator* a) {
  auto* clip = a ? a->GetCurrentClip(0) : nullptr;
  return clip ? clip->length : 0;
}
}  // namespace

// --- start

void C_Loc2::SingletonAwake() {
  auto* gc = Gc();
  // Skips the introduction: with loc2 off, c_Move goes straight to the customer's entrance.
  auto show_store = [this] {
    if (ms_Introduction) ms_Introduction->SetActive(false);
    if (ms_Store) ms_Store->SetActive(true);
    loc2 = false;
  };
  if (!gc || !gc->StartPlayActionShop) {
    show_store();
    if (platLoc3) platLoc3->SetActive(false);
    if (tableLoc3) tableLoc3->SetActive(false);
  }
  // Later customers reload this scene, and this flag keeps the introduction from playing again for
  // them. Without a controller the store is shown too.
  if (!gc || gc->sceneIntroductionDone) show_store();
  f_SetChar();
}

void C_Loc2::f_SetChar() {
  for (auto* o : {ml_CharList.get(), ml_TovkaLoc3.get(), ml_NimsaLoc4.get()})
    if (o) o->SetActive(true);
  ma_Tovka = ml_AnimatorTovkaLoc3;
  ma_Nimsa = ml_Nimsa;
  ml_AnimatorChar = ml_AnimatorChar_Lumox;
  ml_Char = ml_Char_Lumox;
}

void C_Loc2::Start() {
  mainCamera = engine::Ref<engine::Camera>(engine::Camera::main());
  if (mc_Goods) all_objects = mc_Goods->GetAllObjects();
  auto* gc = Gc();
  // Restores the cats of customers already served: with two served it passes 1, which turns on
  // cats 0 and 1.
  if (ActionShop() && Served() > 0) f_PaintCatInTable(Served() - 1);
  // The clips are loaded into the customer's lists first, since f_Start copies those lists into
  // the lookup tables. An unset or out-of-range customer is left alone.
  auto load_customer = [this] {
    if (m_CurentChar < 0 || m_CurentChar >= static_cast<int>(ml_Char.size()) || !ml_Char[m_CurentChar]) return;
    C_Charester* c = ml_Char[m_CurentChar].get();
    if (auto* voice = C_Audio::Instance())
      voice->f_LoadCharSound(c);
    else
      C_Audio::LoadCharSound(c->m_NameChar, c->ml_Goods, c->ml_Voise);
    c->f_Start();
  };
  if (!gc || !gc->sceneKassaDone) {
    // The customer must be chosen before load_customer, which reads m_CurentChar, and the shelf
    // stocked before c_Move checks whether it holds the order.
    f_ChoiseCharester();
    if (mc_Goods) mc_Goods->f_SetGoods();
    f_LoadArtNum();
    load_customer();
    f_tovkaNimsaArtLoad();
    if (mc_Dark) mc_Dark->f_StarScene(0);
    Invoke("f_StartGame", 1);
  } else {
    if (mc_Goods) mc_Goods->f_SetGoods();
    // After a finished payment, goods and customer come from the controller and are not drawn
    // again, so the same customer stands at the counter with the same goods. SetPers goes before
    // SetPersPosition because it sets charPos.
    m_CurentGoods = gc->indexGood;
    SetPers(gc->indexChar);
    SetPersPosition();
    load_customer();
    f_SetGoodsInChar();
    // The cover starts black in the scene data: lift it here too, or the
    // whole after-sale talk plays on a black screen.
    if (mc_Dark) mc_Dark->f_StarScene(0);
    StartRoutine(c_AfterKassaEnd());
  }
}

// With no controller, this and Served read as the ordinary shop with nobody served yet.
bool C_Loc2::ActionShop() const { return Gc() && Gc()->StartPlayActionShop; }
int C_Loc2::Served() const { return Gc() ? Gc()->countPersonInShop : 0; }

engine::Sprite* C_Loc2::GoodsSprite(int goods) const {
  if (goods < 0 || goods >= static_cast<int>(ml_GoodsSprite.size())) return nullptr;
  return ml_GoodsSprite[goods].get();
}

// The cloud is the record of the coin asked for: c_PutGoods puts the chosen coin's sprite there
// and this reads it back.
engine::Sprite* C_Loc2::NeededCoin() const { return lumoxsCloud ? lumoxsCloud->Sprite() : nullptr; }

void C_Loc2::f_ChoiseCharester() {
  int goods_count = std::max(1, static_cast<int>(ml_GoodsSprite.size()));
  int goods = lastGoodIndex;
  // Draws until the goods differ from lastGoodIndex. With one kind of goods the loop might never
  // end, hence the guard.
  if (goods_count > 1)
    while (goods == lastGoodIndex) goods = engine::Random::Range(0, goods_count);
  int last_char = C_Audio::m_LASTCHAR;
  int chars = std::max(1, static_cast<int>(ml_AnimatorChar.size()));
  int who = last_char;
  // Draws until the customer differs from the last one: with three customers and last 1, the
  // result is 0 or 2. With a single customer one draw is enough, and none is needed when the last
  // was already 0.
  if (chars > 1 || last_char != 0) do
      who = engine::Random::Range(0, chars);
    while (who == last_char && chars > 1);
  m_CurentChar = who;
  C_Audio::m_LASTCHAR = who;
  m_CurentGoods = lastGoodIndex = goods;
  if (auto* gc = Gc()) {
    gc->indexGood = goods;
    gc->indexChar = who;
  }
  if (auto* r = ms_Goods.get()) r->sprite = GoodsSprite(goods);
  SetPers(who);
}

void C_Loc2::SetPers(int index) {
  m_CurentChar = index;
  if (index < 0 || index >= static_cast<int>(ml_AnimatorChar.size())) return;
  ma_CurentAnimator = ml_AnimatorChar[index];
  charPos = engine::Ref<engine::Transform>(ma_CurentAnimator ? ma_CurentAnimator->transform() : nullptr);
}

void C_Loc2::SetPersPosition() {
  if (charPos && ms_DestCharPos) charPos->set_position(ms_DestCharPos->transform()->position());
}

void C_Loc2::f_SetGoodsInChar() {
  if (m_CurentChar >= 0 && m_CurentChar < static_cast<int>(ml_Char.size()) && ml_Char[m_CurentChar]) {
    C_Charester* c = ml_Char[m_CurentChar].get();
    // The order has to be set first, since f_SetGoods draws nothing without one. The counter's own
    // picture and the order cloud are then hidden, so the goods seem to pass into the customer's
    // hands.
    c->SetOrder(GoodsSprite(m_CurentGoods));
    c->f_SetGoods();
  }
  if (auto* r = ms_Goods.get()) r->set_enabled(false);
  if (auto* cloud = orderCloud.get()) cloud->HideInstantly();
}

void C_Loc2::f_SetGoodsNimsa() {
  for (auto& r : msr_NimsaRenderer)
    if (r) r->sprite = GoodsSprite(m_CurentGoods);
}

void C_Loc2::f_PaintCatInTable(int count) {
  if (Served() > 2) return;
  // count is the last cat to paint, inclusive: -1 paints none, 0 paints the first. Each painted
  // cat is turned on and its unpainted twin off; positions without an entry are skipped.
  for (int i = 0; i <= count; ++i) {
    if (i < static_cast<int>(tableActionCats.size()) && tableActionCats[i]) tableActionCats[i]->set_enabled(true);
    if (i < static_cast<int>(tableActionNotPaintedCats.size()) && tableActionNotPaintedCats[i])
      tableActionNotPaintedCats[i]->set_enabled(false);
  }
}

void C_Loc2::f_StartGame() { StartRoutine(c_Move()); }
void C_Loc2::f_PutGoods() { StartRoutine(c_PutGoods()); }

// --- small steps

engine::Routine C_Loc2::WalkTo(engine::Ref<engine::Transform> who, engine::Ref<engine::Animator> anim, const char* walk,
                               float x, float y, bool both_axes) {
  // Without a walk bool the caller has set its own and keeps it on.
  if (walk) SetBool(anim.get(), walk, true);
  // The transform is fetched anew each frame, so the walk ends if its object is gone. With
  // both_axes false the height is kept and y is not used.
  while (auto* t = who.get()) {
    engine::Vector3 p = t->position();
    engine::Vector3 target{x, both_axes ? y : p.y, p.z};
    engine::Vector3 d = target - p;
    float step = kWalkSpeed * engine::Time::delta_time();
    // Within one step of the target it lands exactly on it, which prevents overshooting and also
    // keeps a zero distance from being normalized.
    if (d.magnitude() <= step) {
      t->set_position(target);
      break;
    }
    t->set_position(p + d.normalized() * step);
    co_yield nullptr;
  }
  if (walk) SetBool(anim.get(), walk, false);
}

engine::Routine C_Loc2::Swap(engine::Ref<engine::SceneObject> from, engine::Ref<engine::SceneObject> to) {
  // Returns without waiting for the cover, so callers add their own wait before acting on the new
  // view. With no cover the two objects are switched directly.
  if (auto* dark = mc_Dark.get())
    dark->f_zatemnenie(from.get(), to.get());
  else {
    if (from) from->SetActive(false);
    if (to) to->SetActive(true);
  }
  co_return;
}

engine::Routine C_Loc2::Hold(const char* bool_name, float seconds) {
  SetBool(ma_Tovka.get(), bool_name, true);
  co_yield engine::WaitSeconds{seconds};
  SetBool(ma_Tovka.get(), bool_name, false);
}

engine::Routine C_Loc2::CustomerSays(int line) {
  if (m_CurentChar < 0 || m_CurentChar >= 3) co_return;
  co_yield shop::Say(ma_CurentAnimator, GoodsSounds::OtherAll()[m_CurentChar][line], "speak", Vexo::StreamGroup::FX, 0);
}

// The key is taken by value because the routine is suspended while the clip plays; a reference to
// a caller's temporary string could dangle by then.
engine::Routine C_Loc2::TovkaSays(std::string key) {
  co_yield shop::Say(ma_Tovka, key, "Talk", Vexo::StreamGroup::FX, 0);
}

// --- the order

engine::Routine C_Loc2::c_Move() {
  if (loc2) {
    f_PaintCatInTable(Served() - 1);
    if (girafeMama && ms_DestCharPos)
      co_yield WalkTo(engine::Ref<engine::Transform>(girafeMama->transform()), girafeAnimation, "Walk",
                      ms_DestCharPos->transform()->position().x, 0, false);
    co_yield shop::Say(girafeAnimation, "m-24", "Speak", Vexo::StreamGroup::FX, 0);
    co_yield shop::Say(tovkaAnimationLoc2, "zv-51", "Talk", Vexo::StreamGroup::FX, 0);
    co_yield engine::WaitSeconds{0.9f};
    SetBool(tovkaAnimationLoc2.get(), "think", true);
    co_yield shop::Play("zv-54");
    co_yield engine::WaitSeconds{1.08f};
    SetBool(tovkaAnimationLoc2.get(), "think", false);
    co_yield shop::Say(tovkaAnimationLoc2, "zv-52", "Talk", Vexo::StreamGroup::FX, 0);
    co_yield engine::WaitSeconds{0.9f};
    co_yield shop::Say(girafeAnimation, "m-25", "Speak", Vexo::StreamGroup::FX, 0);
    for (const char* take : {"takePlat", "takeTable"}) {
      SetBool(tovkaAnimationLoc2.get(), take, true);
      // The first second lets the animator enter the take clip, so that the length read next is
      // that clip's. The rest of it is then waited out: a clip of 2.5 s leaves 1.5 s, one shorter
      // than a second leaves 0.
      co_yield engine::WaitSeconds{1};
      co_yield engine::WaitSeconds{std::max(0.0f, CurrentClipLength(tovkaAnimationLoc2.get()) - 1)};
      SetBool(tovkaAnimationLoc2.get(), take, false);
    }
    co_yield Swap(ms_Introduction, ms_Store);
    co_yield engine::WaitSeconds{1.5f};
    if (auto* gc = Gc()) gc->sceneIntroductionDone = true;
  }

  if (charPos && ms_DestCharPos)
    co_yield WalkTo(charPos, ma_CurentAnimator, "comein", ms_DestCharPos->transform()->position().x, 0, false);
  if (auto* cloud = orderCloud.get()) cloud->Appear();
  if (m_CurentChar >= 0 && m_CurentChar < 3) {
    // One bool spans two clips, the opening phrase and the one for the goods, so the customer
    // keeps talking between them. Goods beyond the voice table leave out the second clip.
    SetBool(ma_CurentAnimator.get(), "speak", true);
    co_yield shop::Play(GoodsSounds::OtherAll()[m_CurentChar][0]);
    if (m_CurentGoods >= 0 && m_CurentGoods < GoodsSounds::kGoodsCount)
      co_yield shop::Play(_chars[m_CurentChar][m_CurentGoods]);
    SetBool(ma_CurentAnimator.get(), "speak", false);
  }
  SetBool(ma_Tovka.get(), "sayNimsa", true);
  co_yield shop::Play("zv-21");
  if (m_CurentGoods >= 0 && m_CurentGoods < GoodsSounds::kGoodsCount)
    co_yield shop::Play(GoodsSounds::LumoxGoods()[m_CurentGoods]);
  SetBool(ma_Tovka.get(), "sayNimsa", false);
  co_yield engine::WaitSeconds{0.8f};

  // Goods on the shelf are accepted as ordered. So is any order when there is no shelf or it is
  // empty, since there would be nothing to offer in exchange.
  if (!mc_Goods || mc_Goods->Holds(m_CurentGoods) || mc_Goods->ml_indexChoise.empty()) {
    co_yield shop::Play("pa-15");
  } else {
    // Not on the shelf: the assistant offers one of the shelf's goods instead.
    auto& shelf = mc_Goods->ml_indexChoise;
    int goods = shelf[engine::Random::Range(0, static_cast<int>(shelf.size()))];
    // The replacement has to reach each holder of the order: the field the taps are checked
    // against, the controller's copy that Start restores, and the counter picture.
    m_CurentGoods = lastGoodIndex = goods;
    if (auto* gc = Gc()) gc->indexGood = goods;
    if (auto* r = ms_Goods.get()) r->sprite = GoodsSprite(goods);
    co_yield shop::Play("pa-14");
    co_yield shop::Play(GoodsSounds::NimsaGoods()[goods]);
  }
  // Waits for the voice source to fall silent before leaving the store. m_Switch, set by
  // C_Tovka::f_SetBool, ends the wait early.
  co_yield engine::WaitUntil{[this] {
    auto* voice = C_Audio::Instance();
    auto* src = voice ? voice->ma_Audio.get() : nullptr;
    return m_Switch || !src || !src->is_playing();
  }};

  if (auto* cloud = pumaCloud.get()) cloud->SetSprite(GoodsSprite(m_CurentGoods));
  co_yield Swap(ms_Store, ms_Warehouse);
  co_yield engine::WaitSeconds{1};
  if (auto* cloud = pumaCloud.get()) cloud->Appear();
  // The list copied in Start predates the stocking of the shelf, so it is taken again before the
  // search.
  if (mc_Goods) all_objects = mc_Goods->GetAllObjects();
  targetObject = {};
  for (auto& o : all_objects)
    if (auto* part = o ? o->GetComponent<C_Part>() : nullptr; part && part->m_ID == m_CurentGoods) targetObject = o;
  // Scripted runs read from here where to tap.
  if (targetObject) {
    engine::Vector3 at = targetObject->transform()->position();
    engine::Log::Info("Shop counter: goods " + std::to_string(m_CurentGoods) + " asked, on the shelf at " +
                      engine::FormatFixed(at.x, 2) + "," + engine::FormatFixed(at.y, 2));
  }
  // The handle is kept so that a right tap can cancel a hand that has not appeared yet.
  show_finger_ = StartRoutine(ShowFinger());
}

// --- the hand over the goods

engine::Routine C_Loc2::ShowFinger() {
  co_yield engine::WaitSeconds{3};
  if (targetObject) ShowHand(targetObject->transform()->position());
}

void C_Loc2::ShowHand(engine::Vector3 position) {
  // One hand at a time: a request while one is up is ignored until StopHand drops it.
  if (fingerHint) return;
  auto tap = std::make_shared<Tap>(position);
  tap->SetLoops(-1);
  fingerHint = std::make_unique<Vexo_Tutorials::FingerTutorial>(tap);
  fingerHint->Play();
}

void C_Loc2::StopHand() {
  if (fingerHint) fingerHint->Stop();
  fingerHint.reset();
}

// --- the child's taps on the shelf

void C_Loc2::f_Click() {
  // Pressing picks a candidate and releasing decides on it, so mc_Part and m_IsGoods carry the
  // pick over the frames between. After a right choice goodsChoisen blocks further picks, while
  // the menu button still works.
  if (engine::Input::GetMouseButtonDown(0)) {
    auto* cam = mainCamera.get();
    engine::RaycastHit hit;
    if (cam && engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mouse_position()), hit, 50)) {
      if (hit.tag() == "goods" && !goodsChoisen) {
        if (auto* part = hit.object->GetComponent<C_Part>()) {
          mc_Part = engine::Ref<C_Part>(part->f_ScaleUp());
          part->f_StopScaleShake();
          part->f_ScaleShake();
          m_IsGoods = true;
        }
      } else if (hit.tag() == "but_menu") {
        Vexo::SceneLoader::SwitchToScene(Vexo::Scenes::MainMenu, -1);
      }
    }
  }
  // m_IsGoods is cleared at once, so one press is judged once.
  if (engine::Input::GetMouseButtonUp(0) && mc_Part && m_IsGoods) {
    m_IsGoods = false;
    SetBool(ma_Nimsa.get(), "Talk", true);
    if (mc_Part->m_ID != m_CurentGoods) {
      // Range leaves out its upper end, so say is 0 or 1: 0 plays zvadd-86 and starts the
      // three-second wait for the hand again, 1 plays just zvadd-87.
      int say = engine::Random::Range(0, 2);
      // Cancels the waiting hand and an earlier Zaplatka. The new routines are started after it,
      // or they would be stopped too and Nimsa's "Talk" bool would stay on.
      StopAllRoutines();
      if (say == 0) {
        show_finger_ = StartRoutine(ShowFinger());
        Vexo::Audio::AudioControllerBase::PlayVoice("zvadd-86", 1, false);
      } else {
        Vexo::Audio::AudioControllerBase::PlayVoice("zvadd-87", 1, false);
      }
      StartRoutine(Zaplatka());
      return;
    }
    // Both calls are needed: the first stops a hand still waiting, the second removes one already
    // shown.
    StopRoutine(show_finger_);
    StopHand();
    Vexo::AudioController::PlaySound("pa-8", Vexo::StreamGroup::FX, 1, false);
    StartRoutine(Zaplatka());
    // Despite the name this is the goods' x. c_PutGoods stops the assistant one unit short of it,
    // so goods at x 3 mean a stop at x 2.
    m_PosYGoods = mc_Part->transform()->position().x;
    goodsChoisen = true;
    f_SetGoodsNimsa();
    StartRoutine(c_PutGoods());
  }
}

engine::Routine C_Loc2::Zaplatka() {
  co_yield engine::WaitSeconds{0.3f};
  SetBool(ma_Nimsa.get(), "Talk", false);
}

// --- the fetch

engine::Routine C_Loc2::c_PutGoods() {
  if (auto* cloud = pumaCloud.get()) co_yield cloud->HideOverTime();
  engine::Ref<engine::Transform> nimsa(ma_Nimsa ? ma_Nimsa->transform() : nullptr);
  engine::Vector3 dest = ms_NimsaDestPos ? ms_NimsaDestPos->transform()->position() : engine::Vector3{};
  SetBool(ma_Nimsa.get(), "move", true);
  co_yield engine::WaitSeconds{0.2f};
  // A loop of its own rather than WalkTo: the assistant is slower, and height and depth also come
  // from ms_NimsaDestPos.
  while (auto* t = nimsa.get()) {
    engine::Vector3 p = t->position();
    engine::Vector3 target{m_PosYGoods - 1, dest.y, dest.z};
    engine::Vector3 d = target - p;
    float step = kAssistantSpeed * engine::Time::delta_time();
    if (d.magnitude() <= step) {
      t->set_position(target);
      break;
    }
    t->set_position(p + d.normalized() * step);
    co_yield nullptr;
  }
  SetBool(ma_Nimsa.get(), "move", false);
  if (auto* dark = mc_Dark.get()) dark->f_SetBoxCollOn(true);
  engine::Ref<engine::Transform> item(mc_Part ? mc_Part->transform() : nullptr);
  if (auto* r = mc_Part ? mc_Part->GetComponent<engine::SpriteRenderer>() : nullptr) r->sorting_order = 20;
  engine::Vector3 goal = msr_NimsaGoodsPos ? msr_NimsaGoodsPos->transform()->position() : dest;
  bool thrown = false;
  // The item eases in: each frame covers twice the frame time as a share of the remaining way, 4
  // percent at 0.02 s. Such steps keep shrinking and would hardly reach the goal, so within 0.2
  // counts as arrived. Depth is left alone.
  while (auto* t = item.get()) {
    engine::Vector3 p = t->position();
    engine::Vector3 d{goal.x - p.x, goal.y - p.y, 0};
    float dist = d.magnitude();
    if (dist <= 0.2f) break;
    if (dist < 4 && !thrown) {
      thrown = true;
      f_NimsaPitch();
      auto* skeleton =
          ma_Nimsa ? ma_Nimsa->scene_object()->GetComponentInChildren<engine::SkeletonAnimation>() : nullptr;
      // The item is hidden 0.2 s after the skeleton's "+" event: an event at 0.5 s gives 0.7 s,
      // and a missing event gives 0.2 s. The delayed call holds a Ref, so an item destroyed
      // meanwhile is skipped.
      float at = AnimationEventTime(skeleton, "catch_throw", "+") + 0.2f;
      engine::Ref<engine::SceneObject> obj(t->scene_object());
      engine::Tweens::DelayedCall(at, [obj] {
        if (auto* o = obj.get()) o->SetActive(false);
      });
      co_yield shop::Play("02");
      // The pointer t was fetched before the wait for the sound, so the loop starts over and
      // fetches it again before using it.
      continue;
    }
    // The cap at 1 keeps a frame longer than half a second from carrying the item past the goal.
    t->set_position(p + d * std::min(1.0f, engine::Time::delta_time() * 2));
    co_yield nullptr;
  }
  co_yield engine::WaitSeconds{0.7f};
  co_yield Swap(ms_Warehouse, ms_Store);
  if (auto* dark = mc_Dark.get()) dark->f_SetBoxCollOn(false);
  co_yield engine::WaitSeconds{1};
  SetBool(ma_Goods.get(), "PutGoods", true);
  co_yield shop::Play("03");
  SetBool(ma_CurentAnimator.get(), "speak", true);
  if (m_CurentChar >= 0 && m_CurentChar < 3) co_yield shop::Play(GoodsSounds::OtherAll()[m_CurentChar][1]);
  if (ma_CurentAnimator) engine::Log::Info(ma_CurentAnimator->scene_object()->name());
  SetBool(ma_CurentAnimator.get(), "speak", false);

  // The coin.
  auto* tray = coinsParent.get();
  // Without coins there is nothing to pay with, so this routine runs the after-sale talk itself
  // and does not rely on FinishCoinPhase.
  if (!tray || tray->Coins().empty()) {
    engine::Log::Warning("Shop counter: no coin tray; the sale goes on unpaid");
    co_yield c_AfterKassaEnd();
    co_return;
  }
  auto& coins = tray->Coins();
  engine::Ref<Coin> coin = coins[engine::Random::Range(0, static_cast<int>(coins.size()))];
  if (auto* cloud = lumoxsCloud.get()) cloud->SetSprite(coin ? coin->Sprite() : nullptr);
  if (coin) engine::Log::Info("Shop counter: to be paid with " + coin->scene_object()->name());
  co_yield tray->SayPayPlease(lumox, coin);
  if (auto* cloud = lumoxsCloud.get()) cloud->Appear();
  co_yield tray->MoveToFinalPositionAndEnable();
  // Read after the tray has moved, so that the hint's path ends at the tray's final place. Without
  // a coin the path starts and ends at the same point. This routine finishes here; FinishCoinPhase
  // carries the visit on.
  engine::Vector3 to = tray->FinalPositionSprite() ? tray->FinalPositionSprite()->transform()->position()
                                                   : tray->transform()->position();
  StartFinger({coin ? coin->transform()->position() : to, to});
}

void C_Loc2::f_NimsaPitch() {
  if (auto* a = ma_Nimsa.get(); a && a->HasParameter("brosok")) a->SetBool("brosok", true);
}

bool C_Loc2::f_Distance(engine::Vector3 a, engine::Vector3 b, float distance) { return (a - b).magnitude() < distance; }

// --- the coin hint

void C_Loc2::StartFinger(std::vector<engine::Vector3> points) {
  // The old hint is stopped while its object still exists and then dropped; with no points none
  // replaces it.
  StopFinger();
  finger.reset();
  if (points.empty()) return;
  // The tap takes its point first, because the next statement moves the vector away.
  auto tap = std::make_shared<Tap>(points.front());
  auto drag =
      std::make_shared<Drag>(std::move(points), fingerDuration, engine::PathType::Linear, engine::PathMode::Full3D);
  finger = std::make_unique<Vexo_Tutorials::FingerTutorial>(
      std::vector<Vexo_Tutorials::FingerTutorial::PrimitivePtr>{std::move(tap), std::move(drag)});
  if (Vexo_Tutorials::Finger* f = finger->GetFinger()) f->SetLook(fingerScale, fingerSpeed);
  finger_loop_ = StartRoutine(FingerLoop(fingerDelay));
}

engine::Routine C_Loc2::FingerLoop(float delay) {
  co_yield engine::WaitSeconds{delay};
  for (;;) {
    co_yield engine::WaitWhile{[this] { return CoinHintShown(); }};
    co_yield engine::WaitSeconds{0.5f};
    if (!finger) co_return;
    // One pass per play: the count left by the last pass would otherwise run
    // down into "for ever" on the third play.
    finger->SetLoops(1).Play();
    // A finger given back at the end of a pass may come back another one.
    if (Vexo_Tutorials::Finger* f = finger->GetFinger()) f->transform()->set_local_scale(fingerScale);
  }
}

void C_Loc2::StopFinger() {
  // Keeps the finger object, which lets ResumeFinger start the loop again; callers that are done
  // with it reset it themselves.
  StopRoutine(finger_loop_);
  finger_loop_ = {};
  if (finger) finger->Stop();
}

void C_Loc2::ResumeFinger() {
  // Stopping first keeps a second loop from running beside the old one. After FinishCoinPhase has
  // dropped the finger, no loop is started.
  StopFinger();
  if (finger) finger_loop_ = StartRoutine(FingerLoop(fingerDelay));
}

void C_Loc2::FinishCoinPhase(engine::SpriteRenderer* paid) {
  m_FinishingCoinPhase = true;
  StopFinger();
  finger.reset();
  // Ends whatever still runs before AfterCoin starts; in the other order AfterCoin would be
  // stopped along with the rest.
  StopAllRoutines();
  StartRoutine(AfterCoin(engine::Ref<engine::SpriteRenderer>(paid)));
}

engine::Routine C_Loc2::AfterCoin(engine::Ref<engine::SpriteRenderer> paid) {
  if (auto* cloud = lumoxsCloud.get()) cloud->Disappear();
  f_SetGoodsInChar();
  if (auto* tray = coinsParent.get()) co_yield tray->Hide(paid);
  co_yield c_AfterKassaEnd();
}

// --- after the sale

engine::Routine C_Loc2::c_AfterKassaEnd() {
  co_yield CustomerSays(2);
  // The ordinary shop ends after two lines. The rest is for the action shop, where served counts
  // the earlier customers, so 0 means the first one is at the counter.
  if (!ActionShop()) {
    co_yield TovkaSays("zv-50");
    EndOfCustomer();
    co_return;
  }
  int served = Served();
  // Paints one cat more than Start did: with one served, Start painted cat 0 and this adds cat 1.
  f_PaintCatInTable(served);
  co_yield CustomerSays(3);
  SetBool(ma_CurentAnimator.get(), "showInTable", true);
  co_yield engine::WaitSeconds{2};
  SetBool(ma_CurentAnimator.get(), "showInTable", false);
  if (served == 2) SetBool(redCatAnimation.get(), "scale", true);
  if (served > 2) co_return;
  co_yield TovkaSays("zv-53");
  co_yield engine::WaitSeconds{0.9f};
  SetEyes(true);
  SetBool(ma_Tovka.get(), "think", true);
  co_yield shop::Play("zv-54");
  // The first two customers walk off and the scene loads again; the third stays on for the candy.
  if (served < 2) {
    co_yield engine::WaitSeconds{0.5f};
    SetBool(ma_Tovka.get(), "think", false);
    SetBool(ma_Tovka.get(), "Talk", true);
    co_yield shop::Play(served == 0 ? "zv-55" : "zv-56");
    co_yield shop::Play("zv-58");
    SetBool(ma_Tovka.get(), "Talk", false);
    SetEyes(false);
    SetBool(ma_CurentAnimator.get(), "moveSholders", true);
    // The bool is held for a frame and a tenth of a second and then dropped, so it works as a
    // short trigger.
    co_yield nullptr;
    co_yield engine::WaitSeconds{0.1f};
    SetBool(ma_CurentAnimator.get(), "moveSholders", false);
    co_yield TovkaSays("zv-50");
    if (charPos) charPos->set_rotation(engine::Quaternion::identity());
    if (ms_DestCharPosBack) {
      engine::Vector3 back = ms_DestCharPosBack->transform()->position();
      // Set here and not by WalkTo, so it stays on after arrival while the next lines are spoken.
      SetBool(ma_CurentAnimator.get(), "comein", true);
      co_yield WalkTo(charPos, ma_CurentAnimator, nullptr, back.x, back.y, true);
    }
    co_yield TovkaSays("zv-60");
    co_yield shop::Say(ma_Tovka, "zv-61", "laugh", Vexo::StreamGroup::FX, 0);
    co_yield Hold("TakeCandie", 4.2f);
    EndOfCustomer();
    co_return;
  }
  SetBool(ma_Tovka.get(), "think", false);
  SetBool(ma_Tovka.get(), "Talk", true);
  co_yield shop::Play("zv-57");
  SetEyes(false);
  co_yield shop::Play("zv-59");
  SetBool(ma_Tovka.get(), "Talk", false);
  co_yield engine::WaitSeconds{0.8f};
  if (ms_DestCharPos2) {
    engine::Vector3 candy = ms_DestCharPos2->transform()->position();
    co_yield WalkTo(charPos, ma_CurentAnimator, "comein", candy.x, candy.y, true);
  }
  SetBool(ma_CurentAnimator.get(), "takeCandie", true);
  co_yield engine::WaitSeconds{1};
  // The animator may reach the clip late: wait for it, but not for ever.
  engine::Ref<engine::Animator> anim = ma_CurentAnimator;
  auto in_take = [anim] {
    auto* clip = anim ? anim->GetCurrentClip(0) : nullptr;
    return clip && clip->name() == "take_item";
  };
  for (float t = 0; t < kTakeItemWait && !in_take(); t += engine::Time::delta_time()) co_yield nullptr;
  // Asked again because the loop also ends on the time limit. Once in the clip, its whole length
  // is waited out before the bool drops.
  if (in_take())
    co_yield engine::WaitSeconds{CurrentClipLength(anim.get())};
  else
    engine::Log::Warning("Shop counter: the customer never took the candy; going on");
  SetBool(ma_CurentAnimator.get(), "takeCandie", false);
  co_yield CustomerSays(2);
  co_yield TovkaSays("zv-50");
  EndOfCustomer();
}

void C_Loc2::SetEyes(bool on) {
  SceletonUtilityEyeConstraintExt* c = skeletonEyes.get();
  // Override lets the constraint steer the eye bones, and Follow gives them back to the skeleton's
  // animation. When switching off, the eye positions are reloaded while the constraint is still
  // enabled.
  if (on) {
    for (auto& e : eyes)
      if (e) e->mode = engine::UtilityBone::Override;
    if (c) c->set_enabled(true);
    return;
  }
  if (c) {
    c->ReloadtEyesPosition();
    c->set_enabled(false);
  }
  for (auto& e : eyes)
    if (e) e->mode = engine::UtilityBone::Follow;
}

void C_Loc2::EndOfCustomer() {
  // Cleared before the reload, or Start would take the after-sale branch for the next customer.
  if (auto* gc = Gc()) gc->sceneKassaDone = false;
  f_Restart();
}

void C_Loc2::f_Restart() {
  m_FinishingCoinPhase = false;
  auto* gc = Gc();
  if (!gc) return;
  int n = gc->countPersonInShop;
  // The last customer's number, counted from 0: three customers in the action shop, two otherwise.
  // With n = 1 in the action shop the log says 2 of 3, the count becomes 2 and the scene loads
  // again; with n = 2 the next level follows.
  int last = gc->StartPlayActionShop ? 2 : 1;
  if (n >= 0 && n <= last)
    engine::Log::Info("Shop counter: customer " + std::to_string(n + 1) + " of " + std::to_string(last + 1) +
                      " served");
  if (n < last) {
    gc->countPersonInShop = n + 1;
    Vexo::SceneLoader::SwitchToScene(Vexo::Scenes::Loc2, -1);
  } else if (n == last) {
    LoadNextLevel();
  }
}

void C_Loc2::LoadNextLevel() {
  auto* gc = Gc();
  if (!gc) return;
  gc->countPersonInShop = 0;
  // The slot is chosen before the next line sets StartPlayActionShop; the other way round, the
  // action shop's slot would be picked every time. The count is back at 0 so that the next shop
  // starts with its first customer.
  SetNextLevel(gc->StartPlayActionShop ? nextLevelAfterActionShop : nextLevelAfterShop);
  gc->StartPlayActionShop = true;
  GameProgress::IncreaseGameCounter();
  if (auto* bus = EvenetManager::Instance()) bus->PostNotification(PersonEventType::GO_TO_CLOCK, this);
}

void C_Loc2::SetNextLevel(int slot) {
  if (auto* gc = Gc()) gc->nextLevel = static_cast<C_Enums::LevelsNums>(slot);
}

void C_Loc2::MemberCurrentLevel() {
  if (auto* gc = Gc()) gc->indexLastGame = gc->StartPlayActionShop ? 3 : 1;
}

// --- articles

void C_Loc2::f_LoadArtNum() {
  // ml_A becomes the language's list of goods numbers that take the first article clip. Other
  // languages keep what it already holds.
  switch (PlayerLanguage::current) {
    case Languages::Language::French:
      ml_A = ml_SpaFra;
      break;
    case Languages::Language::Portuguese:
      ml_A = ml_SpaPort;
      break;
    case Languages::Language::Spanish:
      ml_A = ml_SpaArt;
      break;
    default:
      break;
  }
}

void C_Loc2::f_tovkaNimsaArtLoad() {
  std::string lang = Languages::NameOf(Vexo::LocalizationManager::GetLanguage());
  auto tovka = engine::Resources::LoadAll<engine::AudioClip>(lang + "/art/tovka");
  auto nimsa = engine::Resources::LoadAll<engine::AudioClip>(lang + "/art/nimsa");
  engine::Log::Info("art " + std::to_string(tovka.size()) + " " + std::to_string(nimsa.size()));
  // The two folders hold equally many clips; a short second one is not read past its end.
  for (size_t i = 0; i < tovka.size() && i < nimsa.size(); ++i) {
    ml_TovkaArt.emplace_back(tovka[i]);
    ml_NimsaArt.emplace_back(nimsa[i]);
  }
}

// The result is a clip index, not a yes or no: goods listed in ml_A give 0, all others 1.
int C_Loc2::f_IsArticle() const { return std::find(ml_A.begin(), ml_A.end(), m_CurentGoods) != ml_A.end() ? 0 : 1; }

namespace {
void SayArticle(const std::vector<engine::Ref<engine::AudioClip>>& clips, int index) {
  auto lang = Vexo::LocalizationManager::GetLanguage();
  // No article is spoken in Russian, and English uses clip 0 for all goods. Elsewhere the index
  // from f_IsArticle decides, and one past the clips is ignored.
  if (lang == Languages::Language::Russian) return;
  if (lang == Languages::Language::English) index = 0;
  auto* voice = C_Audio::Instance();
  if (voice && index >= 0 && index < static_cast<int>(clips.size())) voice->f_PlayComposit(clips[index].get());
}
}  // namespace

void C_Loc2::f_TovkaArtSay() { SayArticle(ml_TovkaArt, f_IsArticle()); }
void C_Loc2::f_NimsaArtSay() { SayArticle(ml_NimsaArt, f_IsArticle()); }

// --- animation-event components

namespace {
engine::AnimationClip* ClipOf(engine::Animator* a, const std::string& name, bool last) {
  auto* c = a ? a->runtime_controller() : nullptr;
  if (!c) return nullptr;
  engine::AnimationClip* found = nullptr;
  for (auto* clip : c->clips())
    if (clip && clip->name() == name) {
      found = clip;
      if (!last) break;
    }
  return found;
}
void RemoveClipEvents(engine::Animator* a, const std::string& name) {
  if (auto* clip = ClipOf(a, name, false)) {
    engine::Log::Info(name + " events " + std::to_string(clip->events().size()));
    clip->ClearEvents();
  }
}
void AddClipEvent(engine::Animator* a, const std::string& name, float time, const std::string& fn) {
  if (auto* clip = ClipOf(a, name, true)) clip->AddEvent({time, fn, {}});
}
}  // namespace

void C_Tovka::Awake() { anim = engine::Ref<engine::Animator>(GetComponent<engine::Animator>()); }
void C_Tovka::Start() {
  if (auto* gc = Gc()) gc->LumoxEventsSetted = true;
  // Cleared first, so the clip does not gather a second f_SetTable event if Start runs again on
  // the same clip. At 1.96 s into the clip the table is shown.
  RemoveEvents("take_table");
  SetMethodsToEvent("take_table", 1.96f, "f_SetTable");
  RemoveEvents("take_plat");
  SetMethodsToEvent("take_plat", 2.28f, "f_SetPlat");
}
void C_Tovka::RemoveEvents(const std::string& clip_name) { RemoveClipEvents(anim.get(), clip_name); }
void C_Tovka::SetMethodsToEvent(const std::string& clip_name, float time, const std::string& function) {
  AddClipEvent(anim.get(), clip_name, time, function);
}
void C_Tovka::f_SetTable() {
  if (auto* m = mc_Loc2.get(); m && m->table) m->table->SetActive(true);
}
void C_Tovka::f_SetPlat() {
  if (auto* m = mc_Loc2.get(); m && m->plat) m->plat->SetActive(true);
}
void C_Tovka::f_SetBool() {
  // Releases the wait in c_Move even if the voice is still playing.
  if (auto* m = mc_Loc2.get()) m->m_Switch = true;
}

void C_Nimsa::Awake() { anim = engine::Ref<engine::Animator>(GetComponent<engine::Animator>()); }
void C_Nimsa::Start() {
  if (auto* gc = Gc()) gc->NimsaEventsSetted = true;
  // The clearing comes once, ahead of the three additions; repeated between them it would wipe the
  // events just added. In clip time, the goods are shown at 0.36 s, passed to the second renderer
  // at 1.52 s, and both renderers are hidden at 2.0 s.
  RemoveEvents("catch_throw");
  SetMethodsToEvent("catch_throw", 0.36f, "f_StopAnim");
  SetMethodsToEvent("catch_throw", 1.52f, "f_showGoods2");
  SetMethodsToEvent("catch_throw", 2.0f, "f_hideGoods");
}
void C_Nimsa::RemoveEvents(const std::string& clip_name) { RemoveClipEvents(anim.get(), clip_name); }
void C_Nimsa::SetMethodsToEvent(const std::string& clip_name, float time, const std::string& function) {
  AddClipEvent(anim.get(), clip_name, time, function);
}
void C_Nimsa::f_StopAnim() {
  SetBool(anim.get(), "brosok", false);
  if (auto* r = msr_Goods.get()) r->set_enabled(true);
}
void C_Nimsa::f_showGoods() {
  if (auto* r = msr_Goods.get()) r->set_enabled(true);
}
void C_Nimsa::f_showGoods2() {
  if (auto* r = msr_Goods.get()) r->set_enabled(false);
  if (auto* r = msr_Goods2.get()) r->set_enabled(true);
}
void C_Nimsa::f_hideGoods() {
  if (auto* r = msr_Goods.get()) r->set_enabled(false);
  if (auto* r = msr_Goods2.get()) r->set_enabled(false);
}
void C_Nimsa::f_StopPechal() { SetBool(anim.get(), "pechal", false); }

// Start asks Invoke for "f_StartGame" by text, so that string has to stay the same in both places.
VEXO_REGISTER(C_Loc2, engine::Behaviour) {
  b.Field("nextLevelAfterShop", &C_Loc2::nextLevelAfterShop)
      .Field("nextLevelAfterActionShop", &C_Loc2::nextLevelAfterActionShop)
      .Field("ml_TovkaLoc3", &C_Loc2::ml_TovkaLoc3)
      .Field("ml_NimsaLoc4", &C_Loc2::ml_NimsaLoc4)
      .Field("ml_CharList", &C_Loc2::ml_CharList)
      .Field("ml_AnimatorChar_Lumox", &C_Loc2::ml_AnimatorChar_Lumox)
      .Field("ml_Char_Lumox", &C_Loc2::ml_Char_Lumox)
      .Field("ml_AnimatorTovkaLoc3", &C_Loc2::ml_AnimatorTovkaLoc3)
      .Field("ml_Nimsa", &C_Loc2::ml_Nimsa)
      .Field("girafeMama", &C_Loc2::girafeMama)
      .Field("girafeAnimation", &C_Loc2::girafeAnimation)
      .Field("tovkaAnimationLoc2", &C_Loc2::tovkaAnimationLoc2)
      .Field("plat", &C_Loc2::plat)
      .Field("table", &C_Loc2::table)
      .Field("mc_Dark", &C_Loc2::mc_Dark)
      .Field("skeletonEyes", &C_Loc2::skeletonEyes)
      .Field("eyes", &C_Loc2::eyes)
      .Field("mc_Goods", &C_Loc2::mc_Goods)
      .Field("ms_Store", &C_Loc2::ms_Store)
      .Field("ms_Warehouse", &C_Loc2::ms_Warehouse)
      .Field("ms_Introduction", &C_Loc2::ms_Introduction)
      .Field("ma_Goods", &C_Loc2::ma_Goods)
      .Field("ms_DestCharPos", &C_Loc2::ms_DestCharPos)
      .Field("ms_DestCharPos2", &C_Loc2::ms_DestCharPos2)
      .Field("ms_DestCharPosBack", &C_Loc2::ms_DestCharPosBack)
      .Field("ms_Goods", &C_Loc2::ms_Goods)
      .Field("tableActionCats", &C_Loc2::tableActionCats)
      .Field("tableActionNotPaintedCats", &C_Loc2::tableActionNotPaintedCats)
      .Field("redCatAnimation", &C_Loc2::redCatAnimation)
      .Field("ml_GoodsSprite", &C_Loc2::ml_GoodsSprite)
      .Field("ml_SpaArt", &C_Loc2::ml_SpaArt)
      .Field("ml_SpaFra", &C_Loc2::ml_SpaFra)
      .Field("ml_SpaPort", &C_Loc2::ml_SpaPort)
      .Field("ml_A", &C_Loc2::ml_A)
      .Field("platLoc3", &C_Loc2::platLoc3)
      .Field("tableLoc3", &C_Loc2::tableLoc3)
      .Field("ms_NimsaDestPos", &C_Loc2::ms_NimsaDestPos)
      .Field("msr_NimsaRenderer", &C_Loc2::msr_NimsaRenderer)
      .Field("msr_NimsaGoodsPos", &C_Loc2::msr_NimsaGoodsPos)
      .Field("coinsParent", &C_Loc2::coinsParent)
      .Field("lumoxsCloud", &C_Loc2::lumoxsCloud)
      .Field("lumox", &C_Loc2::lumox)
      .Field("pumaCloud", &C_Loc2::pumaCloud)
      .Field("orderCloud", &C_Loc2::orderCloud)
      .Field("fingerScale", &C_Loc2::fingerScale)
      .Field("fingerDuration", &C_Loc2::fingerDuration)
      .Field("fingerSpeed", &C_Loc2::fingerSpeed)
      .Field("fingerDelay", &C_Loc2::fingerDelay)
      .Method("f_StartGame", &C_Loc2::f_StartGame)
      .Method("f_PutGoods", &C_Loc2::f_PutGoods)
      .Method("f_SetBool", &C_Loc2::f_SetBool)
      .Method("f_NimsaPitch", &C_Loc2::f_NimsaPitch)
      .Method("f_TovkaArtSay", &C_Loc2::f_TovkaArtSay)
      .Method("f_NimsaArtSay", &C_Loc2::f_NimsaArtSay)
      .Method("MemberCurrentLevel", &C_Loc2::MemberCurrentLevel)
      .Method("LoadNextLevel", &C_Loc2::LoadNextLevel);
}
// The function names given to SetMethodsToEvent must appear here with the same spelling, since a
// clip event holds just the text.
VEXO_REGISTER(C_Tovka, engine::Behaviour) {
  b.Field("mc_Loc2", &C_Tovka::mc_Loc2)
      .Method("f_SetTable", &C_Tovka::f_SetTable)
      .Method("f_SetPlat", &C_Tovka::f_SetPlat)
      .Method("f_SetBool", &C_Tovka::f_SetBool)
      .Method("f_HeadMoveEnd", &C_Tovka::f_HeadMoveEnd);
}
VEXO_REGISTER(C_Nimsa, engine::Behaviour) {
  b.Field("mc_Loc2", &C_Nimsa::mc_Loc2)
      .Field("msr_Goods", &C_Nimsa::msr_Goods)
      .Field("msr_Goods2", &C_Nimsa::msr_Goods2)
      .Method("f_StopAnim", &C_Nimsa::f_StopAnim)
      .Method("f_showGoods", &C_Nimsa::f_showGoods)
      .Method("f_showGoods2", &C_Nimsa::f_showGoods2)
      .Method("f_hideGoods", &C_Nimsa::f_hideGoods)
      .Method("f_StopPechal", &C_Nimsa::f_StopPechal);
}
