#include <cstdlib>
#include <string>

#include "engine/runtime/engine_options.h"

namespace engine {

const char* CommandLineHelp() {
  return "usage: app [--headless] [--frames N | --seconds S] [--screenshot FILE|DIR [--screenshot-interval N]]\n"
         "           [--data-dir DIR] [--content DIR] [--lang LANGUAGE] [--platform linux|android|ios]\n"
         "           [--offline] [--seed N] [--size WxH] [--safe-area X,Y,W,H] [--deterministic]\n"
         "           [--key Escape|Space|Return@SECONDS] [--tap X,Y@SECONDS]\n"
         "           [--drag X1,Y1:X2,Y2@SECONDS]\n";
}

bool ParseCommandLine(int argc, const char* const* argv, EngineOptions& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    try {
      if (a == "--headless")
        o.headless = true;
      else if (a == "--deterministic")
        o.deterministic = true;
      else if (a == "--offline")
        o.offline = true;
      else if (a == "--frames") {
        if (!value(v)) return false;
        o.frames = std::stol(v);
      } else if (a == "--seconds") {
        if (!value(v)) return false;
        o.seconds = std::stof(v);
      } else if (a == "--screenshot") {
        if (!value(o.screenshot_path)) return false;
      } else if (a == "--screenshot-interval") {
        if (!value(v)) return false;
        o.screenshot_interval = std::stoi(v);
      } else if (a == "--data-dir") {
        if (!value(o.data_dir)) return false;
      } else if (a == "--content") {
        if (!value(o.content_dir)) return false;
      } else if (a == "--lang") {
        if (!value(o.language)) return false;
      } else if (a == "--platform") {
        if (!value(o.platform)) return false;
      } else if (a == "--seed") {
        if (!value(v)) return false;
        o.seed = std::stoull(v);
      } else if (a == "--size") {
        if (!value(v)) return false;
        auto x = v.find('x');
        if (x == std::string::npos) {
          error = "--size takes WxH";
          return false;
        }
        o.width = std::stoi(v.substr(0, x));
        o.height = std::stoi(v.substr(x + 1));
      } else if (a == "--safe-area") {
        if (!value(v)) return false;
        size_t pos = 0;
        for (int k = 0; k < 4; ++k) {
          size_t used = 0;
          o.safe_area[k] = std::stof(v.substr(pos), &used);
          pos += used + 1;
        }
      } else if (a == "--help" || a == "-h") {
        error = CommandLineHelp();
        return false;
      } else {
        error = "unknown option " + a + "\n" + CommandLineHelp();
        return false;
      }
    } catch (const std::exception&) {
      error = "bad value for " + a;
      return false;
    }
  }
  if (o.width <= 0 || o.height <= 0) {
    error = "--size must be positive";
    return false;
  }
  return true;
}

}  // namespace engine
