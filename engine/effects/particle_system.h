#pragma once
// A particle emitter drawn as textured quads, sorted like every renderer.
//
// Simulated once a frame in the animation phase with Time::delta_time()
// (or the unscaled one) times simulation_speed. Emission comes from a rate
// over time and bursts at points of the system's time. Shapes emit in the
// object's local x/y plane: a cone fans out around local +y, a circle
// emits outwards, a box emits upwards from anywhere inside it.
//
// Each system draws from its own random generator (Random::Make(), or
// random_seed when auto_random_seed is off), so particles never disturb
// the game's random sequence.
//
// With collision_enabled, particles hit 2D colliders (not triggers) on
// collision_layers; each hit particle sends OnParticleCollision(this
// system's object) to the components of the hit object, and
// OnParticleCollision(hit object) to this object's components, after the
// frame's simulation. GetCollisionEvents gives the frame's hits per object.
#include <cstdint>
#include <vector>

#include "engine/core/random.h"
#include "engine/effects/min_max.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

class Collider2D;

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemShapeType { Cone, Circle, Box, Point };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

struct ParticleBurst {
  float time = 0;
  int min_count = 30;
  int max_count = 30;
  int cycle_count = 1;  // 0 repeats for ever
  float repeat_interval = 0.01f;
  float probability = 1;
};

struct Particle {
  Vector3 position;  // in the simulation space
  Vector3 velocity;
  float remaining_lifetime = 0;
  float start_lifetime = 1;
  float start_size = 1;
  float size = 1;
  float rotation = 0;  // degrees, counter-clockwise
  Color start_color;
  Color color;
};

struct ParticleCollisionEvent {
  Vector3 intersection;  // world
  Vector3 normal;
  Vector3 velocity;  // world, at the hit
  Ref<Collider2D> collider;
  Ref<SceneObject> object;
};

class ParticleSystem : public Renderer {
 public:
  ParticleSystem();
  ~ParticleSystem() override;

  // Main settings.
  float duration = 5;
  bool looping = true;
  bool play_on_awake = true;
  float start_delay = 0;
  MinMaxCurve start_lifetime{5};
  MinMaxCurve start_speed{5};
  MinMaxCurve start_size{1};
  MinMaxCurve start_rotation{0};  // degrees
  MinMaxGradient start_color;
  float gravity_modifier = 0;  // times Physics2D's gravity
  ParticleSystemSimulationSpace simulation_space = ParticleSystemSimulationSpace::Local;
  float simulation_speed = 1;  // playback speed
  bool use_unscaled_time = false;
  int max_particles = 1000;
  bool auto_random_seed = true;
  uint32_t random_seed = 0;

  // Emission.
  bool emission_enabled = true;
  MinMaxCurve rate_over_time{10};  // particles per second
  std::vector<ParticleBurst> bursts;

  // Shape.
  bool shape_enabled = true;
  ParticleSystemShapeType shape_type = ParticleSystemShapeType::Cone;
  float shape_angle = 25;  // cone half-angle, degrees
  float shape_radius = 1;
  float shape_arc = 360;  // circle, degrees
  Vector3 shape_box{1, 1, 0};

  // Over lifetime: colour and size multipliers from birth to death.
  bool color_over_lifetime_enabled = false;
  Color color_over_lifetime_start = Color::white();
  Color color_over_lifetime_end{1, 1, 1, 0};
  bool size_over_lifetime_enabled = false;
  float size_over_lifetime_start = 1;
  float size_over_lifetime_end = 0;

  // Collision with 2D colliders.
  bool collision_enabled = false;
  uint32_t collision_layers = 0xffffffffu;
  float collision_bounce = 1;         // share of the normal speed kept
  float collision_dampen = 0;         // share of the speed lost
  float collision_lifetime_loss = 0;  // share of the start lifetime lost
  bool collision_send_messages = true;

  // Look: the sprite of every particle (null: a soft white dot).
  Ref<Sprite> sprite;

  void Play(bool with_children = true);
  void Stop(bool with_children = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool with_children = true);
  void Clear(bool with_children = true);
  // Emits now, whatever the emission settings.
  void Emit(int count);
  // Advances by t seconds at once (playing first when stopped).
  void Simulate(float t, bool with_children = true, bool restart = false);

  // With children, for calls by name (animation events, action lists).
  void PlayAll() { Play(true); }
  void StopAll() { Stop(true); }
  void ClearAll() { Clear(true); }

  bool is_playing() const { return playing_ && !paused_; }
  bool is_emitting() const { return playing_ && emitting_ && !paused_; }
  bool is_paused() const { return paused_; }
  bool is_stopped() const { return !playing_ && !paused_ && particles_.empty(); }
  bool IsAlive(bool with_children = true) const;
  float time() const { return time_; }
  int particle_count() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float playback_speed() const { return simulation_speed; }
  void set_playback_speed(float s) { simulation_speed = s; }

  // Hits of the last simulated frame on `other` (all objects when null).
  int GetCollisionEvents(const SceneObject* other, std::vector<ParticleCollisionEvent>* out = nullptr) const;
  int GetSafeCollisionEventSize() const { return static_cast<int>(collision_events_.size()); }

  // One frame of simulation; the effects system calls it in phase 9.
  void FrameStep(float dt);

  Bounds bounds() const override;
  void Draw(RenderContext& ctx) override;

  static const std::vector<ParticleSystem*>& All();
  // The soft white dot used without a sprite.
  static Sprite* DefaultSprite();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<ParticleSystem*> Family(bool with_children);
  void Advance(float dt);
  void EmitOne();
  void MoveParticles(float dt);
  void BurstsBetween(float from, float to);
  Vector3 ToWorld(Vector3 p) const;
  void DeliverCollisions();
  RandomGenerator& rng();

  std::vector<Particle> particles_;
  std::vector<ParticleCollisionEvent> collision_events_;
  RandomGenerator rng_{0};
  bool seeded_ = false;
  bool playing_ = false;
  bool emitting_ = false;
  bool paused_ = false;
  float time_ = 0;
  float delay_left_ = 0;
  float emit_accumulator_ = 0;
};

}  // namespace engine
