#pragma once
// The seam between the runtime and the modules above core. A module
// registers a system at static-initialisation time; the Engine creates every
// registered system at start (in `order`) and calls its phase hooks inside
// the frame (see engine/runtime/engine.h for the frame order).
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct EngineOptions;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void Start(const EngineOptions&) {}
  virtual void BeginFrame() {}      // 1: platform events (input state, window)
  virtual void LoadingStep() {}     // 3: after scene loading progressed
  virtual void PhysicsStep() {}     // 5: after each FixedUpdate pass
  virtual void DispatchInput() {}   // 6: UI first, then colliders
  virtual void Animate() {}         // 9: animation, skeletons, tweens, particles
  virtual void Render() {}          // 11: cameras, canvases, GUI; present or capture
  virtual void EndFrame() {}        // after end-of-frame routines
  virtual void BeforeShutdown() {}  // engine shutdown, while the scenes still exist
  virtual void Shutdown() {}        // engine shutdown, in reverse order
  // After Shutdown: true when the run did not do what it was asked (the run exits with 1).
  virtual bool failed() const { return false; }
};

struct SystemEntry {
  std::string name;
  int order;
  std::function<std::unique_ptr<EngineSystem>()> make;
};

class Systems {
 public:
  static bool Register(std::string name, int order, std::function<std::unique_ptr<EngineSystem>()> make);
  static const std::vector<SystemEntry>& Entries();
};

// Registers a system type: VEXO_SYSTEM(PhysicsSystem, 300);
#define VEXO_SYSTEM(Type, order)                                            \
  [[maybe_unused]] static const bool VEXO_SYS_CAT(vexo_system_, __LINE__) = \
      ::engine::Systems::Register(#Type, order, [] { return std::make_unique<Type>(); })
#define VEXO_SYS_CAT_(a, b) a##b
#define VEXO_SYS_CAT(a, b) VEXO_SYS_CAT_(a, b)

}  // namespace engine
