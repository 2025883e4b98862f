/*
 * Turns a hand to the button picked by the saved activity counter, enables that button when the
 * hand arrives, and later presses it by code. Start places the hand on the button before the
 * target and calls Clock; the end of the turn starts AutoPress, which reads the counter afresh.
 * Counter values become row positions through ButtonIndex, whose -1 for an empty row makes the
 * callers give up.
 */
#include "game/day_cycle/common/my_clock_master.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "game/day_cycle/common/hub_voice.h"
#include "game/foundation/controller/game_controller.h"
#include "game/foundation/events/event_manager.h"

VEXO_REGISTER(MyClockMaster, CustomEditorComponent) {
  b.Field("buttons", &MyClockMaster::buttons)
      .Field("buttonSounds", &MyClockMaster::buttonSounds)
      .Field("dayText", &MyClockMaster::dayText)
      .Field("arrow", &MyClockMaster::arrow)
      .Field("autoLoad", &MyClockMaster::autoLoad)
      .Field("arrowRotationTime", &MyClockMaster::arrowRotationTime)
      .Field("autoLoadDelay", &MyClockMaster::autoLoadDelay)
      .Method("Button_Reload", &MyClockMaster::Button_Reload)
      .Method("Button_UnlockEverything", &MyClockMaster::Button_UnlockEverything)
      .Method("StartAutoLoad", &MyClockMaster::StartAutoLoad)
      .Method("StopAutoLoad", &MyClockMaster::StopAutoLoad)
      .Method("Clock", &MyClockMaster::Clock);
}

int MyClockMaster::GetCounter() { return GameProgress::GetCounter(); }
void MyClockMaster::IncreaseGameCounter() { GameProgress::IncreaseGameCounter(); }
int MyClockMaster::GetDayCounter() { return GameProgress::GetDayCounter(); }
void MyClockMaster::IncreaseDayCounter() { GameProgress::IncreaseDayCounter(); }

// The second remainder brings negative values back into range: with 5 buttons, 7 gives 2 and -1
// gives (-1 + 5) % 5 = 4.
int MyClockMaster::ButtonIndex(int value) const {
  int n = static_cast<int>(buttons.size());
  if (n == 0) return -1;
  // The counter keeps rising past the row (the profession selection reads its
  // parity), so the row goes round instead of staying on its last button.
  return ((value % n) + n) % n;
}

void MyClockMaster::Start() {
  if (auto* t = dayText.get()) t->text = std::to_string(GetDayCounter());
  if (auto* gc = C_GameController::Instance()) {
    gc->SetFonMelody(HubVoice::Clip(HubVoice::kMelody));
    if (gc->soundsOn)
      gc->VolumeUpAllGameSounds();
    else
      gc->VolumeDownAllGameSounds();
  }
  // The hand starts one button behind its target so that there is a turn to see. With 5 buttons,
  // counter 3 starts it at 2, and counter 0 is taken as 5, so it starts at the last one, 4.
  int a = engine::Prefs::GetInt(COUNTER_NAME, 0);
  int b = a != 0 ? a : static_cast<int>(buttons.size());
  if (auto* hand = arrow.get()) hand->set_local_euler_angles(CalcArrowEuler(b - 1));
  Clock(a);
}

// The factor turns radians into degrees: a button to the right of the hand gives 0, one straight
// above gives 90. A missing button or hand gives zero rotation.
engine::Vector3 MyClockMaster::CalcArrowEuler(int value) const {
  int i = ButtonIndex(value);
  if (i < 0 || !buttons[i] || !arrow) return {0, 0, 0};
  engine::Vector3 d = (buttons[i]->transform()->position() - arrow->position()).normalized();
  return {0, 0, std::atan2(d.y, d.x) * 57.29578f};
}

void MyClockMaster::Clock(int value) {
  int i = ButtonIndex(value);
  engine::RectTransform* hand = arrow.get();
  if (i < 0 || !hand) return;
  HubVoice::Loop(HubVoice::kHandTick);
  // A turn still under way is dropped first, so that two tweens never drive the same hand.
  engine::Tweens::Kill(hand);
  // The turn can end after the hub is gone, so the callback holds a Ref and checks it before
  // touching the row.
  engine::Ref<MyClockMaster> self(this);
  engine::DOLocalRotate(hand, CalcArrowEuler(i), arrowRotationTime, engine::RotateMode::Fast).OnComplete([self, i] {
    MyClockMaster* me = self.get();
    if (!me) return;
    engine::Button* button = me->buttons[i].get();
    if (button) button->interactable = true;
    if (C_ButtonClickSound* sound = me->ButtonSound(i)) sound->playOnClick = true;
    // This also ends the ticking loop started before the turn.
    HubVoice::Play(HubVoice::kHandStop);
    if (button)
      if (auto* pulse = button->GetComponent<engine::Animator>()) pulse->set_enabled(true);
    me->StartAutoLoad();
  });
}

void MyClockMaster::StartAutoLoad() { autoLoadCoroutine = StartRoutine(AutoPress()); }

void MyClockMaster::StopAutoLoad() {
  if (!autoLoad) return;
  StopRoutine(autoLoadCoroutine);
  autoLoadCoroutine = {};
}

// The button is chosen after the wait, so a counter changed in the meantime decides which one is
// pressed.
engine::Routine MyClockMaster::AutoPress() {
  co_yield engine::WaitSeconds{autoLoadDelay};
  int i = ButtonIndex(engine::Prefs::GetInt(COUNTER_NAME, 0));
  if (i < 0 || !buttons[i]) co_return;
  engine::Log::Info("Button-row hub: activity " + std::to_string(i) + " pressed by itself");
  buttons[i]->on_click.Invoke();
}

// The counter is cleared before the notification, so a listener that reads it finds 0.
void MyClockMaster::Button_Reload() {
  engine::Prefs::SetInt(COUNTER_NAME, 0);
  if (auto* bus = EvenetManager::Instance()) bus->PostNotification(PersonEventType::GO_TO_CLOCK, this);
}

// Opens the whole row whatever the counter says; the hand and a pending automatic press are left
// as they are.
void MyClockMaster::Button_UnlockEverything() {
  for (auto& b : buttons)
    if (b) b->interactable = true;
  for (auto& s : buttonSounds)
    if (s) s->playOnClick = true;
}

C_ButtonClickSound* MyClockMaster::ButtonSound(int i) const {
  return i >= 0 && i < static_cast<int>(buttonSounds.size()) ? buttonSounds[i].get() : nullptr;
}
