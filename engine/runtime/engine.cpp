/*
 * Runs the engine from start to shutdown and fixes the order of work within a frame. Start
 * resolves folders and settings, creates and starts the registered systems, then loads a scene
 * between two sets of startup hooks. Run repeats Tick until a quit request or a frame or time
 * limit, and Tick leads systems, component lifecycle and routines through their phases. Shutdown
 * takes it all down and resets the process-wide state that the classes used here share. That state
 * is why a second engine is refused while one is current.
 */
#include "engine/runtime/engine.h"

#include <sys/stat.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdlib>
#include <filesystem>

#include "engine/assets/resources.h"
#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/static_entry.h"
#include "engine/core/time.h"
#include "engine/core/wall_clock.h"
#include "engine/prefs/prefs.h"
#include "engine/routines/routine.h"
#include "engine/runtime/startup.h"
#include "engine/scene/scene_manager.h"

namespace fs = std::filesystem;

namespace engine {
namespace {
// Not owning: set by Start and cleared by Shutdown.
Engine* g_current = nullptr;

std::string MakeFolder(const fs::path& p) {
  std::error_code ec;
  // A failure is not reported here; the path is returned either way.
  fs::create_directories(p, ec);
  ::chmod(p.c_str(), 0700);  // per-user data stays private
  return p.string();
}

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  // A variable that is set but empty counts as unset.
  return v && *v ? std::string(v) : fallback;
}

// Keeps one failing hook or system from stopping the ones after it. StartupSkip is a quiet way
// out; other standard exceptions are logged under the given name.
template <class F>
void Guarded(const char* what, F&& f) {
  try {
    f();
  } catch (const StartupSkip&) {
  } catch (const std::exception& e) {
    Log::Error(std::string(what) + ": " + TypeNameOf(e) + ": " + e.what());
  }
}
}  // namespace

void RunStartupHooks(StartupPhase phase) {
  const char* kind = phase == StartupPhase::BeforeSceneLoad ? "startup.before_scene" : "startup.after_scene";
  for (const StaticEntry* e : StaticRegistry::OfKind(kind)) Guarded(e->name.c_str(), e->func);
}

std::string FindContentDir(const std::string& hint) {
  std::error_code ec;
  // A given folder is returned unchecked. Otherwise the first candidate, relative to the working
  // directory, that holds build.json wins.
  if (!hint.empty()) return hint;
  for (const char* c : {"content", "../content", "../../content"})
    if (fs::is_regular_file(fs::path(c) / "build.json", ec)) return fs::absolute(c, ec).string();
#ifdef VEXO_SOURCE_DIR
  return (fs::path(VEXO_SOURCE_DIR) / "content").string();
#else
  return "content";
#endif
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {}

Engine::~Engine() { Shutdown(); }

Engine* Engine::current() { return g_current; }

// Reads options_.content_dir, so Start has to resolve that folder first.
void Engine::SetUpFolders() {
  auto& cfg = Application::config();
  std::string home = EnvOr("HOME", "/tmp");
  fs::path data, cache;
  if (!options_.data_dir.empty()) {
    data = options_.data_dir;
    cache = data / "cache";
  } else {
    data = fs::path(EnvOr("XDG_DATA_HOME", home + "/.local/share")) / "vexo-smalltown";
    cache = fs::path(EnvOr("XDG_CACHE_HOME", home + "/.cache")) / "vexo-smalltown";
  }
  cfg.persistent_data_path = MakeFolder(data);
  cfg.temporary_cache_path = MakeFolder(cache);
  cfg.data_path = options_.content_dir;
  cfg.streaming_assets_path = (fs::path(options_.content_dir) / "StreamingAssets").string();
}

bool Engine::Start() {
  if (started_) return true;
#ifdef __GLIBC__
  // Pixel buffers (decoded pictures, SDL's scaling scratch, frames, kept
  // copies) come and go by the megabyte. With glibc's sliding threshold,
  // once one is freed the next ones land in the heap, which then stays as
  // large as its high-water mark: about 30 MiB more resident at 2048x1536.
  // A fixed threshold hands them back to the system when freed.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
  if (g_current && g_current != this) {
    Log::Error("Only one engine may run at a time");
    return false;
  }
  g_current = this;
  started_ = true;
  options_.content_dir = FindContentDir(options_.content_dir);
  if (options_.headless) options_.deterministic = true;

  auto& cfg = Application::config();
  if (!options_.platform.empty() && !ParsePlatform(options_.platform, cfg.platform))
    Log::Warning("Unknown platform '" + options_.platform + "'; running as linux");
  if (!options_.language.empty() && !ParseSystemLanguage(options_.language, cfg.language))
    Log::Warning("Unknown language '" + options_.language + "'");
  if (options_.offline) cfg.reachability = NetworkReachability::NotReachable;
  SetUpFolders();
  Screen::SetSize(options_.width, options_.height);
  if (options_.safe_area[2] > 0 && options_.safe_area[3] > 0)
    Screen::SetSafeArea({options_.safe_area[0], options_.safe_area[1], options_.safe_area[2], options_.safe_area[3]});
  Random::InitState(options_.seed);
  Resources::SetRoot(options_.content_dir);
  Prefs::Open(cfg.persistent_data_path);
  SceneManager::LoadBuildList(options_.content_dir);

  // All systems are created before the first one starts, and systems_ keeps the order in which
  // Shutdown later walks backwards.
  for (auto& entry : Systems::Entries()) systems_.push_back(entry.make());
  for (auto& s : systems_) Guarded("system start", [&] { s->Start(options_); });

  RunStartupHooks(StartupPhase::BeforeSceneLoad);
  if (options_.load_start_scene) {
    if (SceneManager::build_scenes().empty()) {
      Log::Error("The build list has no scenes");
    } else {
      SceneManager::LoadSceneNow(SceneManager::build_scenes().front());
    }
  }
  // Guarantees an active scene for the hooks below, also when loading was switched off or the
  // build list is empty.
  if (!Scene::Active()) SceneManager::CreateScene("Untitled");
  RunStartupHooks(StartupPhase::AfterSceneLoad);
  // Taken last, so the time spent loading doesn't count towards the first frame.
  last_ = std::chrono::steady_clock::now();
  return true;
}

void Engine::Tick() {
  if (!started_ || shut_down_) return;
  for (auto& s : systems_) s->BeginFrame();

  // The deterministic clock uses this fixed value and never reads the real one, so frame times
  // don't depend on the machine's speed.
  float dt = options_.frame_time;
  if (!options_.deterministic) {
    auto now = std::chrono::steady_clock::now();
    dt = std::chrono::duration<float>(now - last_).count();
    last_ = now;
  }
  Time::Advance(dt);

  SceneManager::Update();
  for (auto& s : systems_) s->LoadingStep();

  Lifecycle::RunStarts();

  // Turns variable frames into equal steps and carries the remainder. With a fixed step of 0.02, a
  // frame of 0.05 runs two steps and leaves about 0.01 for the next frame.
  fixed_accumulator_ += Time::delta_time();
  int steps = 0;
  while (fixed_accumulator_ >= Time::fixed_delta_time() && steps < 8) {
    fixed_accumulator_ -= Time::fixed_delta_time();
    ++steps;
    Time::SetInFixedStep(true);
    Lifecycle::RunFixedUpdate();
    for (auto& s : systems_) s->PhysicsStep();
    Time::SetInFixedStep(false);
  }
  // After eight steps the rest of the backlog is dropped, so simulated time falls behind instead
  // of making the next frame longer still.
  if (steps == 8) fixed_accumulator_ = 0;  // never spiral after a long frame

  for (auto& s : systems_) s->DispatchInput();
  Lifecycle::RunUpdate();
  Routines::RunFrame();
  for (auto& s : systems_) s->Animate();
  Lifecycle::RunLateUpdate();
  for (auto& s : systems_) s->Render();
  Routines::RunEndOfFrame();
  for (auto& s : systems_) s->EndFrame();
  // Last in the frame, so objects queued for destruction by the phases above are dealt with after
  // rendering and the end-of-frame routines.
  FlushDestroyQueue(Time::time());
}

int Engine::Run(const std::function<void()>& before_frame) {
  if (!Start()) return 1;
  while (!Application::quit_requested()) {
    // A negative limit means none; 0 ends the loop before the first frame.
    if (options_.frames >= 0 && Time::frame_count() >= options_.frames) break;
    // The small tolerance covers rounding in summed frame times: 60 frames of 1/60 s may add up to
    // slightly less than 1, which would cost an extra frame.
    if (options_.seconds >= 0 && Time::unscaled_time() >= options_.seconds - 1e-6f) break;
    if (before_frame) before_frame();
    Tick();
  }
  SendQuit();
  Shutdown();
  // Read after Shutdown, which collects the systems' failures into failed_.
  return failed_ ? 1 : 0;
}

void Engine::SendPause(bool paused) {
  // State first, then components, then the global listeners, so handlers that ask Application see
  // the new value.
  Application::SetPaused(paused);
  Lifecycle::ForEachActive([&](Component* c) { c->OnApplicationPause(paused); });
  Application::on_pause()(paused);
}

void Engine::SendFocus(bool focused) {
  Application::SetFocused(focused);
  Lifecycle::ForEachActive([&](Component* c) { c->OnApplicationFocus(focused); });
  Application::on_focus()(focused);
}

void Engine::SendQuit() {
  Lifecycle::ForEachActive([&](Component* c) { c->OnApplicationQuit(); });
  Application::on_quit()();
}

void Engine::Shutdown() {
  // Makes the destructor's call do nothing after Run has already shut down, or when Start never
  // succeeded.
  if (!started_ || shut_down_) return;
  shut_down_ = true;
  for (auto& s : systems_) Guarded("system shutdown", [&] { s->BeforeShutdown(); });
  // Before the scenes go: destroying a suspended routine runs the destructors of its locals, which
  // may still refer to its component.
  Routines::Reset();
  Scene::DestroyAll();
  ClearDestroyQueue();
  // Reverse order of starting, so a system that relies on an earlier one goes first.
  for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) Guarded("system shutdown", [&] { (*it)->Shutdown(); });
  for (const StaticEntry* e : StaticRegistry::OfKind("engine.shutdown")) Guarded(e->name.c_str(), e->func);
  Resources::UnloadAll();
  // Has to come before systems_.clear(), while the systems can still be asked.
  for (auto& s : systems_) failed_ = failed_ || s->failed();
  systems_.clear();
  Prefs::Close();
  SceneManager::Reset();
  Lifecycle::Reset();
  Time::Reset();
  Random::Reset();
  WallClock::Reset();
  Screen::Reset();
  Application::Reset();
  if (g_current == this) g_current = nullptr;
}

}  // namespace engine
