/*
 * Translates page-turn steps into attachment swaps. An index is 6 * sprite + template position, as
 * MixAndMatch::Setup lays them out. The steps read current_ and previous_ when they run, so the
 * moment SetCombination is called decides which pages they show. Slide reports false at the start
 * of either turn and true at its end.
 */
#include "game/picture_book/page_changer.h"

#include <string>

#include "engine/core/log.h"

namespace Book {

void PageChanger::R(int index, int slot) {
  if (mixMatch) mixMatch->Refresh(index, slot);
}

void PageChanger::Slide(bool v) {
  if (slide) slide(v);
}

void PageChanger::SetCombination(int page) {
  engine::Log::Info("newCP: " + std::to_string(page));
  // Saved before the overwrite; a second call with the same page makes both equal.
  previous_ = current_;
  current_ = page;
  engine::Log::Info("CP: " + std::to_string(current_));
  engine::Log::Info("PP: " + std::to_string(previous_));
}

void PageChanger::BeforeForward() {
  Slide(false);
  const int p = current_;
  R(6 * p + 1, 2);
  R(6 * p + 6, 1);
}

void PageChanger::Forward() {
  const int p = current_, q = previous_;
  // For page 0 this is 9 = 6 * 1 + 3: sprite 1 on the fourth slot's template.
  R(6 * p + 9, 4);
  R(6 * p + 9, 5);
  R(6 * p + 2, 3);
  R(6 * p + 2, 6);
  R(6 * q + 1, 2);
}

void PageChanger::ForwardEnd() { Slide(true); }

void PageChanger::BeforeBack() {
  Slide(false);
  const int p = current_, q = previous_;
  R(6 * q + 6, 1);
  R(6 * q + 2, 3);
  R(6 * q + 2, 6);
  R(6 * p + 1, 2);
}

void PageChanger::Back() {
  const int p = current_;
  R(6 * p + 2, 3);
  R(6 * p + 2, 6);
  R(6 * p + 9, 4);
  R(6 * p + 9, 5);
}

void PageChanger::BackEnd() {
  Slide(true);
  const int p = current_;
  R(6 * p, 1);
  R(6 * p + 7, 2);
}

void PageChanger::OpeningPageRefresh(int page) {
  // Leaves previous_ as it was, since no turn took place.
  current_ = page;
  const int p = current_;
  R(6 * p + 9, 5);
  R(6 * p + 2, 3);
  R(6 * p + 2, 6);
  R(6 * p + 9, 4);
}

}  // namespace Book
