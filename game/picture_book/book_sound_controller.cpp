/*
 * Exposes two methods by name through the registry, each starting one sound in the FX group and
 * keeping no state.
 */
#include "game/picture_book/book_sound_controller.h"

#include <string>

#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "framework/audio/audio_controller.h"

VEXO_REGISTER(Book::BookSoundController, engine::Behaviour) {
  b.Method("PageSound", &Book::BookSoundController::PageSound)
      .Method("Introduction", &Book::BookSoundController::Introduction);
}

namespace Book {

void BookSoundController::PageSound() { Vexo::AudioController::PlaySound("21", Vexo::StreamGroup::FX, 1, false); }

void BookSoundController::Introduction() {
  // The range leaves out its upper bound: 32 is not drawn, so the last name is "m-31".
  Vexo::AudioController::PlaySound("m-" + std::to_string(engine::Random::Range(29, 32)), Vexo::StreamGroup::FX, 1,
                                   false);
}

}  // namespace Book
