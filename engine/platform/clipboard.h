#pragma once
// The system clipboard. A windowing module plugs in the real one (SDL's)
// with SetBackend; without one, or when it fails, an in-memory copy serves.
#include <functional>
#include <string>

namespace engine {

class Clipboard {
 public:
  struct Backend {
    std::function<bool(std::string& out)> get;    // false: nothing readable
    std::function<bool(const std::string&)> set;  // false: not stored
  };
  static std::string Get();
  static void Set(const std::string& text);
  static void SetBackend(Backend backend);
  static void Reset();  // no backend, empty text
};

}  // namespace engine
