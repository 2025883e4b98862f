/*
 * Turns the BOX_FIND event into speech and animator flags: the event copies the found box's sprite
 * onto raconBox and runs Talk, which raises TakeBox once the thanks are over. The remaining steps
 * are public methods registered by name, so they can be called from outside in the order of the
 * scene. Update calls Move while stay is WALK, so StartRun, StopWalk and f_GoWithBox start or halt
 * the movement through that one field.
 */
#include "game/shop_story/porter/c_racon_porter_listener.h"

#include "engine/core/registry.h"
#include "engine/render/sprite_renderer.h"
#include "game/foundation/audio/c_audio.h"
#include "game/foundation/audio/shop_voice.h"
#include "game/foundation/controller/game_controller.h"

void C_RaconPorterListener::Start() {
  if (!anim) anim = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  if (auto* bus = EvenetManager::Instance()) bus->AddListener(PersonEventType::BOX_FIND, this);
}

void C_RaconPorterListener::Update() {
  if (stay == StaysType::WALK) Move();
}

void C_RaconPorterListener::OnEvent(PersonEventType event_type, engine::Component*, engine::Object*) {
  if (event_type != PersonEventType::BOX_FIND) return;
  if (auto* gc = C_GameController::Instance()) targetBox = gc->targetBox;
  auto* from = targetBox ? targetBox->GetComponent<engine::SpriteRenderer>() : nullptr;
  auto* to = raconBox ? raconBox->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (from && to) to->sprite = from->sprite;
  // Ends a help line that is still running; otherwise its closing StopTalk would clear Talk in the
  // middle of the thanks.
  StopRoutine(asking_);
  StartRoutine(Talk());
}

engine::Routine C_RaconPorterListener::Say(int line) {
  shop::SetBool(anim.get(), "Talk", true);
  // Stays 0 without a voice player, a matching line or a clip, so Talk is still cleared and a
  // routine waiting on Say goes on.
  float wait = 0;
  if (auto* voice = C_Audio::Instance(); voice && line < static_cast<int>(voice->ml_Murvi.size())) {
    voice->f_PlayComposit(voice->ml_Murvi[line].get());
    if (auto* s = voice->ma_Audio.get(); s && s->clip) wait = s->clip->length();
  }
  co_yield engine::WaitSeconds{wait};
  StopTalk();
}

engine::Routine C_RaconPorterListener::Talk() {
  co_yield Say(kThanksLine);
  shop::SetBool(anim.get(), "TakeBox", true);
}

void C_RaconPorterListener::StartRun() {
  stay = StaysType::WALK;
  shop::SetBool(anim.get(), "Run", true);
}

void C_RaconPorterListener::StopWalk() {
  stay = StaysType::STAY;
  shop::SetBool(anim.get(), "Run", false);
  // The help line belongs to the first stop; later stops only halt the run.
  if (asked_) return;
  asked_ = true;
  asking_ = StartRoutine(Say(kHelpLine));
}

void C_RaconPorterListener::TakeBox() { shop::SetBool(anim.get(), "TakeBox", true); }

void C_RaconPorterListener::f_GoWithBox() {
  stay = StaysType::WALK;
  transform()->set_local_rotation(engine::Quaternion::identity());
  shop::SetBool(anim.get(), "GoWithBox", true);
}

void C_RaconPorterListener::f_HideTargetBox() {
  // targetBox is filled in OnEvent, so before BOX_FIND there is no board box to hide here.
  if (targetBox) targetBox->SetActive(false);
  // The box leaves the board and shows in the raccoon's arms.
  if (raconBox) raconBox->SetActive(true);
}

void C_RaconPorterListener::f_LoadWarehouse() {
  if (auto* bus = EvenetManager::Instance()) bus->PostNotification(PersonEventType::GO_TO_WAREHOUSE, this);
}

void C_RaconPorterListener::StopTalk() { shop::SetBool(anim.get(), "Talk", false); }

VEXO_REGISTER(C_RaconPorterListener, C_MyPersonListener) {
  b.Field("stay", &C_RaconPorterListener::stay)
      .Field("raconBox", &C_RaconPorterListener::raconBox)
      .Field("anim", &C_RaconPorterListener::anim)
      .Method("StartRun", &C_RaconPorterListener::StartRun)
      .Method("StopWalk", &C_RaconPorterListener::StopWalk)
      .Method("TakeBox", &C_RaconPorterListener::TakeBox)
      .Method("f_GoWithBox", &C_RaconPorterListener::f_GoWithBox)
      .Method("f_HideTargetBox", &C_RaconPorterListener::f_HideTargetBox)
      .Method("f_LoadWarehouse", &C_RaconPorterListener::f_LoadWarehouse)
      .Method("StopTalk", &C_RaconPorterListener::StopTalk);
}
