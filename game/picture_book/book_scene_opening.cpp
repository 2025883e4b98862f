/*
 * Runs two tween tracks on one transform: a sequence that moves Y and then X, and a separate scale
 * tween beside it. Animate and ResetAnimations both kill the two handles first, so a replay or
 * reset does not compete with an earlier run. The reset then writes the configured position and
 * scale and passes on to the animation controller.
 */
#include "game/picture_book/book_scene_opening.h"

#include "engine/core/registry.h"
#include "engine/tween/transform_tweens.h"
#include "game/picture_book/book_animation_controller.h"
#include "game/picture_book/book_master.h"

VEXO_REGISTER(Book::BookSceneOpening, engine::Behaviour) {
  using O = Book::BookSceneOpening;
  b.Field("_bookController", &O::_bookController)
      .Field("_animationController", &O::_animationController)
      .Field("_upMove", &O::_upMove)
      .Field("_upMoveDuration", &O::_upMoveDuration)
      .Field("_upMoveDelay", &O::_upMoveDelay)
      .Field("_sideMove", &O::_sideMove)
      .Field("_sideMoveDuration", &O::_sideMoveDuration)
      .Field("_sideMoveDelay", &O::_sideMoveDelay)
      .Field("_scaleTo", &O::_scaleTo)
      .Field("_scaleToDuration", &O::_scaleToDuration)
      .Field("_scaleToDelay", &O::_scaleToDelay)
      .Field("_scale", &O::_scale)
      .Field("_position", &O::_position);
}

namespace Book {

void BookSceneOpening::Animate() {
  sequence_.Kill();
  scale_.Kill();
  // The callback captures this Ref and checks it when the rise completes, so a book that is gone
  // by then is skipped.
  engine::Ref<BookMaster> book = _bookController;
  sequence_ = engine::Tweens::NewSequence();
  sequence_.Append(
      engine::DOLocalMoveY(transform(), _upMove, _upMoveDuration).SetDelay(_upMoveDelay).OnComplete([book] {
        if (auto* b = book.get()) b->OpenBook();
      }));
  sequence_.Append(engine::DOLocalMoveX(transform(), _sideMove, _sideMoveDuration).SetDelay(_sideMoveDelay));
  // Kept out of the sequence, so its delay counts from this call and not from the end of the
  // moves.
  scale_ = engine::DOScale(transform(), _scaleTo, _scaleToDuration).SetDelay(_scaleToDelay);
}

void BookSceneOpening::ResetAnimations() {
  sequence_.Kill();
  scale_.Kill();
  transform()->set_local_position(_position);
  transform()->set_local_scale(_scale);
  if (auto* a = _animationController.get()) a->ResetAnimations();
}

}  // namespace Book
