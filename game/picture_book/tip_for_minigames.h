#pragma once
// Points the child to one of the open page's minigame buttons: a second after
// they appear, one button drawn at random bounces, rests, and bounces again.
#include <vector>

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace Book {

class TipForMinigames : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> minigames;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  engine::SceneObject* bouncing() const { return bouncing_.get(); }

 private:
  float wait_ = -1;  // below 0: not waiting
  engine::Ref<engine::SceneObject> bouncing_;
  engine::Sequence sequence_;
};

}  // namespace Book
