/*
 * Counts whole seconds up into a text and blinks that text, using two independent routines.
 * Starting either one stops its previous run first, so two counts or two blinks don't compete for
 * the text.
 */
#include "game/firefighters/common/ui_timer_behaviour.h"

#include <cstdio>

#include "engine/core/registry.h"

VEXO_REGISTER(UITimerBehaviour, engine::Behaviour) {
  b.Field("images", &UITimerBehaviour::images).Field("text", &UITimerBehaviour::text);
}

std::string UITimerBehaviour::Format(int seconds) {
  if (seconds < 0) seconds = 0;
  char buf[24];
  // 75 gives "01:15" and 6000 gives "100:00"; even the largest int fits the buffer.
  std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
  return buf;
}

void UITimerBehaviour::SetText(int seconds) {
  if (auto* t = text.get()) t->text = Format(seconds);
}

void UITimerBehaviour::StartTimer(int initial) {
  StopTimer();
  count_ = StartRoutine(Count(initial));
}

void UITimerBehaviour::StopTimer() {
  // The value reached is kept, so CurrentValue still gives the final time after the stop.
  if (count_) StopRoutine(count_);
  count_ = {};
}

engine::Routine UITimerBehaviour::Count(int initial) {
  currentValue_ = initial;
  SetText(currentValue_);
  for (;;) {
    co_yield engine::WaitSeconds{1};
    SetText(++currentValue_);
  }
}

void UITimerBehaviour::StartTextBlink(float invisibleTime, float visibleTime) {
  StopTextBlink();
  blink_ = StartRoutine(Blink(invisibleTime, visibleTime));
}

void UITimerBehaviour::StopTextBlink() {
  if (blink_) StopRoutine(blink_);
  blink_ = {};
  // The blink may be stopped in its invisible half, so the text is shown again. This happens even
  // when no blink was running, so a text meant to stay faded needs its alpha set afterwards.
  SetTextAlpha(1);
}

engine::Routine UITimerBehaviour::Blink(float invisibleTime, float visibleTime) {
  SetTextAlpha(1);
  for (;;) {
    SetTextAlpha(0);
    co_yield engine::WaitSeconds{invisibleTime};
    SetTextAlpha(1);
    co_yield engine::WaitSeconds{visibleTime};
  }
}

void UITimerBehaviour::SetTextAlpha(float alpha) {
  if (auto* t = text.get()) t->color.a = alpha;
}

void UITimerBehaviour::SetAlphaForAll(float alpha) {
  for (auto& i : images)
    if (auto* r = i.get()) r->color.a = alpha;
  SetTextAlpha(alpha);
}
