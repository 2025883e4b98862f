#pragma once
// Components that place or constrain objects: a row with even spacing, a UI
// panel widened on long screens, a clamping box, a pin to a screen edge, a
// position lock and a scale chosen by the sprite shown.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "game/foundation/core/custom_editor.h"

class ChildrenPositionAligner : public CustomEditorComponent {
 public:
  bool allignInactive = false;  // no behaviour reads it: inactive objects are always skipped
  bool allignOnAwake = false, allignOnStart = false, allignOnUpdate = false;
  engine::Vector3 offset, spacing;
  std::vector<engine::Ref<engine::Transform>> objectsToAllign;

  void Allign();
  void Awake() override {
    if (allignOnAwake) Allign();
  }
  void Start() override {
    if (allignOnStart) Allign();
  }
  void Update() override {
    if (allignOnUpdate) Allign();
  }
};

class RectTransformAligner : public engine::Behaviour {
 public:
  float aspect = 16.0f / 9;
  // The size delta for a canvas of W x H pixels and an own size of w x h.
  static engine::Vector2 SizeFor(float W, float H, float w, float h, float aspect);
  void Start() override { Apply(); }
  void Update() override;

 private:
  void Apply();
  engine::Vector2 lastCanvas_;
};

class WorldBounds : public engine::Behaviour {
 public:
  engine::Vector3 minBounds, maxBounds;
  engine::Vector3 MinBounds() const { return minBounds; }
  engine::Vector3 MaxBounds() const { return maxBounds; }
  void SetMinBounds(engine::Vector3 v) { minBounds = v; }
  void SetMaxBounds(engine::Vector3 v) { maxBounds = v; }

  engine::Vector3 GetBoundedPosition(engine::Vector3 p) const {
    return {GetBoundedX(p), GetBoundedY(p), GetBoundedZ(p)};
  }
  float GetBoundedX(engine::Vector3 p) const { return Clamp(p.x, minBounds.x, maxBounds.x); }
  float GetBoundedY(engine::Vector3 p) const { return Clamp(p.y, minBounds.y, maxBounds.y); }
  float GetBoundedZ(engine::Vector3 p) const { return Clamp(p.z, minBounds.z, maxBounds.z); }
  bool IsOutOfBounds(engine::Vector3 p) const { return IsOutOfBoundsX(p) || IsOutOfBoundsY(p) || IsOutOfBoundsZ(p); }
  bool IsOutOfBoundsX(engine::Vector3 p) const { return p.x < minBounds.x || p.x > maxBounds.x; }
  bool IsOutOfBoundsY(engine::Vector3 p) const { return p.y < minBounds.y || p.y > maxBounds.y; }
  bool IsOutOfBoundsZ(engine::Vector3 p) const { return p.z < minBounds.z || p.z > maxBounds.z; }

 private:
  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }
};

// Pins the object to a screen edge, or just outside it, on its first frame.
class c_border : public engine::Behaviour {  // NOLINT: the name scenes use
 public:
  enum class borderSide { left = 0, right = 1, center = 2, leftOffScene = 3, rightOffScene = 4 };
  borderSide me_side = borderSide::left;
  engine::Ref<engine::Transform> delta;
  float deltaX = 0, m_left = 0, m_right = 0;
  void Start() override;
};

class LockPosition : public engine::Behaviour {
 public:
  bool lockX = false, lockY = false, lockZ = false, lockRotation = false;
  engine::Vector3 position;
  engine::Quaternion rotation;
  void Awake() override;
  void LateUpdate() override;
};

struct CSpriteCScale {
  engine::Ref<engine::Sprite> sprite;
  engine::Vector3 scale = engine::Vector3::one();
};

class CheckSpriteChangeScale : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> checkFrom;
  std::vector<CSpriteCScale> values;
  void Start() override;
};
