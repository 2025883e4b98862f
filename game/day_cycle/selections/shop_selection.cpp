/*
 * Runs the shop-selection screen as one routine: a greeting clip comes first, then each cloud is
 * checked and made to appear, and last the finger hint starts on the current day's cloud. The
 * element behind a cloud decides both whether it is open and what a tap does, which is to post an
 * event or to switch to a named scene. A tap on an open cloud stops the hint before it loads
 * anything.
 */
#include "game/day_cycle/selections/shop_selection.h"

#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "framework/audio/audio_controller.h"
#include "game/day_cycle/common/my_clock_master.h"
#include "game/foundation/controller/game_controller.h"
#include "game/foundation/events/event_manager.h"
#include "game/foundation/finger_tutorial/finger_manager.h"
#include "game/foundation/finger_tutorial/tap_gestures.h"
#include "game/foundation/finger_tutorial/tap_hint.h"
#include "game/foundation/scenes/scene_loader.h"

using Vexo::AudioController;
using Vexo::StreamGroup;

VEXO_REGISTER(SceneSelectionElement, CustomEditorAsset) { b.Field("sprite", &SceneSelectionElement::sprite); }
VEXO_REGISTER(ShopSelectionElement, SceneSelectionElement) {
  b.Field("notification", &ShopSelectionElement::notification).Field("minDay", &ShopSelectionElement::minDay);
}
VEXO_REGISTER(ActualShopSelectionElement, ShopSelectionElement) {
  b.Field("isStock", &ActualShopSelectionElement::isStock);
}
VEXO_REGISTER(SceneNameSelectionElement, SceneSelectionElement) {
  b.Field("sceneName", &SceneNameSelectionElement::sceneName);
}
VEXO_REGISTER(ShopSelectionCloud, ThoughtCloud) {
  b.Field("interactable", &ShopSelectionCloud::interactable).Field("element", &ShopSelectionCloud::element);
}
VEXO_REGISTER(ShopSelectionMaster, CustomEditorComponent) {
  b.Field("clouds", &ShopSelectionMaster::clouds)
      .Field("fingerScale", &ShopSelectionMaster::fingerScale)
      .Field("fingerSpeed", &ShopSelectionMaster::fingerSpeed)
      .Field("fingerDelay", &ShopSelectionMaster::fingerDelay)
      .Field("teacher", &ShopSelectionMaster::teacher);
}

std::string ShopSelectionElement::GetName() { return engine::EnumName(notification); }

void ShopSelectionElement::LoadScene() {
  EvenetManager* bus = EvenetManager::Instance();
  if (!bus) {
    engine::Log::Warning("ShopSelectionElement: no event bus for " + GetName());
    return;
  }
  bus->PostNotification(notification, bus);
}

bool ShopSelectionElement::Unlocked() { return MyClockMaster::GetDayCounter() >= minDay; }

// The flag is stored before the base call posts the event, so a handler that reads it finds this
// button's value.
void ActualShopSelectionElement::LoadScene() {
  if (auto* gc = C_GameController::Instance()) gc->StartPlayActionShop = isStock;
  ShopSelectionElement::LoadScene();
}

void SceneNameSelectionElement::LoadScene() { Vexo::SceneLoader::SwitchToScene(Vexo::ParseScene(sceneName)); }

void ShopSelectionCloud::OnPointerDown() {
  if (!interactable) return;
  if (auto* m = ShopSelectionMaster::Instance()) m->StopFinger();
  if (auto* e = element.get()) e->LoadScene();
}

void ShopSelectionMaster::Start() { StartRoutine(StartScreen()); }

engine::Routine ShopSelectionMaster::StartScreen() {
  int r = engine::Random::Range(29, 32);
  co_yield static_cast<std::shared_ptr<engine::StepEnumerator>>(
      AudioController::PlaySound("m-" + std::to_string(r), StreamGroup::FX, 1, false));
  for (auto& ref : clouds) {
    ShopSelectionCloud* c = ref.get();
    if (!c) continue;
    SceneSelectionElement* e = c->Element();
    // A cloud with no element is treated like a locked one.
    if (!e || !e->Unlocked()) {
      c->interactable = false;
      if (auto* pic = c->ThoughtRenderer()) pic->color = kGrey;
    }
    c->Appear();
  }
  // Days count from 1 and clouds from 0: on day 3 of five clouds the finger goes to clouds[2],
  // while on day 6 the size test fails and no hint starts.
  int d = MyClockMaster::GetDayCounter();
  if (d >= 1 && static_cast<int>(clouds.size()) >= d)
    if (ShopSelectionCloud* c = clouds[d - 1].get()) StartFinger(c->transform()->position());
}

void ShopSelectionMaster::StartFinger(engine::Vector3 position) {
  StopFinger();
  fingerCoroutine_ = StartRoutine(FingerHint(position));
}

// Covers both stages of the hint, the routine still waiting out its delay and the finger already
// tapping. StartFinger calls it first, so two hints never run together.
void ShopSelectionMaster::StopFinger() {
  if (fingerCoroutine_) StopRoutine(fingerCoroutine_);
  fingerCoroutine_ = {};
  if (finger_) finger_->Stop();
}

engine::Routine ShopSelectionMaster::FingerHint(engine::Vector3 position) {
  finger_ = MakeTapHint(position, fingerSpeed, fingerScale);
  // StopFinger during this wait ends the routine, so Play is not reached.
  co_yield engine::WaitSeconds{fingerDelay};
  finger_->Play();
}
