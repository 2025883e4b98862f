/*
 * Small components that animate or mirror something each frame: following a transform, copying a
 * button's tint, pulsing or popping a scale, and turning. The scale effects run as routines built
 * on Extensions::ScaleOverTime, while the others compute their result directly in a frame
 * callback.
 */
#include "game/foundation/controls/followers.h"

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "game/foundation/utilities/extensions.h"

using engine::Vector3;

VEXO_ENUM(PositionFollower::When,
          {{"AfterUpdate", PositionFollower::When::AfterUpdate}, {"EndOfFrame", PositionFollower::When::EndOfFrame}});
VEXO_ENUM(PositionFollower::Type,
          {{"Exact", PositionFollower::Type::Exact}, {"Smooth", PositionFollower::Type::Smooth}});
VEXO_REGISTER(PositionFollower, engine::Behaviour) {
  using P = PositionFollower;
  b.Field("when", &P::when)
      .Field("followType", &P::type)  // "type" names the component in scene data
      .Field("toFollow", &P::toFollow)
      .Field("offsets", &P::offsets)
      .Field("offset", &P::offset)
      .Field("followX", &P::followX)
      .Field("followY", &P::followY)
      .Field("followZ", &P::followZ)
      .Field("speed", &P::speed);
}
VEXO_REGISTER(ColorFollower, engine::Behaviour) {
  b.Field("target", &ColorFollower::target).Field("from", &ColorFollower::from);
}
VEXO_REGISTER(Scaler, engine::Behaviour) {
  b.Field("from", &Scaler::from)
      .Field("to", &Scaler::to)
      .Field("time", &Scaler::time)
      .Field("beginWithCurrent", &Scaler::beginWithCurrent)
      .Field("beginWithFrom", &Scaler::beginWithFrom);
}
VEXO_REGISTER(ScaleOverTime, engine::Behaviour) {
  b.Field("time", &ScaleOverTime::time).Field("clickAction", &ScaleOverTime::clickAction);
}
VEXO_REGISTER(Rotator, engine::Behaviour) { b.Field("speed", &Rotator::speed).Field("direction", &Rotator::direction); }

// The first entry whose aspect matches wins, so the order of offsets matters. With no match the
// offset set in the scene stays.
void PositionFollower::Awake() {
  engine::Vector2 a = AspectMaster::GetAspect();
  for (const APosition& o : offsets)
    if (AspectMaster::Matches(o.aspect, a)) {
      offset = o.position;
      break;
    }
}

// With only followX on, a target at (5, 2), offset (1, 1) and the object at (0, 7), the goal is
// (6, 7). Smooth mode covers at most speed times the frame time per call and does not overshoot.
void PositionFollower::Follow() {
  engine::Transform* target = toFollow.get();
  if (!target) return;
  Vector3 p = transform()->position();
  Vector3 f = target->position();
  // The offset applies on the followed axes only: on the others the object keeps its own place.
  Vector3 t{followX ? f.x + offset.x : p.x, followY ? f.y + offset.y : p.y, followZ ? f.z + offset.z : p.z};
  if (type == Type::Exact)
    transform()->set_position(t);
  else
    transform()->set_position(Vector3::MoveTowards(p, t, speed * engine::Time::delta_time()));
}

void PositionFollower::OnEnable() {
  if (when == When::EndOfFrame) loop_ = StartRoutine(EndOfFrameLoop());
}

void PositionFollower::OnDisable() {
  if (loop_) StopRoutine(loop_);
  // Stopping the loop here prevents a second one from running beside it after the next OnEnable.
  loop_ = {};
}

void PositionFollower::LateUpdate() {
  if (when == When::AfterUpdate) Follow();
}

engine::Routine PositionFollower::EndOfFrameLoop() {
  for (;;) {
    co_yield engine::WaitEndOfFrame{};
    Follow();
  }
}

void ColorFollower::Update() {
  engine::Image* img = target.get();
  engine::Button* b = from.get();
  if (!img || !b) return;
  engine::Color c = b->colors.normal_color;
  if (!b->interactable) {
    engine::Color d = b->colors.disabled_color;
    c = {c.r * d.r, c.g * d.g, c.b * d.b, c.a * d.a};
  }
  img->color = c;
}

void Scaler::Awake() { StartRoutine(beginWithCurrent ? Begin() : Pulse()); }

engine::Routine Scaler::Begin() {
  co_yield Extensions::ScaleOverTime(transform(), beginWithFrom ? from : to, time);
  StartRoutine(Pulse());
}

engine::Routine Scaler::Pulse() {
  // Swapping local copies reverses the direction after each pass and leaves the fields alone, so
  // changing them later does not affect a running pulse.
  Vector3 a = from, b = to;
  for (;;) {
    co_yield Extensions::ScaleOverTime(transform(), a, b, time);
    std::swap(a, b);
  }
}

void ScaleOverTime::Start() {
  // The full scale must be read before Pop sets it to zero, since it is the size every later pop
  // grows to.
  to = transform()->local_scale();
  StartRoutine(Pop());
}

void ScaleOverTime::OnEnable() {
  if (auto* c = clickAction.get()) c->interactable = false;
  // Until Start has captured a scale, the first pop is left to it; later enables replay the pop
  // from here. The button stays locked until Pop ends.
  if (to.sqr_magnitude() >= 1e-10f) StartRoutine(Pop());
}

void ScaleOverTime::OnDisable() { StopAllRoutines(); }

engine::Routine ScaleOverTime::Pop() {
  transform()->set_local_scale(Vector3{});
  co_yield Extensions::ScaleOverTime(transform(), to, time);
  if (auto* c = clickAction.get()) c->interactable = true;
}

void Rotator::Update() {
  // Scaling by the frame time makes speed a rate per second: speed 90 with a 0.02 s frame adds 1.8
  // along a unit direction.
  transform()->set_euler_angles(transform()->euler_angles() + direction * (speed * engine::Time::delta_time()));
}
