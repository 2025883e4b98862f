#pragma once
// What the engine is started with; filled from the command line by the app
// and directly by tests.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct EngineOptions {
  std::string content_dir;     // empty: the content folder found next to the program or in the source tree
  bool headless = false;       // no window; frames can still be captured
  bool deterministic = false;  // fixed frame time, no sleeping (headless runs and tests)
  float frame_time = 1.0f / 60.0f;
  long frames = -1;             // stop after this many frames (-1: run until quit)
  float seconds = -1;           // stop after this much game-clock time
  std::string screenshot_path;  // a PNG file, or a folder with screenshot_interval
  int screenshot_interval = 0;  // frames between screenshots into a folder (0: last frame only)
  std::string data_dir;         // persistent data (cache below it); empty: XDG folders
  std::string language;         // overrides the system language ("Russian", "ru", ...)
  std::string platform;         // "linux" (default), "android", "ios"
  bool offline = false;
  uint64_t seed = 20261226;
  int width = 1280, height = 720;
  float safe_area[4] = {0, 0, 0, 0};  // x, y, w, h in pixels; all zero: the whole screen
  bool load_start_scene = true;
  bool audio = true;  // open an audio device when not headless
  // Deterministic runs: a frame with transfers in flight waits up to one frame
  // time for the network, so the fixed clock never outruns the server (a
  // download then gets the game time it is given). Tests pace on their own.
  bool network_wait = true;
  // Limits on what content may claim: a picture's width or height (lowered to
  // the renderer's own maximum), and the unpacked size of one bundle's assets.
  int max_image_side = 8192;
  uint64_t max_bundle_unpacked_bytes = 256ull << 20;
};

// Parses the documented command line; false with an error text on bad input.
bool ParseCommandLine(int argc, const char* const* argv, EngineOptions& out, std::string& error);
const char* CommandLineHelp();

}  // namespace engine
