// Plugs the 2D world into the frame: one step after each FixedUpdate pass,
// and a picker so pointer presses reach 2D colliders.
#include "engine/core/scene_object.h"
#include "engine/core/subsystem.h"
#include "engine/core/time.h"
#include "engine/input/pickable.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

// Reports the top-most 2D collider under the point: between objects that
// both draw a renderer the one drawn on top wins, otherwise the nearer one.
class Collider2DPicker : public Picker {
 public:
  void Pick(const Camera& camera, Vector2 screen, std::vector<PickHit>& out) override {
    Vector3 w = camera.ScreenToWorldPoint({screen.x, screen.y, 0});
    Vector3 cam = camera.transform()->position();
    Vector3 fwd = camera.transform()->forward();
    bool found = false;
    PickHit best;
    const Renderer* best_renderer = nullptr;
    for (Collider2D* c : Physics2D::OverlapPointAll({w.x, w.y})) {
      SceneObject* o = c->scene_object();
      if (o->is_destroying() || !o->active_in_hierarchy() || o->layer() == kIgnoreRaycastLayer ||
          !camera.DrawsLayer(o->layer()))
        continue;
      float d = Vector3::Dot(c->transform()->position() - cam, fwd);
      if (d < 0) continue;  // behind the camera
      const Renderer* r = o->GetComponent<Renderer>();
      bool better = !found;
      if (found) {
        if (r && best_renderer && r != best_renderer)
          better = Renderer::DrawsBefore(best_renderer, r);
        else
          better = d < best.distance;
      }
      if (better) {
        best = {o, c, d};
        best_renderer = r;
        found = true;
      }
    }
    if (found) out.push_back(best);
  }

 private:
  static constexpr int kIgnoreRaycastLayer = 2;
};

class PhysicsSystem : public EngineSystem {
 public:
  void Start(const EngineOptions&) override { Pickers::Register(&picker_); }
  void PhysicsStep() override { Physics2D::Simulate(Time::fixed_delta_time()); }
  void Shutdown() override {
    Pickers::Unregister(&picker_);
    Physics2D::Reset();
    LayerMask::Reset();
  }
  ~PhysicsSystem() override { Pickers::Unregister(&picker_); }

 private:
  Collider2DPicker picker_;
};

}  // namespace

VEXO_SYSTEM(PhysicsSystem, 500);

}  // namespace engine
