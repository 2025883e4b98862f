/*
 * Turns stored offsets into world points by adding the object's position, and passes a tap on a
 * seat to whoever set seatChosen.
 */
#include "game/foundation/characters/way.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"

VEXO_REGISTER(Way, CustomEditorComponent) { b.Field("offsetPoints", &Way::offsetPoints); }
VEXO_REGISTER(Sit, engine::Behaviour) {
  b.Field("offsetPoints", &Sit::offsetPoints)
      .Field("sitOffset", &Sit::sitOffset)
      .Field("spriteRenderer", &Sit::spriteRenderer);
}

// The index must lie in 0 to Length() - 1, since at() throws std::out_of_range otherwise. A way at
// (2, 1, 0) with offset (3, 0, 0) gives (5, 1, 0).
engine::Vector3 Way::GetWayPoint(int i) const { return transform()->position() + offsetPoints.at(i); }

engine::Vector3 Way::GetClosestWayPoint(engine::Vector3 from) const {
  if (offsetPoints.empty()) return {};
  engine::Vector3 best = GetWayPoint(0);
  float best_d = (best - from).sqr_magnitude();
  for (int i = 1; i < Length(); ++i) {
    engine::Vector3 p = GetWayPoint(i);
    float d = (p - from).sqr_magnitude();
    if (d < best_d) {
      best = p;
      best_d = d;
    }
  }
  return best;
}

engine::Vector3 Sit::GetPointWithPosition(int i) const { return transform()->position() + offsetPoints.at(i); }
engine::Vector3 Sit::GetSitPointWithPosition() const { return transform()->position() + sitOffset; }

void Sit::OnPointerDown() {
  // The handler is static, shared by every seat; while it is null a tap does nothing.
  if (seatChosen) seatChosen(this);
}
