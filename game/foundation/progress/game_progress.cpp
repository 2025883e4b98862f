/*
 * Reads each counter from the preferences with 1 as the starting value, so the first increase of
 * an unsaved counter stores 2.
 */
#include "game/foundation/progress/game_progress.h"

#include "engine/prefs/prefs.h"

int GameProgress::GetCounter() { return engine::Prefs::GetInt(COUNTER_NAME, 1); }
void GameProgress::IncreaseGameCounter() { engine::Prefs::SetInt(COUNTER_NAME, GetCounter() + 1); }
int GameProgress::GetDayCounter() { return engine::Prefs::GetInt(DAY_COUNTER_NAME, 1); }
void GameProgress::IncreaseDayCounter() { engine::Prefs::SetInt(DAY_COUNTER_NAME, GetDayCounter() + 1); }
