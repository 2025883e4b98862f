/*
 * Plays the menu click with a vibration, and turns the game's sound off or on through two mirrored
 * actions. Going by the code, SoundOnClick::Action silences and SoundOffClick::Action restores.
 * Both take the same path: the audio groups, the in-game panel, the game controller, then an
 * event.
 */
#include "game/day_cycle/common/sound_buttons.h"

#include "engine/core/registry.h"
#include "framework/audio/audio_controller.h"
#include "framework/audio/vibration.h"
#include "game/foundation/controller/game_controller.h"
#include "game/foundation/controls/scene_links.h"
#include "game/foundation/events/event_manager.h"

using Vexo::AudioController;
using Vexo::StreamGroup;

VEXO_REGISTER(MainMenuButtonSound, engine::Behaviour) {
  b.Field("vibrationTime", &MainMenuButtonSound::vibrationTime)
      .Field("playOnClick", &MainMenuButtonSound::playOnClick)
      .Method("Play", &MainMenuButtonSound::Play);
}
VEXO_REGISTER(SoundOnClick, C_MyPersonListener) { b.Method("Action", &SoundOnClick::Action); }
VEXO_REGISTER(SoundOffClick, C_MyPersonListener) { b.Method("Action", &SoundOffClick::Action); }

void MainMenuButtonSound::Play() {
  AudioController::PlaySound("Button - Click", StreamGroup::FX, 1, false);
  Vexo::Vibration::Vibrate(vibrationTime);
}

void MainMenuButtonSound::OnPointerClick(engine::PointerEventData&) {
  if (playOnClick) Play();
}

void MainMenuButtonSound::OnPointerDown() {
  if (playOnClick) Play();
}

namespace {
// A group that does not exist is passed over, and the others are still switched.
void MuteGame(bool mute) {
  for (StreamGroup g : {StreamGroup::MUSIC, StreamGroup::FX, StreamGroup::VOICE})
    if (auto* group = AudioController::GetGroup(g)) group->Mute(mute, false);
}

void Post(PersonEventType e, engine::Component* sender) {
  if (auto* bus = EvenetManager::Instance()) bus->PostNotification(e, sender);
}
}  // namespace

// The event goes out last, so listeners find the groups, the panel and the controller already
// switched. A scene lacking the panel or the controller still gets the rest.
void SoundOnClick::Action() {
  MuteGame(true);
  if (auto* p = PanelGameController::Instance()) p->SoundOn(false);
  if (auto* gc = C_GameController::Instance()) gc->VolumeDownAllGameSounds();
  Post(PersonEventType::SOUNDS_OFF, this);
}

void SoundOffClick::Action() {
  MuteGame(false);
  if (auto* p = PanelGameController::Instance()) p->SoundOn(true);
  if (auto* gc = C_GameController::Instance()) gc->VolumeUpAllGameSounds();
  Post(PersonEventType::SOUNDS_ON, this);
}
