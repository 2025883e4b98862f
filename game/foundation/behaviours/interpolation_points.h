#pragma once
// Markers that tie a value to a height on the screen: a scene master places
// two, one above the other, and asks for the value at any height between.
#include "engine/core/component.h"
#include "engine/core/math.h"

class ScalePoint : public engine::Behaviour {
 public:
  engine::Vector3 scale{1, 1, 1};

  engine::Vector3 Scale() const { return scale; }
  void SetScale(engine::Vector3 value) { scale = value; }
  // Called on one marker with the other; only point.y matters.
  engine::Vector3 GetScaleBetweenY(const ScalePoint& other, engine::Vector3 point) const;
};

class DegreePoint : public engine::Behaviour {
 public:
  float degree = 0;

  float Degree() const { return degree; }
  void SetDegree(float value) { degree = value; }
  float GetDegreeBetweenY(const DegreePoint& other, engine::Vector3 point) const;
};
