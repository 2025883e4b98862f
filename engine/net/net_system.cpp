// Hooks the HTTP pump into the frame: transfers move and their callbacks run
// at the start of each frame, so everything later in the frame sees them.
#include <cmath>

#include "engine/core/engine_options.h"
#include "engine/core/subsystem.h"
#include "engine/net/http.h"
#include "engine/net/network.h"

namespace engine {
namespace {
class NetSystem : public EngineSystem {
 public:
  void Start(const EngineOptions& o) override {
    wait_ms_ = o.deterministic && o.network_wait ? static_cast<int>(std::lround(o.frame_time * 1000.0f)) : 0;
  }
  void BeginFrame() override {
    // Returns at once on activity: a quick server costs nothing, a slow one
    // sees the game clock go no faster than its own.
    if (wait_ms_ > 0) Http::Poll(wait_ms_);
    Http::Update();
  }
  void Shutdown() override {
    Http::Shutdown();
    Network::Reset();
  }

 private:
  int wait_ms_ = 0;
};
VEXO_SYSTEM(NetSystem, 150);
}  // namespace
}  // namespace engine
