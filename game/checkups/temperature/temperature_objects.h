#pragma once
// What the child moves in the thermometer scene: the thermometers (classic,
// mouth, laser), the pill and the glass; the patient's drop spots; and the
// holders that slide them on and off the screen, with the thermometer sets.
// They raise what the child does with them (a set or a thermometer picked, a
// reading done, the pill or the glass taken) and the master, which connects
// to them, answers; what they read of the scene the master hands them at
// set-up.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/routines/routine.h"
#include "framework/core/safe_event.h"
#include "game/foundation/core/custom_editor.h"

enum class ThermometerType { Classic = 0, Mouth = 1, Laser = 2 };

// A holder: it only ever slides vertically.
class TemperatureContainer : public CustomEditorComponent {
 public:
  void MoveToYOnly(engine::Vector3 target, float time);
  void SetPositionYOnly(engine::Vector3 target);
  engine::Vector3 GetYOnly(engine::Vector3 target) const;

 private:
  engine::RoutineHandle slide_;
};

// A set of thermometers the child picks first; a tap while interactable
// raises `picked`.
class ThermometerSelectorContainer : public TemperatureContainer {
 public:
  std::vector<engine::Ref<TemperatureContainer>> containers;
  bool Interactable = false;
  Vexo::SafeEvent<ThermometerSelectorContainer*> picked;
  int AmountOfContainers() const { return static_cast<int>(containers.size()); }
  void OnPointerDown() override;
};

class TemperaturePosition : public CustomEditorComponent {
 public:
  engine::Ref<engine::Collider2D> collider;
  engine::Collider2D* Collider() const;
};

// Its kind is stored as "kind": "type" names the component in scene data.
class ThermometerPosition : public TemperaturePosition {
 public:
  ThermometerType type = ThermometerType::Classic;
  engine::Ref<engine::Transform> thermometerPoint;
  ThermometerType Type() const { return type; }
};

// What a dragged object reads of the scene: the camera it is dragged under
// (else the main one), how fast it flies back, and the patient's spots that
// are out (none without a patient).
struct TemperatureObjectSetUp {
  engine::Ref<engine::Camera> camera;
  float speed = 20;
  engine::Delegate<std::vector<TemperaturePosition*>()> spots;
};

class TemperatureObject : public CustomEditorComponent {
 public:
  engine::Ref<TemperatureContainer> linkedContainer;
  engine::Ref<engine::Collider2D> collider;
  bool Interactable = false;

  void SetUp(TemperatureObjectSetUp s) { setUp_ = std::move(s); }
  TemperatureContainer* LinkedContainer() const { return linkedContainer.get(); }
  void RecordCurrentPosition();
  engine::Vector3 LastPosition() const { return lastPosition_; }
  bool Accepted() const { return accepted_; }

  // Whether the object takes this spot; on yes it settles there.
  virtual bool OnTemperaturePositionCollision(TemperaturePosition* spot) = 0;

  void OnPointerDrag() override;
  void OnPointerUp() override;
  // Drops the object at a world point, as a drag there and a release would.
  void DragTo(engine::Vector3 point);
  void Release();

 protected:
  void Awake() override;
  void StopFlight();
  TemperatureObjectSetUp setUp_;
  engine::Vector3 lastPosition_;
  engine::RoutineHandle flight_;
  bool accepted_ = false;

 private:
  void TouchSpots();
};

// What a thermometer shows and where it goes after: the patient's
// temperature on the scene's scale, how long a reading takes, and the
// mascot's hand it flies to.
struct ThermometerReading {
  float temperature = 0, min = 36.0f, max = 38.5f;
  float time = 1;
  engine::Ref<engine::Transform> hand;
};

// A tap raises `picked`; once in the hand after its reading it raises
// `recorded`. Without a reading it shows nothing and stays at its spot.
class Thermometer : public TemperatureObject {
 public:
  ThermometerType type = ThermometerType::Classic;
  Vexo::SafeEvent<Thermometer*> picked;
  Vexo::SafeEvent<> recorded;

  void SetReading(ThermometerReading r) {
    reading_ = std::move(r);
    hasReading_ = true;
  }
  ThermometerType Type() const { return type; }
  bool OnTemperaturePositionCollision(TemperaturePosition* spot) override;
  void OnPointerDown() override;
  virtual engine::Routine RecordTemperature() = 0;
  engine::Routine Record();

 protected:
  ThermometerReading reading_;
  bool hasReading_ = false;
};

class ClassicThermometer : public Thermometer {
 public:
  engine::Ref<engine::SpriteRenderer> line;
  float lineScaler = 1;
  // The column's share for a temperature: 0 at the minimum, 1 at the maximum;
  // a closed range gives a full column rather than no number.
  static float ColumnShare(float t, float min, float max);
  engine::Routine RecordTemperature() override;
};

class MouthThermometer : public Thermometer {
 public:
  MouthThermometer() { type = ThermometerType::Mouth; }
  engine::Ref<engine::TextRenderer> textMesh;
  engine::Routine RecordTemperature() override;
};

class LaserThermometer : public Thermometer {
 public:
  LaserThermometer() { type = ThermometerType::Laser; }
  engine::Ref<engine::TextRenderer> textMesh;
  engine::Ref<engine::SpriteRenderer> light;
  engine::Routine RecordTemperature() override;
};

// The pill and the glass of the bad ending. Taken at its spot it raises
// `settled`; the master plays the patient's state and, `time` later, goes on.
class TemperatureFinisher : public TemperatureObject {
 public:
  float time = 3;
  std::string stateName;
  bool clicked = false;
  Vexo::SafeEvent<TemperatureFinisher*> settled;
  bool OnTemperaturePositionCollision(TemperaturePosition* spot) override;
  void OnPointerDown() override;
};
