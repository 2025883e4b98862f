/*
 * Runs a short chain of steps, each started by the end of the one before. Start hooks up the sound
 * switch, fills missing voice lists, starts the room noise and sends the mother walking. The end
 * of her walk starts Talk, which waits out her line and then calls Cheer; two seconds later
 * FinishLevel posts GO_TO_LUNCH. Sound on and off only changes the volumes of the three sources,
 * so the noise keeps running while muted.
 */
#include "game/shop_story/lunch/before_lunch_controller.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/tween/transform_tweens.h"
#include "game/foundation/audio/c_audio.h"
#include "game/foundation/audio/shop_voice.h"
#include "game/foundation/controller/game_controller.h"
#include "game/foundation/controls/scene_links.h"

namespace {
// With no game controller, sound counts as on.
bool SoundsOn() {
  auto* gc = C_GameController::Instance();
  return !gc || gc->soundsOn;
}

// The scene's lines by voice key, when the scene gave the player none.
void FillFromKeys(C_Audio::ClipList& list, const std::vector<std::string>& keys) {
  // Lines already in the voice player win; the keys are used only for an empty list.
  if (list.empty()) list = C_Audio::ClipsOf(keys);
}

// An index past the end gives null instead of reading outside the list, so a short or unfilled
// list is allowed.
engine::AudioClip* At(const C_Audio::ClipList& list, size_t i) { return i < list.size() ? list[i].get() : nullptr; }
}  // namespace

void BeforeLunchController::Start() {
  if (auto* bus = EvenetManager::Instance()) {
    bus->AddListener(PersonEventType::SOUNDS_OFF, this);
    bus->AddListener(PersonEventType::SOUNDS_ON, this);
    // Remembers that the listener was really added, so OnDestroy removes it only in that case.
    listening_ = true;
  }
  auto* voice = C_Audio::Instance();
  if (voice) {
    FillFromKeys(voice->ml_OrveleSpeek, mamaLineKeys);
    FillFromKeys(voice->ml_YaHochy, cheerKeys);
  }
  if (auto* room = allAudio.get()) {
    room->clip = voice ? At(voice->ml_Sounds, kRoomNoise) : nullptr;
    room->loop = true;
    room->Play();
  }
  // The switch may have been turned off before this scene loaded, and no event comes for that, so
  // the starting volumes are set from the current state.
  bool on = SoundsOn();
  if (auto* p = PanelGameController::Instance()) p->SoundOn(on);
  if (on)
    PlaySounds();
  else
    StopSounds();
  MoveMama();
}

void BeforeLunchController::OnDestroy() {
  if (auto* bus = EvenetManager::Instance(); bus && listening_) bus->RemoveListener(this);
}

void BeforeLunchController::OnEvent(PersonEventType event_type, engine::Component*, engine::Object*) {
  if (event_type == PersonEventType::SOUNDS_OFF) StopSounds();
  if (event_type == PersonEventType::SOUNDS_ON) PlaySounds();
}

void BeforeLunchController::PlaySounds() {
  if (auto* s = lumoxAudio.get()) s->volume = 1;
  if (auto* s = pumaAudio.get()) s->volume = 1;
  if (auto* s = allAudio.get()) s->volume = 0.1f;
}

void BeforeLunchController::StopSounds() {
  for (auto* s : {lumoxAudio.get(), pumaAudio.get(), allAudio.get()})
    if (s) s->volume = 0;
}

void BeforeLunchController::MoveMama() {
  auto* mama = girafeMamaAnimator.get();
  // Both refs must be set in the scene: the talk, the cheers and the timed finish all hang on the
  // end of this walk.
  if (!mama || !posMamaEnd) return;
  shop::SetBool(mama, "Go", true);
  // The controller may be gone when the walk ends, so the callback holds a ref and checks it
  // before starting Talk.
  engine::Ref<BeforeLunchController> self(this);
  engine::DOMove(mama->transform(), posMamaEnd->transform()->position(), 2).OnComplete([self] {
    if (auto* s = self.get()) s->StartRoutine(s->Talk());
  });
}

engine::Routine BeforeLunchController::Talk() {
  auto* mama = girafeMamaAnimator.get();
  shop::SetBool(mama, "Go", false);
  shop::SetBool(mama, "Talk", true);
  // Checked again because the switch may have changed during the walk; a muted room must stay at
  // zero.
  if (SoundsOn())
    if (auto* s = allAudio.get()) s->volume = 0.1f;
  // Stays zero without a voice player or a clip, so a missing line does not hold up the cheers.
  float seconds = 0;
  if (auto* voice = C_Audio::Instance()) {
    voice->f_PlayComposit(At(voice->ml_OrveleSpeek, 0));
    if (auto* src = voice->ma_Audio.get(); src && src->clip) seconds = src->clip->length();
  }
  co_yield engine::WaitSeconds{seconds};
  // The mother is fetched again through her ref, since the pointer taken before the wait may no
  // longer be valid.
  shop::SetBool(girafeMamaAnimator.get(), "Talk", false);
  Cheer();
}

void BeforeLunchController::Cheer() {
  auto* voice = C_Audio::Instance();
  for (auto& ref : persAnimators) {
    auto* kid = ref.get();
    if (!kid) continue;
    engine::Transform* t = kid->transform();
    // A child turned by 180 degrees about y is set back to no rotation before the joy clip. The
    // small tolerance is there because the angle is computed from a quaternion and need not be
    // exactly 180.
    if (std::abs(t->rotation().euler_angles().y - 180) < 0.01f) t->set_rotation(engine::Quaternion::identity());
    shop::SetBool(kid, "Joy", true);
    if (auto* src = kid->GetComponent<engine::AudioSource>()) {
      src->clip = voice ? At(voice->ml_YaHochy, static_cast<size_t>(indexAudio)) : nullptr;
      src->Play();
      ++indexAudio;
    }
  }
  engine::Ref<BeforeLunchController> self(this);
  // Real time, tied to this scene: a finish never fires into the next one.
  engine::Tweens::DelayedCall(
      2,
      [self] {
        if (auto* s = self.get()) s->FinishLevel();
      },
      true)
      .SetTarget(this);
}

void BeforeLunchController::FinishLevel() {
  if (auto* bus = EvenetManager::Instance()) bus->PostNotification(PersonEventType::GO_TO_LUNCH, this);
}

void BeforeLunchController::MemberCurrentLevel() {
  if (auto* gc = C_GameController::Instance()) gc->indexLastGame = 2;
}

VEXO_REGISTER(BeforeLunchController, engine::Behaviour) {
  b.Field("persAnimators", &BeforeLunchController::persAnimators)
      .Field("girafeMamaAnimator", &BeforeLunchController::girafeMamaAnimator)
      .Field("posMamaEnd", &BeforeLunchController::posMamaEnd)
      .Field("allAudio", &BeforeLunchController::allAudio)
      .Field("lumoxAudio", &BeforeLunchController::lumoxAudio)
      .Field("pumaAudio", &BeforeLunchController::pumaAudio)
      .Field("mamaLineKeys", &BeforeLunchController::mamaLineKeys)
      .Field("cheerKeys", &BeforeLunchController::cheerKeys)
      .Method("FinishLevel", &BeforeLunchController::FinishLevel)
      .Method("MemberCurrentLevel", &BeforeLunchController::MemberCurrentLevel)
      .Method("PlaySounds", &BeforeLunchController::PlaySounds)
      .Method("StopSounds", &BeforeLunchController::StopSounds);
}
