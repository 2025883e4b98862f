#pragma once
// The test harness: a headless engine on a deterministic clock (1/60 s
// frames, no sleeping), a temporary data folder, a seeded random generator
// and the log captured line by line.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/runtime/engine.h"

namespace engine {
class RecordingUrlOpener;
}

namespace engine::testing {

struct TestEngineOptions {
  bool load_start_scene = false;
  std::string data_dir;  // empty: a new temporary folder, removed afterwards
  std::string platform;
  std::string language;
  bool offline = false;
  uint64_t seed = 1;
  int width = 1280, height = 720;
  bool start = true;          // call Start() in the constructor
  bool network_wait = false;  // tests pace transfers themselves (EngineOptions::network_wait)
};

class TestEngine {
 public:
  explicit TestEngine(TestEngineOptions options = {});
  ~TestEngine();

  Engine& engine() { return *engine_; }
  EngineOptions& options() { return engine_options_; }
  bool Start();
  void Step(int frames = 1);
  void StepSeconds(float seconds);
  // Steps until pred() holds; false when max_frames pass first.
  bool StepUntil(const std::function<bool()>& pred, int max_frames = 10000);
  // Loads scene data given inline as the single active scene.
  Scene* LoadSceneJson(std::string_view json_text, const std::string& name = "Test");
  // Ends this engine and starts a new one on the same data folder.
  void Restart();

  const std::string& data_dir() const { return data_dir_; }
  // Every address the system asked to open during this run.
  RecordingUrlOpener& opened_urls() { return *recorder_; }
  struct Line {
    LogType type;
    std::string text;
  };
  const std::vector<Line>& log() const { return log_; }
  bool HasLog(std::string_view exact) const;
  bool HasLogContaining(std::string_view part) const;
  int CountLog(std::string_view exact) const;
  void ClearLog() { log_.clear(); }

 private:
  TestEngineOptions opts_;
  EngineOptions engine_options_;
  std::unique_ptr<Engine> engine_;
  std::string data_dir_;
  bool own_dir_ = false;
  int log_id_ = 0;
  RecordingUrlOpener* recorder_ = nullptr;
  std::vector<Line> log_;
};

}  // namespace engine::testing
