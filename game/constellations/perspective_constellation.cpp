/*
 * Prepares a constellation for play by emptying all of its star slots or a random few. SetUp has
 * to come before Init to have a say in that; Init then hands out the preset stars through
 * presetTaken, announces the hint's position and initialises the slots. StarsToPlace can be asked
 * at any time for the slots still without an actual star.
 */
#include "game/constellations/perspective_constellation.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/foundation/utilities/extensions.h"

VEXO_REGISTER(PerspectiveConstellation, engine::Behaviour) { b.Field("stars", &PerspectiveConstellation::stars); }

// One event shared by all constellations, so a listener hears whichever of them runs Init.
engine::Event<engine::Vector3>& PerspectiveConstellation::setPosition() {
  static engine::Event<engine::Vector3> event;
  return event;
}

int PerspectiveConstellation::StarsToPlace() const {
  int n = 0;
  for (const auto& slot : stars)
    if (slot && !slot->HasActualStar()) ++n;
  return n;
}

void PerspectiveConstellation::Init() {
  std::vector<StarPlaceholder*> emptied;
  auto empty = [&](StarPlaceholder* slot) {
    if (Star* preset = slot->ActualStar()) {
      // The slot lets go of its star before the event, so listeners already find it empty.
      slot->SetActualStar(nullptr);
      presetTaken.Invoke(preset);
    }
    emptied.push_back(slot);
  };
  const int n = static_cast<int>(stars.size());
  // With 7 slots and maxStars 3, all are dimmed and lose their colliders, then up to three random
  // ones get both back. With maxStars 7 or more the other branch empties every slot and leaves
  // alphas and colliders alone.
  const int wanted = hasSetUp_ ? setUp_.maxStars : n;
  if (wanted < n) {
    auto setAlpha = [](StarPlaceholder* slot, float a) {
      if (slot->spriteRenderer) Extensions::SetAlpha(slot->spriteRenderer.get(), a);
      if (Star* s = slot->ActualStar(); s && s->renderer) Extensions::SetAlpha(s->renderer.get(), a);
    };
    for (const auto& slot : stars) {
      if (!slot) continue;
      if (slot->collider) slot->collider->set_enabled(false);
      setAlpha(slot.get(), setUp_.inactiveAlpha);
    }
    std::vector<int> left;
    for (int i = 0; i < n; ++i) left.push_back(i);
    for (int k = 0; k < wanted && !left.empty(); ++k) {
      // A null slot still uses up one of the wanted turns, so fewer slots may be emptied.
      StarPlaceholder* slot = stars[static_cast<size_t>(Extensions::ExtractRandom(left))].get();
      if (!slot) continue;
      if (slot->collider) slot->collider->set_enabled(true);
      // Has to come before the slot is emptied: the preset star is still in it and gets the active
      // alpha too, instead of leaving dimmed.
      setAlpha(slot, setUp_.activeAlpha);
      empty(slot);
    }
  } else {
    for (const auto& slot : stars)
      if (slot) empty(slot.get());
  }
  // The hint goes to the leftmost emptied slot left of the middle.
  engine::Vector3 marker{0, 0, 0};
  // Slots at x -3, -5 and 2 give the one at -5; if none lies below 0 the marker stays at the
  // origin.
  for (StarPlaceholder* slot : emptied) {
    const engine::Vector3 p = slot->transform()->position();
    if (p.x < marker.x) marker = p;
  }
  setPosition()(marker);
  for (const auto& slot : stars) {
    if (!slot) continue;
    slot->Init();
    if (slot->particles) slot->particles->Stop();
  }
}
