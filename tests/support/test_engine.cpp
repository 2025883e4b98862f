/*
 * Runs a real engine headless for tests and records its log and the addresses it opens. The
 * constructor prepares the data folder and the log capture, then builds the engine and normally
 * starts it; the step methods advance it frame by frame on the calling thread. Captured lines stay
 * across a restart until they are cleared.
 */
#include "tests/support/test_engine.h"

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/registry.h"
#include "engine/platform/url_opener.h"
#include "engine/scene/scene_manager.h"

namespace fs = std::filesystem;

namespace engine::testing {

TestEngine::TestEngine(TestEngineOptions options) : opts_(std::move(options)) {
  if (opts_.data_dir.empty()) {
    std::string templ = (fs::temp_directory_path() / "vexo-test-XXXXXX").string();
    // mkdtemp fills in the X's in place, so it needs a writable buffer. On failure data_dir_ stays
    // empty, which the destructor checks before removing anything.
    if (char* d = ::mkdtemp(templ.data())) data_dir_ = d;
    own_dir_ = true;
  } else {
    data_dir_ = opts_.data_dir;
  }
  Log::SetEcho(std::getenv("VEXO_TEST_LOG") != nullptr);
  // Subscribed before the engine is built, so lines logged during its construction and start are
  // captured too.
  log_id_ = Log::Subscribe([this](const std::string& m, const std::string&, LogType t) { log_.push_back({t, m}); });
  engine_options_.headless = true;
  engine_options_.deterministic = true;
  engine_options_.data_dir = data_dir_;
  engine_options_.load_start_scene = opts_.load_start_scene;
  engine_options_.platform = opts_.platform;
  engine_options_.language = opts_.language;
  engine_options_.offline = opts_.offline;
  engine_options_.seed = opts_.seed;
  engine_options_.width = opts_.width;
  engine_options_.height = opts_.height;
  engine_options_.audio = false;
  engine_options_.network_wait = opts_.network_wait;
  engine_ = std::make_unique<Engine>(engine_options_);
  // With start off, recorder_ is still null, so opened_urls() may be used only after Start().
  if (opts_.start) Start();
}

bool TestEngine::Start() {
  // Tests never launch a browser: addresses are recorded instead.
  recorder_ = &UrlOpeners::InstallRecording();
  return engine_->Start();
}

TestEngine::~TestEngine() {
  // The engine goes first, while the log is still captured and its data folder still exists.
  engine_.reset();
  Log::Unsubscribe(log_id_);
  Log::SetEcho(true);
  if (own_dir_ && !data_dir_.empty()) {
    std::error_code ec;
    fs::remove_all(data_dir_, ec);
  }
}

void TestEngine::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Tick();
}

void TestEngine::StepSeconds(float seconds) {
  // Adding 0.5 rounds to the nearest frame: at 1/60 s, 0.1 s gives 6 frames and 0.008 s gives
  // none.
  int frames = static_cast<int>(seconds / engine_options_.frame_time + 0.5f);
  Step(frames);
}

bool TestEngine::StepUntil(const std::function<bool()>& pred, int max_frames) {
  for (int i = 0; i < max_frames; ++i) {
    if (pred()) return true;
    engine_->Tick();
  }
  // Checked once more, so a condition met by the last frame still counts.
  return pred();
}

Scene* TestEngine::LoadSceneJson(std::string_view json_text, const std::string& name) {
  Json doc = Json::parse(json_text, nullptr, false);
  if (doc.is_discarded()) {
    Log::Error("Test scene is not valid JSON");
    return nullptr;
  }
  return SceneManager::LoadSceneFromJson(doc, name, LoadSceneMode::Single);
}

void TestEngine::Restart() {
  // Ended before the new engine is built, so the two never overlap. Changes made through options()
  // take effect here.
  engine_.reset();
  engine_ = std::make_unique<Engine>(engine_options_);
  Start();
}

bool TestEngine::HasLog(std::string_view exact) const { return CountLog(exact) > 0; }

bool TestEngine::HasLogContaining(std::string_view part) const {
  for (auto& l : log_)
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}

int TestEngine::CountLog(std::string_view exact) const {
  int n = 0;
  for (auto& l : log_)
    if (l.text == exact) ++n;
  return n;
}

}  // namespace engine::testing
