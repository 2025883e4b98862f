// Hooks the HTTP pump into the frame: transfers move and their callbacks run
// at the start of each frame, so everything later in the frame sees them.
#include "engine/core/subsystem.h"
#include "engine/net/http.h"
#include "engine/net/network.h"

namespace engine {
namespace {
class NetSystem : public EngineSystem {
 public:
  void BeginFrame() override { Http::Update(); }
  void Shutdown() override {
    Http::Shutdown();
    Network::Reset();
  }
};
VEXO_SYSTEM(NetSystem, 150);
}  // namespace
}  // namespace engine
