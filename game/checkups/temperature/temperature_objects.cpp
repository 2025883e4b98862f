/*
 * Turns drags in the thermometer scene into readings and taken medicine. Each drag step moves the
 * object and tests it against the patient's active spots; a release flies it back unless a spot
 * has taken it. A taken thermometer runs its reading, flies to the hand and raises `recorded`,
 * while a pill or glass attaches itself to the patient and raises `settled`. SetUp and SetReading
 * must come first, as the spots and the values shown are read from them.
 */
#include "game/checkups/temperature/temperature_objects.h"

#include <cmath>
#include <cstdio>

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/foundation/utilities/extensions.h"

using engine::Routine;
using engine::Vector3;

VEXO_ENUM(ThermometerType, {{"Classic", ThermometerType::Classic},
                            {"Mouth", ThermometerType::Mouth},
                            {"Laser", ThermometerType::Laser}});
VEXO_REGISTER(TemperatureContainer, CustomEditorComponent) {}
VEXO_REGISTER(ThermometerSelectorContainer, TemperatureContainer) {
  b.Field("containers", &ThermometerSelectorContainer::containers)
      .Field("Interactable", &ThermometerSelectorContainer::Interactable);
}
VEXO_REGISTER(TemperaturePosition, CustomEditorComponent) { b.Field("collider", &TemperaturePosition::collider); }
VEXO_REGISTER(ThermometerPosition, TemperaturePosition) {
  b.Field("kind", &ThermometerPosition::type).Field("thermometerPoint", &ThermometerPosition::thermometerPoint);
}
VEXO_REGISTER(TemperatureObject, CustomEditorComponent) {
  b.Field("linkedContainer", &TemperatureObject::linkedContainer)
      .Field("collider", &TemperatureObject::collider)
      .Field("Interactable", &TemperatureObject::Interactable);
}
VEXO_REGISTER(Thermometer, TemperatureObject) { b.Field("kind", &Thermometer::type); }
VEXO_REGISTER(ClassicThermometer, Thermometer) {
  b.Field("line", &ClassicThermometer::line).Field("lineScaler", &ClassicThermometer::lineScaler);
}
VEXO_REGISTER(MouthThermometer, Thermometer) { b.Field("textMesh", &MouthThermometer::textMesh); }
VEXO_REGISTER(LaserThermometer, Thermometer) {
  b.Field("textMesh", &LaserThermometer::textMesh).Field("light", &LaserThermometer::light);
}
VEXO_REGISTER(TemperatureFinisher, TemperatureObject) {
  b.Field("time", &TemperatureFinisher::time).Field("stateName", &TemperatureFinisher::stateName);
}

// ---- Holders ----

Vector3 TemperatureContainer::GetYOnly(Vector3 target) const {
  Vector3 p = transform()->position();
  // Only the height comes from the target: a holder at (3, -8, 0) sent to (0, 1, 5) goes to (3, 1,
  // 0).
  return {p.x, target.y, p.z};
}

void TemperatureContainer::SetPositionYOnly(Vector3 target) { transform()->set_position(GetYOnly(target)); }

void TemperatureContainer::MoveToYOnly(Vector3 target, float time) {
  // A slide still running is stopped first, or two routines would write the same position every
  // frame.
  if (slide_) StopRoutine(slide_);
  slide_ = StartRoutine(Extensions::MoveOverTime(transform(), GetYOnly(target), time));
}

void ThermometerSelectorContainer::OnPointerDown() {
  if (!Interactable) return;
  picked.Invoke(this);
}

// May return null when neither the field nor the object has a collider; TouchSpots skips such a
// spot.
engine::Collider2D* TemperaturePosition::Collider() const {
  if (auto* c = collider.get()) return c;
  return scene_object()->GetComponent<engine::Collider2D>();
}

// ---- Dragged objects ----

void TemperatureObject::Awake() {
  if (!collider.get()) collider = engine::Ref<engine::Collider2D>(scene_object()->GetComponent<engine::Collider2D>());
}

// Release flies back to this point, so record it while the object rests in its place, not in
// mid-flight.
void TemperatureObject::RecordCurrentPosition() { lastPosition_ = transform()->position(); }

void TemperatureObject::StopFlight() {
  if (flight_) StopRoutine(flight_);
  flight_ = {};
}

void TemperatureObject::DragTo(Vector3 point) {
  if (!Interactable) return;
  // The flight back must end before the position is set, or it would pull the object away from the
  // pointer on its next step.
  StopFlight();
  transform()->set_position({point.x, point.y, 0});
  TouchSpots();
}

void TemperatureObject::Release() {
  // Once a spot has taken the object, Interactable is false, so the pointer-up that ends the same
  // drag does not send it home.
  if (!Interactable) return;
  flight_ = StartRoutine(Extensions::Move(transform(), lastPosition_, setUp_.speed));
}

void TemperatureObject::OnPointerDrag() {
  engine::Camera* cam = engine::Camera::main();
  if (engine::Camera* own = setUp_.camera.get()) cam = own;
  if (!cam) return;
  DragTo(cam->ScreenToWorldPoint(engine::Input::mouse_position()));
}

void TemperatureObject::OnPointerUp() { Release(); }

void TemperatureObject::TouchSpots() {
  if (!setUp_.spots.valid()) return;
  Vector3 p = transform()->position();
  for (TemperaturePosition* spot : setUp_.spots()) {
    engine::Collider2D* c = spot->Collider();
    // The object's own position has to lie inside the spot; its collider merely touching is not
    // enough.
    if (!c || !c->OverlapPoint({p.x, p.y})) continue;
    // A refusal moves on to the next spot, so overlapping spots of different kinds can each be
    // tried.
    if (!OnTemperaturePositionCollision(spot)) continue;
    // Settled: nothing may send it back any more.
    StopFlight();
    accepted_ = true;
    if (auto* own = collider.get()) own->set_enabled(false);
    Interactable = false;
    // The spot's callback has just set the new parent, so zero here means that parent's origin;
    // done before the callback, it would be relative to the old one.
    transform()->set_local_position({});
    spot->scene_object()->SetActive(false);
    return;
  }
}

// ---- Thermometers ----

void Thermometer::OnPointerDown() { picked.Invoke(this); }

bool Thermometer::OnTemperaturePositionCollision(TemperaturePosition* spot) {
  auto* place = dynamic_cast<ThermometerPosition*>(spot);
  // A laser thermometer held over a mouth spot is refused here, and a pill or glass spot already
  // fails the cast.
  if (!place || place->Type() != type) return false;
  engine::Transform* point = place->thermometerPoint.get();
  if (!point) point = place->transform();
  // The point moves up beside the spot because TouchSpots deactivates the spot next, and anything
  // still under it would vanish too.
  point->SetParent(place->transform()->parent());
  transform()->SetParent(point);
  // Runs on the patient's side so the scene master owns no stray flight.
  StartRoutine(Record());
  return true;
}

Routine Thermometer::Record() {
  co_yield RecordTemperature();
  if (!hasReading_ || !reading_.hand) co_return;
  // Detached from the patient, the thermometer flies in world space and does not follow the
  // patient's movements.
  transform()->SetParent(nullptr);
  co_yield Extensions::Move(transform(), reading_.hand->position(), setUp_.speed);
  // The hand is fetched again because it may have been destroyed during the flight.
  engine::Transform* hand = reading_.hand.get();
  if (!hand) co_return;
  transform()->SetParent(hand);
  // These tilts are local, so they must follow the parenting to the hand; a classic thermometer
  // keeps the rotation it has.
  if (type == ThermometerType::Mouth) transform()->set_local_euler_angles({0, 0, 15});
  if (type == ThermometerType::Laser) transform()->set_local_euler_angles({0, 0, 210});
  // Raised last, so listeners find the thermometer already in the hand. The early exits above
  // never raise it.
  recorded.Invoke();
}

float ClassicThermometer::ColumnShare(float t, float min, float max) {
  // This avoids dividing by zero: with no range, a temperature below max gives 0 and one at or
  // above it gives 1.
  if (!(max > min)) return t >= max ? 1.0f : 0.0f;
  // For 37.2 between 36 and 38.5 this is 1.2 / 2.5 = 0.48. Nothing is clamped, so 39 gives 1.2.
  return (t - min) / (max - min);
}

namespace {
std::string Format(float v, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// Counts a display up from 0 to `to` in `time` seconds.
Routine CountUp(engine::Ref<engine::TextRenderer> text, float to, int decimals, float time,
                engine::Ref<engine::SpriteRenderer> fade = {}) {
  for (float t = 0; t < time; t += engine::Time::delta_time()) {
    float k = time > 0 ? t / time : 1;
    // Half-way through a count to 37 the display reads 18.5. The reference is checked every frame,
    // as the text may go away between them.
    if (auto* x = text.get()) x->text = Format(to * k, decimals);
    if (auto* f = fade.get()) Extensions::SetAlpha(f, k);
    co_yield nullptr;
  }
  // The loop stops short of a full share, so the exact value is written here; a time of 0 comes
  // straight to this line.
  if (auto* x = text.get()) x->text = Format(to, decimals);
  if (auto* f = fade.get()) Extensions::SetAlpha(f, 1);
}
}  // namespace

Routine ClassicThermometer::RecordTemperature() {
  engine::SpriteRenderer* l = line.get();
  if (!hasReading_ || !l) co_return;
  // With a lineScaler of 2 and a share of 0.48 the column grows to an x scale of 0.96.
  float target = lineScaler * ColumnShare(reading_.temperature, reading_.min, reading_.max);
  engine::Transform* t = l->transform();
  Vector3 from = t->local_scale();
  float time = reading_.time;
  for (float e = 0; e < time; e += engine::Time::delta_time()) {
    t->set_local_scale({from.x + (target - from.x) * (e / time), from.y, from.z});
    co_yield nullptr;
  }
  t->set_local_scale({target, from.y, from.z});
}

Routine MouthThermometer::RecordTemperature() {
  if (!hasReading_) co_return;
  co_yield CountUp(textMesh, reading_.temperature, 1, reading_.time);
}

Routine LaserThermometer::RecordTemperature() {
  if (!hasReading_) co_return;
  if (auto* l = light.get()) l->set_enabled(true);
  // The light fades in with the count, reaching full alpha with the final number, and is switched
  // off right after.
  co_yield CountUp(textMesh, reading_.temperature, 2, reading_.time, light);
  if (auto* l = light.get()) l->set_enabled(false);
}

// ---- Pill and glass ----

void TemperatureFinisher::OnPointerDown() {
  // Only the first tap records the home position; a later tap could catch the object in flight and
  // make a point in mid-air its home.
  if (clicked || !Interactable) return;
  clicked = true;
  RecordCurrentPosition();
}

bool TemperatureFinisher::OnTemperaturePositionCollision(TemperaturePosition* spot) {
  // Any spot that is not a thermometer's is accepted, so pill and glass are told apart only by
  // which spots are active.
  if (dynamic_cast<ThermometerPosition*>(spot)) return false;
  transform()->SetParent(spot->transform()->parent());
  // Handlers run before TouchSpots marks the object accepted and clears Interactable, so they must
  // not rely on either.
  settled.Invoke(this);
  return true;
}
