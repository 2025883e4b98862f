/*
 * Swaps the cartoon's locations and sets the volume of the characters' own sources, both in answer
 * to bus events. Start applies the game controller's sound flag once, and SOUNDS_OFF and SOUNDS_ON
 * change it from then on. Location 2 comes through mc_Zatemnenie when one is set; location 3 comes
 * at once.
 */
#include "game/shop_story/cartoon/c_mylt_controller.h"

#include "engine/core/registry.h"
#include "game/foundation/controller/game_controller.h"
#include "game/foundation/controls/scene_links.h"
#include "game/shop_story/cartoon/c_mylt_characters.h"

using E = PersonEventType;

void C_MyltController::Start() {
  mylt::Listen(this, {E::CHANGE_LOCATION_TO_2, E::CHANGE_LOCATION_TO_3, E::SOUNDS_OFF, E::SOUNDS_ON});
  auto* gc = C_GameController::Instance();
  // Without a game controller the sound counts as on.
  const bool on = !gc || gc->soundsOn;
  if (auto* panel = PanelGameController::Instance()) panel->SoundOn(on);
  on ? PlaySounds() : StopSounds();
}

void C_MyltController::OnEvent(PersonEventType event_type, engine::Component*, engine::Object*) {
  switch (event_type) {
    case E::CHANGE_LOCATION_TO_2:
      SwitchLocation(loc1.get(), loc2.get());
      break;
    case E::CHANGE_LOCATION_TO_3:
      ChangeLocation(loc2.get(), loc3.get());
      // Characters register for events when their object first becomes active, so the cue waits
      // 0.1 seconds for those of location 3. Posted at once, it could come before they listen.
      Invoke("PostNotificationAboutChangeSceneToScene3", 0.1f);
      break;
    case E::SOUNDS_OFF:
      StopSounds();
      break;
    case E::SOUNDS_ON:
      PlaySounds();
      break;
    default:
      break;
  }
}

void C_MyltController::ChangeLocation(engine::SceneObject* from, engine::SceneObject* to) {
  if (from) from->SetActive(false);
  if (to) to->SetActive(true);
}

void C_MyltController::SwitchLocation(engine::SceneObject* from, engine::SceneObject* to) {
  // Both objects are handed over for the swap; without mc_Zatemnenie they are swapped directly.
  if (auto* dark = mc_Zatemnenie.get())
    dark->f_zatemnenie(from, to);
  else
    ChangeLocation(from, to);
}

void C_MyltController::PostNotificationAboutChangeSceneToScene3() { mylt::Post(E::START_JOY_IN_LOCATION_3, this); }

// Sources are silenced, not stopped, so a clip keeps running and is heard again from its current
// place when the volume returns.
void C_MyltController::SetVolume(float v) {
  for (auto* s : {tovkaAudioSourceLoc1.get(), miniPigAudioSourceLoc1.get(), tovkaAudioSourceLoc3.get(),
                  miniPigAudioSourceLoc3.get()})
    if (s) s->volume = v;
}

VEXO_REGISTER(C_MyltController, C_MyPersonListener) {
  b.Field("loc1", &C_MyltController::loc1)
      .Field("loc2", &C_MyltController::loc2)
      .Field("loc3", &C_MyltController::loc3)
      .Field("mc_Zatemnenie", &C_MyltController::mc_Zatemnenie)
      .Field("tovkaAudioSourceLoc1", &C_MyltController::tovkaAudioSourceLoc1)
      .Field("miniPigAudioSourceLoc1", &C_MyltController::miniPigAudioSourceLoc1)
      .Field("tovkaAudioSourceLoc3", &C_MyltController::tovkaAudioSourceLoc3)
      .Field("miniPigAudioSourceLoc3", &C_MyltController::miniPigAudioSourceLoc3)
      .Method("PlaySounds", &C_MyltController::PlaySounds)
      .Method("StopSounds", &C_MyltController::StopSounds)
      .Method("PostNotificationAboutChangeSceneToScene3", &C_MyltController::PostNotificationAboutChangeSceneToScene3);
}
