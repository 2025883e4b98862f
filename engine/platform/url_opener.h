#pragma once
// Opening web addresses. The desktop opener starts "xdg-open" with the address
// as its one argument (posix_spawnp, no shell) and accepts only http and https
// addresses; anything else is refused with a warning. Tests install the
// recording opener, which applies the same rule and launches nothing.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// http:// or https:// with a host, and no white space or control characters.
bool IsOpenableUrl(const std::string& url);

class DesktopUrlOpener {
 public:
  // Starts a program; argv[0] is looked up on PATH. True when it started.
  using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

  explicit DesktopUrlOpener(Spawner spawner = SpawnProcess) : spawner_(std::move(spawner)) {}
  bool operator()(const std::string& url) const;

  // posix_spawnp with the given argument vector; children are reaped by ReapChildren.
  static bool SpawnProcess(const std::vector<std::string>& argv);
  // Collects finished children without blocking (called once a frame).
  static void ReapChildren();

 private:
  Spawner spawner_;
};

// Records every address it is asked to open; launches nothing.
class RecordingUrlOpener {
 public:
  struct Entry {
    std::string url;
    bool accepted;
  };
  bool operator()(const std::string& url);
  std::vector<Entry> entries() const;
  std::vector<std::string> opened() const;  // the accepted ones
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

class UrlOpeners {
 public:
  // Installs the desktop opener into Application (what the platform system does at start).
  static void InstallDesktop();
  // Installs a fresh recording opener into Application and returns it (kept until the next install or reset).
  static RecordingUrlOpener& InstallRecording();
  static void Reset();  // removes the opener from Application
};

}  // namespace engine
