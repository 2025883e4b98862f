#pragma once
// The base of everything drawn in world space by cameras: sprites, text,
// meshes, and the renderers of other modules (particles, trails, skeletons).
//
// Cameras draw renderers sorted by sorting layer value, then sorting_order,
// then depth (larger world z first, i.e. farther from the camera), then
// creation order. Visibility notices (OnBecameVisible/OnBecameInvisible to
// every component of the object) follow the world bounds against all
// cameras' views, checked once per rendered frame. Frames that draw nothing
// (headless) check only the renderers of objects with such a listener.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/sorting_layer.h"

namespace engine {

class RenderContext;

class Renderer : public Behaviour {
 public:
  Renderer();
  ~Renderer() override;

  std::string sorting_layer_name = "Default";
  int sorting_order = 0;

  int sorting_layer_id() const { return SortingLayer::NameToID(sorting_layer_name); }
  void set_sorting_layer_id(int id);
  int sorting_layer_value() const { return SortingLayer::GetLayerValueFromName(sorting_layer_name); }

  // World-space bounds; the default is a point at the object's position.
  virtual Bounds bounds() const;
  // Seen by at least one camera in the last rendered frame; on frames that
  // draw nothing the flag moves only where the object has a visibility listener.
  bool is_visible() const { return visible_; }
  // Depth used for sorting ties: larger is drawn first.
  virtual float sort_depth() const;
  // Draws into the current camera.
  virtual void Draw(RenderContext& /*ctx*/) {}

  // Every renderer alive, in creation order (rendering use).
  static const std::vector<Renderer*>& All();
  // Strict weak order of drawing: true when a draws before b.
  static bool DrawsBefore(const Renderer* a, const Renderer* b);

 private:
  friend class RenderPipeline;
  bool visible_ = false;
  unsigned long serial_ = 0;  // creation order for ties
};

}  // namespace engine
