#pragma once
// The game is drawn for one of four screen aspects (16:9, 4:3, 18:9,
// 19.5:9). AspectMaster picks the one nearest the safe area's ratio at start
// and stores it ("WAspect", "HAspect"); scene components then fit cameras,
// positions and scales to the stored aspect.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/foundation/core/custom_editor.h"
#include "game/foundation/core/singleton.h"

struct APosition {
  engine::Vector2 aspect;
  engine::Vector3 position;
};

struct AFloat {
  engine::Vector2 aspect;
  float value = 0;
};

class AspectMaster : public Singleton<AspectMaster> {
 public:
  static constexpr const char* ASPECT_WIDTH_NAME = "WAspect";
  static constexpr const char* ASPECT_HEIGHT_NAME = "HAspect";

  engine::Ref<engine::Image> almostWholeThing;
  engine::Ref<engine::Text> closestText;
  std::vector<engine::Vector2> aspects{{16, 9}, {4, 3}, {18, 9}, {19.5f, 9}};
  std::vector<APosition> adMultipliers;
  int closest = 0;

  static float GetWidth();
  static float GetHeight();
  static engine::Vector2 GetAspect();
  static float GetAspectF();
  static engine::Vector3 GetAdMultiplier();
  static engine::Vector2 GetScreenSize();
  static void SetWidthAspect(float x);
  static void SetHeightAspect(float y);
  static void SetAspect(float x, float y);
  static void SetAspect(engine::Vector2 a) { SetAspect(a.x, a.y); }
  static bool Matches(engine::Vector2 a, engine::Vector2 b) { return (a - b).sqr_magnitude() < 1e-10f; }
  // The index of the entry nearest the ratio; ties keep the earlier one.
  static int Closest(const std::vector<engine::Vector2>& list, float ratio);

  void SetClosestAspect();
  void Button_Set16_9() { SetAspect(16, 9); }
  void Button_Set4_3() { SetAspect(4, 3); }
  void Button_Set18_9() { SetAspect(18, 9); }
  void Button_Set19d5_9() { SetAspect(19.5f, 9); }
  void Button_SetActive(bool active);
  void Button_ReloadScene();

 protected:
  void SingletonAwake() override;
  void SingletonDestroy() override {}
};

// Camera size, local position and local scale per stored aspect.
class AspectOrthographic : public engine::Behaviour {
 public:
  std::vector<AFloat> aspects;
  float _default = 0;
  engine::Ref<engine::Camera> camera;
  void Awake() override;
};

class AspectPosition : public engine::Behaviour {
 public:
  std::vector<APosition> aspectsPositions;
  engine::Vector3 _default;
  void Awake() override;
};

class AspectScale : public engine::Behaviour {
 public:
  std::vector<APosition> scales;
  engine::Vector3 _default = engine::Vector3::one();
  void Awake() override;
};

// Fits a camera's viewport to the stored aspect with black bars.
class CameraLetterBox : public engine::Behaviour {
 public:
  engine::Vector2 aspect{2, 1};
  engine::Rect rectMultiplier{1, 1, 1, 1};
  engine::Rect plusRect{0, 0, 0, 0};
  bool affectWidth = true;
  bool affectHeight = true;
  bool applyOnAwake = true;
  bool applyOnUpdate = false;
  engine::Ref<engine::Camera> thisCamera;
  bool createBlackBoxCamera = true;
  engine::Color blackBoxCameraColor = engine::Color::black();

  engine::Camera* ThisCamera() const { return thisCamera.get(); }
  void SetThisCamera(engine::Camera* c) { thisCamera = engine::Ref<engine::Camera>(c); }
  engine::Vector2 Aspect() const { return aspect; }
  void SetAspect(engine::Vector2 a) { aspect = a; }
  bool ApplyOnUpdate() const { return applyOnUpdate; }
  void SetApplyOnUpdate(bool v) { applyOnUpdate = v; }

  void Apply(float screenWidth, float screenHeight);
  void Awake() override;
  void Update() override;
};

// A taller view for 4:3 screens.
class C_CamTransformTo3x4 : public engine::Behaviour {
 public:
  int aspectRatio = 0;
  void Awake() override;
};

// The camera draws everything on its layers, in view or not.
class CameraNoCulling : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> camera;
  void OnEnable() override;
  void OnDisable() override;
};

// One camera move: to a point (when set) or a position, with a size, over a time.
struct CameraMovement {
  engine::Ref<engine::Transform> point;
  engine::Vector3 position;
  float orthographicSize = 0;
  float time = 0;

  CameraMovement() = default;
  CameraMovement(engine::Transform* p, engine::Vector3 pos, float size, float t)
      : point(p), position(pos), orthographicSize(size), time(t) {}
  CameraMovement(const engine::Camera& camera, float t);
  CameraMovement(engine::Transform* p, float size, float t) : CameraMovement(p, {}, size, t) {}
  CameraMovement(engine::Vector3 pos, float size, float t) : CameraMovement(nullptr, pos, size, t) {}

  engine::Vector3 CheckAndGetPosition() const;
  CameraMovement MSize(float multiplier) const;
};
