#pragma once
// The book's sounds: the rustle of a turning page and the mascot's greeting.
#include "engine/core/component.h"

namespace Book {

class BookSoundController : public engine::Behaviour {
 public:
  void PageSound();
  // One of the greetings "m-29", "m-30" and "m-31", drawn evenly.
  void Introduction();
};

}  // namespace Book
