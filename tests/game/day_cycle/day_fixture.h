#pragma once
// The day-cycle scenes on the game's own content: what the hub posted, the
// ads switch, opening a scene and pressing an icon the way a tap does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/render/backend.h"
#include "engine/scene/find.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/foundation/scenes/scene_loader.h"
#include "services/ads/ads_interop.h"
#include "tests/game/foundation/game_fixture.h"

namespace day_test {

// The events it listens to, posted on the bus, in order.
struct Recorder : IListener {
  std::vector<PersonEventType> events;
  void OnEvent(PersonEventType e, engine::Component*, engine::Object*) override { events.push_back(e); }
  int Count(PersonEventType e) const {
    int n = 0;
    for (auto x : events) n += x == e;
    return n;
  }
  bool Saw(std::initializer_list<PersonEventType> any) const {
    for (auto e : any)
      if (Count(e)) return true;
    return false;
  }
};

inline std::shared_ptr<Recorder> Record(std::initializer_list<PersonEventType> events) {
  auto r = std::make_shared<Recorder>();
  for (auto e : events) EvenetManager::Instance()->AddListener(e, r);
  return r;
}

// The scene-change events.
inline std::shared_ptr<Recorder> Record() {
  auto r = std::make_shared<Recorder>();
  for (int e = 35; e <= 51; ++e) EvenetManager::Instance()->AddListener(static_cast<PersonEventType>(e), r);
  return r;
}

inline std::shared_ptr<Recorder> RecordAll() {
  auto r = std::make_shared<Recorder>();
  for (int e = 0; e < kPersonEventTypeCount; ++e)
    EvenetManager::Instance()->AddListener(static_cast<PersonEventType>(e), r);
  return r;
}

// Ads are on only on a device platform with some ad type enabled.
inline engine::testing::TestEngineOptions DeviceOptions(const std::string& data_dir = {}) {
  auto o = game_test::GameOptions(data_dir);
  o.platform = "android";
  return o;
}

inline void SetAds(bool on) {
  using Vexo::ADS::AdTypeFlags;
  Vexo::ADS::Core::AdsInterop::set_enabledAds(on ? AdTypeFlags::Interstitial | AdTypeFlags::Rewarded
                                                 : AdTypeFlags::None);
}

// Keeps a screenshot as an artefact: in $VEXO_TEST_SHOTS, else in the
// temporary folder's `fallback`.
inline void Shot(const std::string& name, const std::string& fallback) {
  const char* env = std::getenv("VEXO_TEST_SHOTS");
  std::filesystem::path dir =
      env && *env ? std::filesystem::path(env) : std::filesystem::temp_directory_path() / fallback;
  std::filesystem::create_directories(dir);
  auto* backend = engine::RenderBackend::current();
  ASSERT_NE(backend, nullptr);
  EXPECT_TRUE(backend->SaveScreenshot((dir / (name + ".png")).string()));
}

// An empty data folder of this process's own, removed again at the end.
struct TempData {
  std::string path;
  explicit TempData(const std::string& name)
      : path((std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))).string()) {
    std::filesystem::remove_all(path);
  }
  ~TempData() { std::filesystem::remove_all(path); }
};

// The names of the scenes loaded while it lives, in order (make it after the engine).
struct LoadedScenes {
  std::vector<std::string> names;
  LoadedScenes() {
    engine::SceneManager::scene_loaded().Add(
        {this, [this](engine::Scene* s, engine::LoadSceneMode) { names.push_back(s->name()); }});
  }
  ~LoadedScenes() { engine::SceneManager::scene_loaded().Remove({this, nullptr}); }
};

inline std::string SceneNow() { return Vexo::SceneManagement::SceneLoaderBase::GetCurrentSceneName(); }

inline bool Open(engine::testing::TestEngine& te, Vexo::Scenes scene) {
  Vexo::SceneLoader::SwitchToScene(scene);
  return te.StepUntil([&] { return game_test::Idle() && SceneNow() == Vexo::SceneName(scene); }, 600);
}

inline engine::Button* ButtonOf(const char* object) {
  engine::SceneObject* o = engine::FindObject(object);
  return o ? o->GetComponent<engine::Button>() : nullptr;
}

// As a tap: nothing happens while the button is off.
inline void Press(const char* object) {
  auto* b = ButtonOf(object);
  ASSERT_NE(b, nullptr) << object;
  b->Press();
}

// A real tap at the screen position of a control: whatever is drawn on top there takes it.
inline void TapUi(engine::testing::TestEngine& te, const char* name) {
  engine::SceneObject* o = engine::FindObject(name);
  ASSERT_NE(o, nullptr) << name;
  auto* canvas = o->GetComponentInParent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr) << name;
  engine::Vector2 p = canvas->root_canvas()->space().ToScreen(o->transform()->position());
  engine::Input::InjectPointerDown(p);
  te.Step();
  engine::Input::InjectPointerUp(p);
  te.Step();
}

}  // namespace day_test
