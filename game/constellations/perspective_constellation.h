#pragma once
// A constellation on the night sky: its star slots, some of them emptied for
// the children to fill. The slots' preset stars taken out on Init are raised
// as `presetTaken` (the master pools them); how many slots to empty and how
// the others dim the master hands it at set-up.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "framework/core/safe_event.h"
#include "game/constellations/astronomer_objects.h"

struct PerspectiveConstellationSetUp {
  int maxStars = 1;
  float inactiveAlpha = 0.2f, activeAlpha = 1;
};

class PerspectiveConstellation : public engine::Behaviour {
 public:
  std::vector<engine::Ref<StarPlaceholder>> stars;
  Vexo::SafeEvent<AstronomerObject*> presetTaken;

  // Raised by Init with the point the first-time hint moves to.
  static engine::Event<engine::Vector3>& setPosition();

  // Without a set-up Init empties every slot.
  void SetUp(PerspectiveConstellationSetUp s) {
    setUp_ = s;
    hasSetUp_ = true;
  }
  const std::vector<engine::Ref<StarPlaceholder>>& StarPlaceholders() const { return stars; }
  void Init();
  int StarsToPlace() const;

 private:
  PerspectiveConstellationSetUp setUp_;
  bool hasSetUp_ = false;
};
