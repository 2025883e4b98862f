#pragma once
// The button-row hub: a row of activity buttons and a hand that turns to the
// saved activity counter "MNClock"; 4 s after the turn the hub presses that
// button by itself. Its static operations hand on to the saved counters of
// GameProgress: "MNClock" (one per finished activity) and "MDay" (one per
// trip home).
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "engine/routines/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/foundation/audio/c_audio.h"
#include "game/foundation/core/singleton.h"
#include "game/foundation/progress/game_progress.h"

class MyClockMaster : public Singleton<MyClockMaster> {
 public:
  static constexpr const char* COUNTER_NAME = GameProgress::COUNTER_NAME;
  static constexpr const char* DAY_COUNTER_NAME = GameProgress::DAY_COUNTER_NAME;
  static inline int buttonsAmount = 0;

  std::vector<engine::Ref<engine::Button>> buttons;
  std::vector<engine::Ref<C_ButtonClickSound>> buttonSounds;  // one per button, same order
  engine::Ref<engine::Text> dayText;
  engine::Ref<engine::RectTransform> arrow;
  bool autoLoad = false;
  float arrowRotationTime = 0.5f;
  float autoLoadDelay = 4;
  engine::RoutineHandle autoLoadCoroutine;

  static int GetCounter();
  static void IncreaseGameCounter();
  static int GetDayCounter();
  static void IncreaseDayCounter();

  void Button_Reload();
  void Button_UnlockEverything();
  void StartAutoLoad();
  void StopAutoLoad();
  engine::Vector3 CalcArrowEuler(int value) const;
  void Clock(int value);

  // The button a counter value stands for: the counter modulo the number of
  // buttons; -1 without buttons.
  int ButtonIndex(int value) const;
  // The click sound of button i, or null when the row has fewer sounds.
  C_ButtonClickSound* ButtonSound(int i) const;

  void Start() override;

 protected:
  void SingletonAwake() override { buttonsAmount = static_cast<int>(buttons.size()); }
  void SingletonDestroy() override {}

 private:
  engine::Routine AutoPress();
};
