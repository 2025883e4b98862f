/*
 * Sends key presses, pauses and orientation changes through the test engine and checks how the
 * application-level listeners react. A test subscribes a counting or recording lambda where it
 * needs one, triggers the event, steps frames if the reaction takes some, and then asserts. Pause,
 * ad and orientation state is reached through static calls, so the order of the lines inside a
 * test decides what each assertion sees.
 */
#include "framework/core/application_events.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "framework/core/pause_manager.h"
#include "framework/scene_management/scene_loader_base.h"
#include "services/ads/ads_interop.h"
#include "tests/support/test_engine.h"

namespace Vexo {
namespace {

using engine::KeyCode;
using SceneManagement::SceneLoaderBase;

// Down and up each get a frame of their own, so the listener can see both edges and the next call
// starts with the key released.
void PressEscape(engine::testing::TestEngine& te) {
  engine::Input::InjectKeyDown(KeyCode::Escape);
  te.Step(1);
  engine::Input::InjectKeyUp(KeyCode::Escape);
  te.Step(1);
}

TEST(KeyListener, BackKeyIsSilentDuringATransition) {
  engine::testing::TestEngine te;
  int presses = 0;
  KeyListener::OnKeyPressed() += KeyListener::Handler(&presses, [&](KeyCode k) {
    if (k == KeyCode::Escape) ++presses;
  });
  SceneLoaderBase::SwitchToScene("MainMenu", 0.2f);
  ASSERT_TRUE(SceneLoaderBase::IsLoadingLevel());
  PressEscape(te);
  EXPECT_EQ(presses, 0);
  // The same press that was swallowed during the 0.2 s switch must count once loading ends, taking
  // presses from 0 to 1. The 600 bounds the wait.
  ASSERT_TRUE(te.StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 600));
  PressEscape(te);
  EXPECT_EQ(presses, 1);
}

// A paused application may be killed without a quit notice.
TEST(ApplicationEventAgent, SavesThePreferencesWhenPaused) {
  engine::testing::TestEngine te;
  ApplicationEventAgent::CheckAgent();
  const auto file = std::filesystem::path(te.data_dir()) / "prefs.json";
  // With the old file gone, the later existence check can only pass through a new save.
  std::filesystem::remove(file);
  engine::Prefs::SetInt("MNClock", 4);
  // No frame is stepped before the check, so the save has to happen inside the pause notice
  // itself.
  te.engine().SendPause(true);
  ASSERT_TRUE(std::filesystem::exists(file));
  engine::Prefs::Open(te.data_dir());  // read back what was written
  EXPECT_EQ(engine::Prefs::GetInt("MNClock"), 4);
}

TEST(PauseManager, PauseLockSurvivesBackgroundAndResume) {
  engine::testing::TestEngine te;  // the start-up hook subscribes the pause manager
  std::vector<bool> events;
  PauseManager::OnPause() += engine::Delegate<void(bool)>(&events, [&](bool p) { events.push_back(p); });

  // The operating system alone: paused and back.
  te.engine().SendPause(true);
  EXPECT_EQ(engine::Time::time_scale(), 0);
  te.engine().SendPause(false);
  EXPECT_EQ(engine::Time::time_scale(), 1);
  EXPECT_EQ(events, (std::vector<bool>{true, false}));

  // Paused by hand: the background and the return change nothing.
  PauseManager::SetPause(true);
  te.engine().SendPause(true);
  te.engine().SendPause(false);
  EXPECT_TRUE(PauseManager::IsPaused());
  EXPECT_EQ(engine::Time::time_scale(), 0);
  engine::Time::set_time_scale(1);  // code that resumes time while paused is overridden
  // The scale is forced back to 0 by the stepped frames, not by the setter.
  te.Step(2);
  EXPECT_EQ(engine::Time::time_scale(), 0);
  PauseManager::SetPause(false);
  EXPECT_EQ(engine::Time::time_scale(), 1);
  // The second pair comes from the two SetPause calls; the background round trip between them
  // added no event.
  EXPECT_EQ(events, (std::vector<bool>{true, false, true, false}));

  // A full-screen ad suppresses the operating system's pause.
  ADS::Core::AdsInterop::set_isFullscreenAdVisible(true);
  te.engine().SendPause(true);
  EXPECT_FALSE(PauseManager::IsPaused());
  // The flag belongs to the class, not to this engine object, so it is put back.
  ADS::Core::AdsInterop::set_isFullscreenAdVisible(false);
}

TEST(OrientationMonitor, LockedToLandscapeNeverListens) {
  engine::testing::TestEngine te;
  int changes = 0;
  OrientationMonitor::OnOrientationChanged() += engine::Delegate<void()>(&changes, [&] { ++changes; });
  EXPECT_EQ(OrientationMonitor::Instance(), nullptr);

  OrientationMonitor::autorotate_portrait = true;
  engine::Screen::set_orientation(engine::ScreenOrientation::LandscapeLeft);
  // Subscribing under the default settings created no monitor; with portrait rotation allowed,
  // subscribing does. The handler has now been added twice, yet one change raises the count to 1,
  // not 2.
  OrientationMonitor::OnOrientationChanged() += engine::Delegate<void()>(&changes, [&] { ++changes; });
  ASSERT_NE(OrientationMonitor::Instance(), nullptr);
  // Going from one landscape side to the other is no change for the monitor; only the later turn
  // to portrait counts.
  engine::Screen::set_orientation(engine::ScreenOrientation::LandscapeRight);
  te.Step(2);
  EXPECT_EQ(changes, 0);
  engine::Screen::set_orientation(engine::ScreenOrientation::Portrait);
  te.Step(2);
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace Vexo
