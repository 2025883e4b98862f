/*
 * Declares static helpers that read the current camera's view, and three behaviours built on them.
 * Two of the behaviours move a transform, with one static function from alignment and offset to
 * position and one back again; the third stretches a RectTransform over the safe area. The edge
 * getters look the camera up anew on each call, while the static position calculations take it as
 * an argument.
 */
#pragma once
// Placing and sizing things for the device's screen: the orthographic
// camera's visible world rectangle, pinning objects to its edges or to the
// safe area, and fitting UI rectangles to the safe area.
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

namespace Vexo {

// Edges and sizes are in world units for an orthographic camera; with no camera they are 0.
class GetScreen {
 public:
  // The main camera; else the first named "Main Camera"; else the first camera.
  static engine::Camera* FindCamera();
  static float left();
  static float right();
  static float bottom();
  static float top();
  static float width();
  static float height();
  static engine::Vector3 MinWorld(const engine::Camera* cam);
  static engine::Vector3 MaxWorld(const engine::Camera* cam);
  static engine::Vector3 ScreenToWorldPoint(engine::Vector3 point);
  static engine::Vector2 WorldToScreenPoint(engine::Vector3 point);
};

class Alignment : public engine::Behaviour {
 public:
  // The numbers 0 to 3 must match those of SafeAreaAlignment's enums, which are cast to these.
  enum class vAlignment { none = 0, top = 1, center = 2, bottom = 3, centerRelative = 4 };
  enum class hAlignment { none = 0, left = 1, center = 2, right = 3, centerRelative = 4 };
  bool awakeApply = true;
  // Replaces vAlign and hAlign with centerRelative when the alignment is applied.
  bool relative = false;
  vAlignment vAlign = vAlignment::none;
  hAlignment hAlign = hAlignment::none;
  // World units from the edge or centre; half-screens under centerRelative, where 1 reaches the
  // edge.
  float xOffset = 0, yOffset = 0;

  void Awake() override;
  void Start() override;
  void SetAlignment();
  void GetRelativePosition();
  static engine::Vector3 CalculatePosition(engine::Vector3 current, const engine::Camera* camera, hAlignment horizontal,
                                           vAlignment vertical, float xOffset, float yOffset);
  static engine::Vector2 CalculateOffsetForPosition(engine::Vector3 position, const engine::Camera* camera,
                                                    hAlignment horizontal, vAlignment vertical);
};

namespace Utility {

class SafeAreaAlignment : public engine::Behaviour {
 public:
  enum class vAlignment { none = 0, top = 1, center = 2, bottom = 3 };
  enum class hAlignment { none = 0, left = 1, center = 2, right = 3 };
  bool awakeApply = true;
  // Picks the rectangle to align to: the safe area, or with false the camera's whole view.
  bool relativeSafeArea = true;
  vAlignment vAlign = vAlignment::none;
  hAlignment hAlign = hAlignment::none;
  float xOffset = 0, yOffset = 0;

  void Awake() override;
  void Start() override;
  void SetAlignment();
  static engine::Vector3 CalculatePosition(engine::Vector3 current, const engine::Camera* camera, hAlignment horizontal,
                                           vAlignment vertical, float xOffset, float yOffset, bool relativeSafeArea);
  static engine::Vector2 CalculateOffsetForPosition(engine::Vector3 position, const engine::Camera* camera,
                                                    hAlignment horizontal, vAlignment vertical);
};

class SafeAreaContainer : public engine::Behaviour {
 public:
  // An ignored axis spans the full screen instead of the safe area.
  bool ignoreX = false, ignoreY = false;
  engine::Ref<engine::RectTransform> container;
  // The area last handled; Refresh() returns early while it is unchanged.
  engine::Rect lastSafeArea{0, 0, 0, 0};

  static engine::Rect SafeArea();
  static engine::Vector3 MinSafeAreaWorld();
  static engine::Vector3 MaxSafeAreaWorld();
  static engine::Vector3 CenterSafeAreaWorld();
  static float left() { return MinSafeAreaWorld().x; }
  static float bottom() { return MinSafeAreaWorld().y; }
  static float right() { return MaxSafeAreaWorld().x; }
  static float top() { return MaxSafeAreaWorld().y; }

  void Awake() override;
  void Update() override;
  void Refresh();
  // Before the screen size is known the application waits for a later frame.
  static void Refresh(engine::RectTransform* rect, bool IgnoreX, bool IgnoreY);

 private:
  // Set by Awake when there is no RectTransform; stops further refreshes.
  bool broken_ = false;
};

}  // namespace Utility
}  // namespace Vexo
