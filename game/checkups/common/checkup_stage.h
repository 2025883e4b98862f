#pragma once
// What the check-up tests do alike on their stage: draw the patient and
// place things by their local x.
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace checkup_stage {

// The world point of `t` with its local x moved to `x`: the movers take world points.
inline engine::Vector3 WorldAtLocalX(engine::Transform* t, float x) {
  engine::Vector3 p = t->position();
  p.x += x - t->local_position().x;
  return p;
}

// Hides every patient, then shows one drawn at random at `at` (when given).
template <class T>
engine::Ref<T> DrawPatient(const std::vector<engine::Ref<T>>& patients, engine::Transform* at) {
  for (auto& p : patients)
    if (T* d = p.get()) d->scene_object()->SetActive(false);
  if (patients.empty()) return {};
  engine::Ref<T> chosen = patients[engine::Random::Range(0, static_cast<int>(patients.size()))];
  if (T* d = chosen.get()) {
    d->scene_object()->SetActive(true);
    if (at) d->transform()->set_position(at->position());
  }
  return chosen;
}

}  // namespace checkup_stage
