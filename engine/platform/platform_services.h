#pragma once
// What the platform system does in the frame, callable directly by tests that
// run without an engine:
//   Start:      marks the main thread, installs the desktop URL opener (unless
//               a recording one is installed), loads the remote settings;
//   BeginFrame: the ads SDK's frame, then the main-thread queue, then reaping
//               finished opener processes;
//   Shutdown:   joins worker threads and resets every stand-in, so a restart
//               in the same process starts clean.
namespace engine {

class PlatformServices {
 public:
  static void Start();
  static void BeginFrame();
  static void Shutdown();
};

}  // namespace engine
