/*
 * Gives each platform test a clean start and puts the shared services back afterwards, since they
 * are global to the process. A derived fixture calls this SetUp() before its own steps; tests then
 * use Frame() to run queued work and HasLog() or CountLog() to search the captured lines.
 */
#pragma once
// Runs the platform stand-ins without an engine: a temporary data folder, the
// log captured, and a "frame" that does what the platform system does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/platform_services.h"

namespace engine::testing {

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    // Two random numbers in the folder name keep test processes that run side by side apart.
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("vexo-platform-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir_ / "persistent");
    fs::create_directories(dir_ / "streaming");
    Application::Reset();
    Application::config().persistent_data_path = (dir_ / "persistent").string();
    Application::config().streaming_assets_path = (dir_ / "streaming").string();
    // Only named, not created, unlike the two folders above.
    Application::config().temporary_cache_path = (dir_ / "cache").string();
    Log::SetEcho(false);
    log_id_ = Log::Subscribe([this](const std::string& m, const std::string&, LogType type) {
      // Some tests log from several threads, so the handler and the readers below share this lock.
      std::lock_guard lock(log_mutex_);
      lines_.push_back(std::string(LogTypeName(type)) + ": " + m);
    });
  }
  void TearDown() override {
    // The services stop first, while the log is still captured. The handler captures this, so it
    // is unsubscribed before the fixture and its lines_ go away.
    PlatformServices::Shutdown();
    Log::Unsubscribe(log_id_);
    Log::Reset();
    Application::Reset();
    Time::Reset();
    Screen::Reset();
    // With an error code, a folder that cannot be removed does not throw out of TearDown().
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) PlatformServices::BeginFrame();
  }
  // "Log: text", "Warning: text", ...
  bool HasLog(const std::string& typed_line) {
    std::lock_guard lock(log_mutex_);
    return std::find(lines_.begin(), lines_.end(), typed_line) != lines_.end();
  }
  int CountLog(const std::string& typed_line) {
    std::lock_guard lock(log_mutex_);
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), typed_line));
  }
  std::vector<std::string> lines() {
    std::lock_guard lock(log_mutex_);
    // A copy made under the lock, so the caller can walk through it while other threads still log.
    return lines_;
  }
  std::string persistent() const { return (dir_ / "persistent").string(); }
  std::string streaming() const { return (dir_ / "streaming").string(); }

  std::filesystem::path dir_;
  std::mutex log_mutex_;
  std::vector<std::string> lines_;
  int log_id_ = 0;
};

}  // namespace engine::testing
