#pragma once
// A count-up timer on screen: whole seconds shown as "mm:ss", counted on
// game time, and a blink for a stopped one. Its pictures and text are
// world sprites, so it can sit in whichever view shows it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/routines/routine.h"

class UITimerBehaviour : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> images;
  engine::Ref<engine::TextRenderer> text;

  int CurrentValue() const { return currentValue_; }
  bool Counting() const { return static_cast<bool>(count_); }
  bool Blinking() const { return static_cast<bool>(blink_); }

  void StartTimer(int initial);
  void StopTimer();
  void StartTextBlink(float invisibleTime, float visibleTime);
  void StopTextBlink();
  void SetText(int seconds);
  void SetTextAlpha(float alpha);
  void SetAlphaForAll(float alpha);

  // "mm:ss" of whole seconds; minutes go past 59 rather than wrap.
  static std::string Format(int seconds);

 private:
  engine::Routine Count(int initial);
  engine::Routine Blink(float invisibleTime, float visibleTime);

  int currentValue_ = 0;
  engine::RoutineHandle count_, blink_;
};
