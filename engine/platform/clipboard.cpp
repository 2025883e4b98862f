/*
 * Keeps a text in memory beside an optional backend: Set writes to both, and Get prefers the
 * backend. Backend functions are copied under the mutex and called without it, so they can call
 * Clipboard themselves without deadlock.
 */
#include "engine/platform/clipboard.h"

#include <mutex>

namespace engine {
namespace {
struct ClipboardState {
  std::mutex mutex;
  Clipboard::Backend backend;
  std::string text;
};
ClipboardState& C() {
  static ClipboardState c;
  return c;
}
}  // namespace

std::string Clipboard::Get() {
  Backend b;
  {
    std::lock_guard lock(C().mutex);
    b = C().backend;
  }
  std::string out;
  // When the backend returns false, whatever it left in out is dropped.
  if (b.get && b.get(out)) return out;
  std::lock_guard lock(C().mutex);
  return C().text;
}

void Clipboard::Set(const std::string& text) {
  Backend b;
  {
    std::lock_guard lock(C().mutex);
    b = C().backend;
    C().text = text;
  }
  if (b.set) b.set(text);
}

void Clipboard::SetBackend(Backend backend) {
  std::lock_guard lock(C().mutex);
  C().backend = std::move(backend);
}

void Clipboard::Reset() {
  std::lock_guard lock(C().mutex);
  C().backend = {};
  C().text.clear();
}

}  // namespace engine
