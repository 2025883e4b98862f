#pragma once
// Orthographic cameras. A camera looks along its transform's forward (+z
// with no rotation); orthographic_size is half the view height in world
// units. Cameras draw in depth order (lowest first) into their viewports.
//
// Screen coordinates are pixels with y up from the bottom-left (as the
// pointer reports them); viewport coordinates are 0..1 of the camera's rect.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/ray.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
 public:
  Camera();
  ~Camera() override;

  float orthographic_size = 5;
  bool orthographic = true;  // only orthographic projection is drawn
  float depth = 0;
  Rect rect{0, 0, 1, 1};  // normalized viewport
  CameraClearFlags clear_flags = CameraClearFlags::SolidColor;
  Color background_color{0.19f, 0.30f, 0.47f, 1};
  uint32_t culling_mask = 0xffffffffu;  // object layers drawn and picked
  // Off: everything on the drawn layers is drawn and counts as seen, in view or not.
  bool view_culling = true;
  float near_clip_plane = 0.3f;
  float far_clip_plane = 1000;

  // The camera viewport in screen pixels (y up).
  Rect pixel_rect() const;
  int pixel_width() const { return static_cast<int>(pixel_rect().width); }
  int pixel_height() const { return static_cast<int>(pixel_rect().height); }
  float aspect() const;

  // z of a screen point is the distance in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  // A ray from the near plane through the screen point, along the view direction.
  Ray ScreenPointToRay(Vector3 screen) const;

  // World -> camera space (x right, y up, z forward), ignoring scale.
  Matrix4x4 world_to_camera() const;
  // World-space rectangle seen by the camera (its x/y extents; z unbounded).
  Bounds view_bounds() const;
  // Whether world bounds overlap what the camera sees (x/y in camera space).
  bool Sees(const Bounds& world) const { return view().Sees(world); }
  // The camera's view for many Sees() tests in a row.
  struct View {
    Matrix4x4 world_to_camera;
    float half_width = 0, half_height = 0;
    bool Sees(const Bounds& world) const;
  };
  View view() const;
  // World -> pixels of a viewport of the given pixel size (SDL coordinates, y down).
  Matrix4x4 WorldToViewportPixels(float width, float height) const;
  bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (culling_mask >> layer) & 1u; }

  // Tag "MainCamera", else the object "Main Camera", else any enabled camera; null when none.
  static Camera* main();
  // Active and enabled cameras by depth, then creation order.
  static std::vector<Camera*> AllCameras();
  static int all_cameras_count() { return static_cast<int>(AllCameras().size()); }

 private:
  unsigned long serial_ = 0;
};

}  // namespace engine
