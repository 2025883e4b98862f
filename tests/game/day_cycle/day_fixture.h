#pragma once
// The day-cycle scenes on the game's own content: what the hub posted, the
// ads switch, opening a scene and pressing an icon the way a tap does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/scene/find.h"
#include "engine/ui/button.h"
#include "game/foundation/scenes/scene_loader.h"
#include "services/ads/ads_interop.h"
#include "tests/game/foundation/game_fixture.h"

namespace day_test {

// Every scene-change event posted on the bus, in order.
struct Recorder : IListener {
  std::vector<PersonEventType> events;
  void OnEvent(PersonEventType e, engine::Component*, engine::Object*) override { events.push_back(e); }
  int Count(PersonEventType e) const {
    int n = 0;
    for (auto x : events) n += x == e;
    return n;
  }
};

inline std::shared_ptr<Recorder> Record() {
  auto r = std::make_shared<Recorder>();
  for (int e = 35; e <= 51; ++e) EvenetManager::Instance()->AddListener(static_cast<PersonEventType>(e), r);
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

}  // namespace day_test
