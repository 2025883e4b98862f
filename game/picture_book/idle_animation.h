#pragma once
// Idle wiggles of the bookmarks: when the child has not pressed for a while,
// every bookmark of a page not open wiggles, one after another.
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/routines/routine.h"
#include "game/picture_book/type_idle.h"

namespace Book {

class BookmarkButton;

class IdleClock {
 public:
  float idleTime = 5;         // before the first wiggles
  float idleSecondTime = 10;  // between later ones
  float gap = 0.3f;           // between one bookmark's start and the next, by index

  // Advances by `dt`; returns (index, delay) of every bookmark to wiggle now.
  // `checked` tells which bookmark's page is open: it keeps still, its index
  // still counting in the delays.
  std::vector<std::pair<int, float>> Tick(float dt, bool pressed, const std::vector<bool>& checked);

 private:
  float time_ = 0;
  bool first_time_ = true;
};

// The scene's side of the idle clock: the wiggles of the objects whose
// bookmarks (matched by index) are not the open page's.
class IdleAnimation : public engine::Behaviour {
 public:
  std::vector<engine::Ref<TypeIdle>> _animatedObjects;
  std::vector<engine::Ref<BookmarkButton>> _animatedMarks;
  float _idleTime = 5;
  float _idleSecondTime = 10;
  float _gap = 0.3f;

  void Start() override;
  void Update() override;

 private:
  IdleClock clock_;
};

}  // namespace Book
