#pragma once
// Polylines with a thickness, drawn as flat triangle strips built at run time.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/mesh.h"

class IPoint {
 public:
  virtual ~IPoint() = default;
  virtual engine::Vector3 GetPoint() const = 0;
};

// Marks one point of a line by its own world position.
class Lines2DPoint : public engine::Behaviour, public IPoint {
 public:
  engine::Vector3 GetPoint() const override;
};

// One run of point indices.
struct Int2D {
  std::vector<int> value;

  Int2D() = default;
  Int2D(std::vector<int> v) : value(std::move(v)) {}          // NOLINT: converts like the int array it wraps
  operator const std::vector<int>&() const { return value; }  // NOLINT
  int Length() const { return static_cast<int>(value.size()); }
  int& operator[](int i) { return value[static_cast<size_t>(i)]; }
  int operator[](int i) const { return value[static_cast<size_t>(i)]; }
};

class Lines2D : public engine::Behaviour {
 public:
  float thickness = 0;
  bool addX = false;
  engine::Ref<engine::MeshRenderer> meshRenderer;
  engine::Ref<engine::MeshFilter> meshFilter;
  std::vector<engine::Vector3> Points;  // world coordinates

  // A new object "Line" at the origin with its renderer and filter.
  static Lines2D* Create(std::vector<engine::Vector3> points, float thickness, int sortingOrder, bool apply);
  static Lines2D* Create(const std::vector<const IPoint*>& points, float thickness, int sortingOrder, bool apply);

  // Two vertices per point and two triangles per segment; fewer than two
  // points leave the mesh as it was.
  void ApplyChanges();

  float Thickness() const { return thickness; }
  void SetThickness(float v) { thickness = v; }
  bool AddX() const { return addX; }
  void SetAddX(bool v) { addX = v; }
  engine::MeshRenderer* MeshRenderer() const { return meshRenderer.get(); }
  engine::MeshFilter* MeshFilter() const { return meshFilter.get(); }
  int SortingOrder() const;
  void SetSortingOrder(int order);
  std::string Material() const;
  void SetMaterial(std::string shader);
  engine::Color SpriteColor() const;
  void SetSpriteColor(engine::Color c);
  float Alpha() const { return SpriteColor().a; }
  void SetAlpha(float a);
};
