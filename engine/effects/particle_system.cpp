/*
 * Simulates particles on the CPU and draws them as one batch of quads. Each FrameStep has a fixed
 * order: living particles move and collide, then the clock advances and emits new ones, then
 * collision messages go out. Advance turns elapsed time into counts for Emit, which fills
 * particles_ through EmitOne. Play, Stop and Pause mainly set flags that the next step reads.
 * Positions are kept in simulation space, so collision, bounds and drawing pass them through
 * ToWorld.
 */
#include "engine/effects/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/live_list.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/graphics.h"

namespace engine {
namespace {

std::vector<ParticleSystem*>& Systems() { return LiveList<ParticleSystem>(); }

// Positive angles turn counter-clockwise: {1, 0} by 90 degrees gives {0, 1}.
Vector2 Rotate(Vector2 v, float degrees) {
  float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

ParticleSystem::ParticleSystem() { Systems().push_back(this); }

ParticleSystem::~ParticleSystem() {
  auto& v = Systems();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

// This is the live list itself, changed by every constructor and destructor. Copy it before
// running anything that may create or destroy systems.
const std::vector<ParticleSystem*>& ParticleSystem::All() { return Systems(); }

Sprite* ParticleSystem::DefaultSprite() {
  static Ref<Sprite> dot;
  // Built on first use, and again if the Ref has become null.
  if (!dot) {
    const int n = 32;
    Texture* tex = Texture::CreateSolid(n, n, Color::clear());
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        // Alpha falls with distance from the centre and is doubled, so the dot is solid out to
        // half its radius and then fades: distance 0.75 gives 0.25 * 2 = 0.5, and the corners are
        // clear.
        float a = mathf::Clamp01(1 - std::sqrt(dx * dx + dy * dy));
        tex->SetPixel(x, y, {1, 1, 1, std::min(1.0f, a * 2)});
      }
    tex->MarkChanged();
    Sprite* s = Sprite::Create(tex, {}, {0.5f, 0.5f}, n);
    s->set_owns_texture(true);
    s->set_name("Default-Particle");
    dot = s;
  }
  return dot.get();
}

RandomGenerator& ParticleSystem::rng() {
  // Seeding waits for the first draw, so settings assigned after construction still count. Once
  // seeded, changing random_seed has no effect here.
  if (!seeded_) {
    rng_ = auto_random_seed ? Random::Make() : RandomGenerator(random_seed);
    seeded_ = true;
  }
  return rng_;
}

void ParticleSystem::OnEnable() {
  if (play_on_awake) Play(false);
}

void ParticleSystem::OnDisable() {
  particles_.clear();
  collision_events_.clear();
  // Clearing paused_ matters: otherwise Play on the next enable would only lift the pause and not
  // start the clock.
  playing_ = emitting_ = paused_ = false;
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool with_children) {
  if (!with_children) return {this};
  return GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool with_children) {
  for (ParticleSystem* ps : Family(with_children)) {
    // A paused system resumes where it was, with its clock and remaining delay intact.
    if (ps->paused_) {
      ps->paused_ = false;
      continue;
    }
    // Already emitting means nothing to do. A one-shot that has stopped emitting but still has
    // particles passes this test and starts over, keeping those particles.
    if (ps->playing_ && ps->emitting_) continue;
    ps->playing_ = ps->emitting_ = true;
    ps->time_ = 0;
    ps->emit_accumulator_ = 0;
    ps->delay_left_ = ps->start_delay;
  }
}

// Without clearing, living particles play out their lifetimes, because FrameStep moves them
// whether or not playing_ is set. Dropping paused_ is what lets them go on.
void ParticleSystem::Stop(bool with_children, ParticleSystemStopBehavior behavior) {
  for (ParticleSystem* ps : Family(with_children)) {
    ps->playing_ = ps->emitting_ = ps->paused_ = false;
    ps->time_ = 0;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->particles_.clear();
  }
}

void ParticleSystem::Pause(bool with_children) {
  // An idle, empty system is not marked paused, since the next Play would then only lift the pause
  // instead of starting it.
  for (ParticleSystem* ps : Family(with_children))
    if (ps->playing_ || !ps->particles_.empty()) ps->paused_ = true;
}

void ParticleSystem::Clear(bool with_children) {
  for (ParticleSystem* ps : Family(with_children)) ps->particles_.clear();
}

void ParticleSystem::Simulate(float t, bool with_children, bool restart) {
  for (ParticleSystem* ps : Family(with_children)) {
    if (restart) {
      ps->particles_.clear();
      ps->playing_ = false;
    }
    if (!ps->playing_) ps->Play(false);
    ps->paused_ = false;
    // The whole of t is taken as one step, still scaled by simulation_speed, and the system runs
    // on afterwards.
    ps->FrameStep(t);
  }
}

bool ParticleSystem::IsAlive(bool with_children) const {
  // The const_cast is needed because Family is not const; the loop only reads.
  for (ParticleSystem* ps : const_cast<ParticleSystem*>(this)->Family(with_children))
    if (ps->is_emitting() || !ps->particles_.empty()) return true;
  return false;
}

void ParticleSystem::Emit(int count) {
  // Particles beyond max_particles are dropped, not queued. Playing state is not checked, so a
  // stopped system can emit too.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < max_particles; ++i) EmitOne();
}

Vector3 ParticleSystem::ToWorld(Vector3 p) const {
  return simulation_space == ParticleSystemSimulationSpace::World ? p : transform()->TransformPoint(p);
}

void ParticleSystem::EmitOne() {
  // All draws come from this system's generator, so changing their order or number changes what a
  // fixed random_seed produces.
  RandomGenerator& r = rng();
  // With the shape disabled, or for Point, particles start at the origin and head along local up.
  // Box keeps that direction as well.
  Vector2 pos, dir{0, 1};
  if (shape_enabled) {
    switch (shape_type) {
      case ParticleSystemShapeType::Cone: {
        float u = r.Range(-1.0f, 1.0f);
        pos = {u * shape_radius, 0};
        // The same u sets place and tilt. With u = 1 and an angle of 25, the right edge gets
        // direction (0.42, 0.91), leaning right.
        dir = Rotate({0, 1}, -u * shape_angle);  // the fan opens outwards from the base
        break;
      }
      case ParticleSystemShapeType::Circle: {
        float a = r.Range(0.0f, shape_arc);
        dir = Rotate({1, 0}, a);
        // The distance is drawn evenly along the radius, so particles are denser near the centre.
        // Each one flies straight outwards.
        pos = dir * (shape_radius * r.value());
        break;
      }
      case ParticleSystemShapeType::Box:
        pos = {r.Range(-0.5f, 0.5f) * shape_box.x, r.Range(-0.5f, 0.5f) * shape_box.y};
        break;
      case ParticleSystemShapeType::Point:
        break;
    }
  }
  Particle p;
  float speed = start_speed.Evaluate(r);
  Vector3 local{pos.x, pos.y, 0};
  Vector3 vel{dir.x * speed, dir.y * speed, 0};
  if (simulation_space == ParticleSystemSimulationSpace::World) {
    // The point takes the emitter's full matrix, but the velocity only its rotation, so scaling
    // the emitter spreads the births without changing world speed.
    p.position = transform()->TransformPoint(local);
    p.velocity = transform()->TransformDirection(vel);
  } else {
    p.position = local;
    p.velocity = vel;
  }
  // The floor keeps the division by start_lifetime in MoveParticles away from zero.
  p.start_lifetime = std::max(start_lifetime.Evaluate(r), 1e-4f);
  p.remaining_lifetime = p.start_lifetime;
  p.start_size = p.size = start_size.Evaluate(r);
  p.rotation = start_rotation.Evaluate(r);
  p.start_color = p.color = start_color.Evaluate(r);
  particles_.push_back(p);
}

void ParticleSystem::BurstsBetween(float from, float to) {
  // Bursts whose moment lies in [from, to) of the system's time.
  for (const ParticleBurst& b : bursts) {
    // Zero or fewer cycles means repeating until the duration ends; the break below stops the
    // loop. The interval floor keeps repeats from all landing on one moment.
    int cycles = b.cycle_count <= 0 ? 1 << 20 : b.cycle_count;
    float interval = std::max(b.repeat_interval, 1e-4f);
    for (int c = 0; c < cycles; ++c) {
      float at = b.time + c * interval;
      if (at >= to || at > duration) break;
      // Half-open windows make neighbouring frames meet without firing a cycle twice. With time 0
      // and interval 0.5, the window [0.4, 0.6) fires only the cycle at 0.5.
      if (at < from) continue;
      // Each cycle is drawn separately. A probability of 1 or more uses no random number, and
      // neither do equal counts below.
      if (b.probability < 1 && rng().value() > b.probability) continue;
      int lo = std::min(b.min_count, b.max_count), hi = std::max(b.min_count, b.max_count);
      Emit(lo == hi ? lo : rng().Range(lo, hi + 1));
    }
  }
}

void ParticleSystem::FrameStep(float dt) {
  // Cleared even when paused, so GetCollisionEvents reports only the latest step.
  collision_events_.clear();
  if (paused_ || dt <= 0) return;
  dt *= std::max(simulation_speed, 0.0f);
  // Particles born this frame start at the emitter with their whole lifetime.
  MoveParticles(dt);
  if (playing_) Advance(dt);
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;  // a finished one-shot
  // Must stay last: the hooks it calls may destroy this system, so no member may be used
  // afterwards.
  DeliverCollisions();
}

void ParticleSystem::Advance(float dt) {
  if (delay_left_ > 0) {
    delay_left_ -= dt;
    if (delay_left_ > 0) return;
    // The part of the frame beyond the delay still counts: 0.1 left and a step of 0.25 gives 0.15
    // of emission.
    dt = -delay_left_;
    delay_left_ = 0;
  }
  if (!emitting_) return;
  float from = time_;
  float to = time_ + dt;
  float length = std::max(duration, 1e-3f);
  // Each pass covers the time up to the end of the current loop. With length 5, time 4.9 and a
  // step of 0.3, the first pass emits for 0.1 and the second for 0.2, leaving time_ at 0.2.
  while (true) {
    float end = std::min(to, length);
    if (emission_enabled) {
      float rate = std::max(rate_over_time.Evaluate(rng()), 0.0f);
      emit_accumulator_ += rate * (end - from);
      int n = static_cast<int>(emit_accumulator_);
      // The fraction carries over, so low rates still emit. At 10 per second and steps of 0.016,
      // each adds 0.16; the seventh reaches 1.12, emits one and keeps 0.12.
      emit_accumulator_ -= n;
      Emit(n);
      // A one-shot has no next loop, so its last window reaches slightly past the end to include a
      // burst set exactly at the duration.
      BurstsBetween(from, end == length && !looping ? length + 1e-4f : end);
    }
    if (to < length) {
      time_ = to;
      return;
    }
    if (!looping) {
      time_ = length;
      emitting_ = false;
      return;
    }
    to -= length;
    from = 0;
    // Landing exactly on the end starts the next loop at 0, whose bursts then belong to the next
    // step's window.
    if (to <= 0) {
      time_ = 0;
      return;
    }
  }
}

void ParticleSystem::MoveParticles(float dt) {
  // Gravity is a world vector, so local-space particles need it turned into the emitter's frame.
  // For an emitter turned 90 degrees counter-clockwise, (0, -9.8) becomes (-9.8, 0) locally, which
  // is still down in the world.
  Vector2 g2 = Physics2D::gravity() * gravity_modifier;
  Vector3 gravity{g2.x, g2.y, 0};
  if (simulation_space == ParticleSystemSimulationSpace::Local)
    gravity = transform()->InverseTransformDirection(gravity);
  bool collide = collision_enabled && dt > 0;
  // Particle paths start inside colliders they were born in: those are not hits.
  bool saved_start = Physics2D::queries_start_in_colliders;
  if (collide) Physics2D::queries_start_in_colliders = false;
  // Survivors are packed to the front in place. keep never passes i, so nothing unread is
  // overwritten, and birth order is preserved.
  size_t keep = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.remaining_lifetime -= dt;
    if (p.remaining_lifetime <= 0) continue;
    // Velocity changes before position: from rest, gravity -10 and a step of 0.1 give velocity -1
    // and a move of -0.1.
    p.velocity += gravity * dt;
    Vector3 from = p.position;
    p.position += p.velocity * dt;
    if (collide) {
      // Both ends use the emitter's present transform, so moving the emitter does not by itself
      // sweep local particles through colliders.
      Vector3 wa = ToWorld(from), wb = ToWorld(p.position);
      Vector2 d{wb.x - wa.x, wb.y - wa.y};
      float len = d.magnitude();
      // A path this short gives the ray no usable direction.
      if (len > 1e-6f) {
        for (const RaycastHit2D& hit : Physics2D::RaycastAll({wa.x, wa.y}, d, len, collision_layers)) {
          if (hit.collider->is_trigger) continue;
          Vector3 wvel = simulation_space == ParticleSystemSimulationSpace::World
                             ? p.velocity
                             : transform()->TransformDirection(p.velocity);
          // The event records the velocity before the bounce, and is kept even if this hit ends
          // the particle.
          collision_events_.push_back({{hit.point.x, hit.point.y, wb.z},
                                       {hit.normal.x, hit.normal.y, 0},
                                       wvel,
                                       hit.collider,
                                       hit.collider->scene_object()});
          // Bounce off the surface, a little outside it.
          Vector2 n = hit.normal, v{wvel.x, wvel.y};
          float vn = Vector2::Dot(v, n);
          // Only motion into the surface is reversed. With v = (3, -4), n = (0, 1) and bounce 0.5,
          // vn is -4 and v becomes (3, 2); bounce 0 leaves a slide along the surface.
          if (vn < 0) v -= n * (vn * (1 + collision_bounce));
          v *= (1 - collision_dampen);
          Vector3 wpos{hit.point.x + n.x * 0.01f, hit.point.y + n.y * 0.01f, wb.z};
          Vector3 nv{v.x, v.y, wvel.z};
          if (simulation_space == ParticleSystemSimulationSpace::World) {
            p.position = wpos;
            p.velocity = nv;
          } else {
            p.position = transform()->InverseTransformPoint(wpos);
            p.velocity = transform()->InverseTransformDirection(nv);
          }
          // The loss is a share of the starting lifetime, not of what remains: 0.25 of 4 seconds
          // costs 1 second per hit.
          p.remaining_lifetime -= p.start_lifetime * collision_lifetime_loss;
          // One solid hit per particle and step; the travel left after the bounce is dropped. This
          // relies on hits arriving nearest first.
          break;
        }
        if (p.remaining_lifetime <= 0) continue;
      }
    }
    // Runs from 0 at birth towards 1 at death. Colour and size are worked out from the start
    // values each step, so changes do not compound.
    float t = 1 - p.remaining_lifetime / p.start_lifetime;
    p.color = color_over_lifetime_enabled
                  ? p.start_color * Color::Lerp(color_over_lifetime_start, color_over_lifetime_end, t)
                  : p.start_color;
    p.size = size_over_lifetime_enabled
                 ? p.start_size * mathf::LerpUnclamped(size_over_lifetime_start, size_over_lifetime_end, t)
                 : p.start_size;
    particles_[keep++] = p;
  }
  particles_.resize(keep);
  // The flag is shared by all Physics2D queries, so any early return added above must restore it
  // too.
  Physics2D::queries_start_in_colliders = saved_start;
}

void ParticleSystem::DeliverCollisions() {
  // With messages off, the events can still be read through GetCollisionEvents.
  if (collision_events_.empty() || !collision_send_messages) return;
  Ref<SceneObject> self = scene_object();
  // Copied: hooks may destroy this system or start another frame's worth of events.
  std::vector<Ref<SceneObject>> hits;
  for (auto& e : collision_events_) hits.push_back(e.object);
  // One round per event, so an object hit by three particles is told three times. Its components
  // hear first, then this object's own.
  for (Ref<SceneObject>& hit : hits) {
    SceneObject* target = hit.get();
    if (!target || !self || target->is_destroying()) continue;
    // Components are copied as well, since a hook may add or remove them. The Refs are tested
    // again before each call because an earlier hook may have destroyed either side.
    std::vector<Ref<Component>> comps(target->components().begin(), target->components().end());
    for (auto& c : comps)
      if (c && !c->is_destroying() && self) c->OnParticleCollision(self.get());
    if (!self || !hit) continue;
    std::vector<Ref<Component>> own(self->components().begin(), self->components().end());
    for (auto& c : own)
      if (c && !c->is_destroying() && hit) c->OnParticleCollision(hit.get());
  }
}

// A null other matches every event, and a null out only counts. A given list is emptied first,
// even when nothing matches.
int ParticleSystem::GetCollisionEvents(const SceneObject* other, std::vector<ParticleCollisionEvent>* out) const {
  if (out) out->clear();
  int n = 0;
  for (auto& e : collision_events_) {
    if (other && e.object.get() != other) continue;
    ++n;
    if (out) out->push_back(e);
  }
  return n;
}

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return Renderer::bounds();
  Vector3 lo, hi;
  bool first = true;
  for (const Particle& p : particles_) {
    Vector3 w = ToWorld(p.position);
    // The absolute value keeps the box from turning inside out when a size is negative.
    float h = std::fabs(p.size) / 2;
    Vector3 a{w.x - h, w.y - h, w.z}, b{w.x + h, w.y + h, w.z};
    // The first particle seeds the box; starting from zero vectors would stretch it to the world
    // origin.
    if (first) {
      lo = a;
      hi = b;
      first = false;
    }
    lo = {std::min(lo.x, a.x), std::min(lo.y, a.y), std::min(lo.z, a.z)};
    hi = {std::max(hi.x, b.x), std::max(hi.y, b.y), std::max(hi.z, b.z)};
  }
  // Bounds takes the centre and half the size: lo 2 and hi 6 give 4 and 2.
  return {(lo + hi) / 2, (hi - lo) / 2};
}

void ParticleSystem::Draw(RenderContext& ctx) {
  if (particles_.empty()) return;
  Sprite* s = sprite ? sprite.get() : DefaultSprite();
  Texture* tex = s ? s->texture.get() : nullptr;
  // Ordered like the corners below: bottom-left, top-left, top-right, bottom-right. These cover
  // the full texture, with v = 1 at the bottom, unless the sprite supplies its own.
  Vector2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  if (s) s->GetUVs(uv);
  std::vector<Vector3> pos;
  std::vector<Vector2> uvs;
  std::vector<Color> cols;
  std::vector<int> idx;
  pos.reserve(particles_.size() * 4);
  for (const Particle& p : particles_) {
    // Only the centre goes through the emitter's transform, so quads stay flat in world XY and
    // keep their size whatever its rotation or scale.
    Vector3 c = ToWorld(p.position);
    float h = p.size / 2;
    Vector2 corners[4] = {{-h, -h}, {-h, h}, {h, h}, {h, -h}};
    int base = static_cast<int>(pos.size());
    for (int k = 0; k < 4; ++k) {
      Vector2 r = p.rotation != 0 ? Rotate(corners[k], p.rotation) : corners[k];
      pos.push_back({c.x + r.x, c.y + r.y, c.z});
      uvs.push_back(uv[k]);
      cols.push_back(p.color);
    }
    // Two triangles share the diagonal from corner 0 to 2. The third particle has base 8 and gives
    // 8, 9, 10 and 8, 10, 11.
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
  }
  ctx.DrawGeometry(tex, pos.data(), uvs.data(), cols.data(), static_cast<int>(pos.size()), idx.data(),
                   static_cast<int>(idx.size()));
}

VEXO_ENUM(ParticleSystemSimulationSpace,
          {{"Local", ParticleSystemSimulationSpace::Local}, {"World", ParticleSystemSimulationSpace::World}});
VEXO_ENUM(ParticleSystemShapeType, {{"Cone", ParticleSystemShapeType::Cone},
                                    {"Circle", ParticleSystemShapeType::Circle},
                                    {"Box", ParticleSystemShapeType::Box},
                                    {"Point", ParticleSystemShapeType::Point}});
VEXO_ENUM(ParticleSystemStopBehavior, {{"StopEmittingAndClear", ParticleSystemStopBehavior::StopEmittingAndClear},
                                       {"StopEmitting", ParticleSystemStopBehavior::StopEmitting}});

VEXO_REGISTER(ParticleBurst, void) {
  b.Field("time", &ParticleBurst::time)
      .Field("min_count", &ParticleBurst::min_count)
      .Field("max_count", &ParticleBurst::max_count)
      .Field("cycle_count", &ParticleBurst::cycle_count)
      .Field("repeat_interval", &ParticleBurst::repeat_interval)
      .Field("probability", &ParticleBurst::probability);
}

// Only settings are listed; running state such as the clock and the particles is left out. The
// methods bind to PlayAll, StopAll and ClearAll because Play, Stop and Clear take arguments.
VEXO_REGISTER(ParticleSystem, engine::Renderer) {
  b.Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("play_on_awake", &ParticleSystem::play_on_awake)
      .Field("start_delay", &ParticleSystem::start_delay)
      .Field("start_lifetime", &ParticleSystem::start_lifetime)
      .Field("start_speed", &ParticleSystem::start_speed)
      .Field("start_size", &ParticleSystem::start_size)
      .Field("start_rotation", &ParticleSystem::start_rotation)
      .Field("start_color", &ParticleSystem::start_color)
      .Field("gravity_modifier", &ParticleSystem::gravity_modifier)
      .Field("simulation_space", &ParticleSystem::simulation_space)
      .Field("simulation_speed", &ParticleSystem::simulation_speed)
      .Field("use_unscaled_time", &ParticleSystem::use_unscaled_time)
      .Field("max_particles", &ParticleSystem::max_particles)
      .Field("auto_random_seed", &ParticleSystem::auto_random_seed)
      .Field("random_seed", &ParticleSystem::random_seed)
      .Field("emission_enabled", &ParticleSystem::emission_enabled)
      .Field("rate_over_time", &ParticleSystem::rate_over_time)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("shape_enabled", &ParticleSystem::shape_enabled)
      .Field("shape_type", &ParticleSystem::shape_type)
      .Field("shape_angle", &ParticleSystem::shape_angle)
      .Field("shape_radius", &ParticleSystem::shape_radius)
      .Field("shape_arc", &ParticleSystem::shape_arc)
      .Field("shape_box", &ParticleSystem::shape_box)
      .Field("color_over_lifetime_enabled", &ParticleSystem::color_over_lifetime_enabled)
      .Field("color_over_lifetime_start", &ParticleSystem::color_over_lifetime_start)
      .Field("color_over_lifetime_end", &ParticleSystem::color_over_lifetime_end)
      .Field("size_over_lifetime_enabled", &ParticleSystem::size_over_lifetime_enabled)
      .Field("size_over_lifetime_start", &ParticleSystem::size_over_lifetime_start)
      .Field("size_over_lifetime_end", &ParticleSystem::size_over_lifetime_end)
      .Field("collision_enabled", &ParticleSystem::collision_enabled)
      .Field("collision_layers", &ParticleSystem::collision_layers)
      .Field("collision_bounce", &ParticleSystem::collision_bounce)
      .Field("collision_dampen", &ParticleSystem::collision_dampen)
      .Field("collision_lifetime_loss", &ParticleSystem::collision_lifetime_loss)
      .Field("collision_send_messages", &ParticleSystem::collision_send_messages)
      .Field("sprite", &ParticleSystem::sprite)
      .Method("Play", &ParticleSystem::PlayAll)
      .Method("Stop", &ParticleSystem::StopAll)
      .Method("Clear", &ParticleSystem::ClearAll);
}

}  // namespace engine
