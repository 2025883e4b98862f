#pragma once
// A test engine on the game's own content, past the start scene: the game
// controller and the event bus exist and the controller has had its first frame.
#include <gtest/gtest.h>

#include <memory>

#include "framework/scene_management/scene_loader_base.h"
#include "game/foundation/controller/game_controller.h"
#include "game/foundation/events/event_manager.h"
#include "tests/support/test_engine.h"

namespace game_test {

inline engine::testing::TestEngineOptions GameOptions(const std::string& data_dir = {}) {
  engine::testing::TestEngineOptions o;
  o.load_start_scene = true;
  o.data_dir = data_dir;
  return o;
}

inline bool Idle() { return !Vexo::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }

// Waits until the loader is idle (transitions included) and the controller has started.
inline bool Settle(engine::testing::TestEngine& te) {
  return te.StepUntil(
      [] {
        auto* gc = C_GameController::Instance();
        return gc && gc->has_started() && Idle();
      },
      600);
}

inline void Post(PersonEventType e) { EvenetManager::Instance()->PostNotification(e, nullptr); }

}  // namespace game_test
