#pragma once
// One slot of the firefighters' star row. Its own position is home; the
// moving star shows up where a rescue happened and flies back into the slot
// with a whoosh, leaving a trail, and rings when it arrives.
#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routines/routine.h"
#include "game/foundation/behaviours/sprite_trail.h"
#include "game/foundation/core/custom_editor.h"

class FirefighterStar : public CustomEditorComponent {
 public:
  engine::Ref<engine::SpriteRenderer> actualStar;
  engine::Ref<SpriteTrail> trail;
  engine::Ref<engine::AudioSource> wooshSource, dingSource;

  engine::SpriteRenderer* ActualStarSprite() const { return actualStar.get(); }
  SpriteTrail* Trail() const { return trail.get(); }
  bool Flying() const { return flying_; }
  bool Arrived() const { return arrived_; }

  // The moving star waits, hidden, at a world position.
  void SetupActualStar(engine::Vector3 position);
  // Shown and sent home at `speed` world units a second.
  void MoveActualStarBack(float speed);

 private:
  engine::Routine Fly(float speed);
  engine::RoutineHandle flight_;
  bool flying_ = false;
  bool arrived_ = false;
};
