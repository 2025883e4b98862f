#pragma once
// Eyes that look towards a target: each eye moves towards its rest point
// plus the direction to the target (length at most 1) x radius, by at most
// speed x delta time per update. Rest points are the eyes' positions in this
// object's local space when it is enabled; start_positions are their local
// positions at creation. The skeleton system calls DoUpdate after skeletons
// update; subclasses override it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class EyeConstraint : public Behaviour {
 public:
  EyeConstraint();
  ~EyeConstraint() override;

  std::vector<Ref<Transform>> eyes;
  float radius = 0.5f;
  Ref<Transform> target;
  Vector3 target_position;  // refreshed from `target` when one is set
  float speed = 10;
  Vector3 center_point;     // look-from point in local space
  bool auto_center = true;  // centre_point := the mean of the rest points on enable

  std::vector<Vector3> rest_points;      // local space, one per eye
  std::vector<Vector3> start_positions;  // each eye's local position at creation

  // Every eye back to its local position at creation.
  void ReloadStartPositions();
  virtual void DoUpdate(float delta_time);

  void Awake() override;
  void OnEnable() override;

  static const std::vector<EyeConstraint*>& All();
};

}  // namespace engine
