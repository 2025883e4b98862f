#pragma once
// The two saved counters the whole day advances: "MNClock" (one per finished
// activity) and "MDay" (one per trip home). Every activity raises them here,
// so no scene needs the hub that reads them.
class GameProgress {
 public:
  static constexpr const char* COUNTER_NAME = "MNClock";
  static constexpr const char* DAY_COUNTER_NAME = "MDay";

  static int GetCounter();
  static void IncreaseGameCounter();
  static int GetDayCounter();
  static void IncreaseDayCounter();
};
