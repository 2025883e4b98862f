#include "framework/ui/quit_menu.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/render/backend.h"
#include "engine/scene/find.h"
#include "framework/core/pause_manager.h"
#include "framework/core/vexo_settings.h"
#include "framework/localization/localization_manager.h"
#include "framework/scene_management/scene_loader_base.h"
#include "framework/ui/pause_panel.h"
#include "tests/support/test_engine.h"

namespace Vexo {
namespace {

void PressEscape(engine::testing::TestEngine& te) {
  engine::Input::InjectKeyDown(engine::KeyCode::Escape);
  te.Step(1);
  engine::Input::InjectKeyUp(engine::KeyCode::Escape);
  te.Step(1);
}

// The start scene leads to the main menu, where the back key pauses and offers to quit.
TEST(QuitMenu, BackKeyInTheMainMenu) {
  engine::testing::TestEngineOptions o;
  o.load_start_scene = true;
  engine::testing::TestEngine te(o);
  ASSERT_TRUE(te.StepUntil(
      [] {
        return engine::Scene::Active() && engine::Scene::Active()->name() == "MainMenu" &&
               !SceneManagement::SceneLoaderBase::IsLoadingLevel();
      },
      1200));
  te.StepSeconds(1);
  auto* quit = engine::FindObjectOfType<QuitMenu>();
  ASSERT_NE(quit, nullptr);

  PressEscape(te);
  te.StepSeconds(0.5f);
  WarningPanel* dialogue = quit->panel.get();
  ASSERT_NE(dialogue, nullptr);
  EXPECT_EQ(dialogue->warning_text->text, "Do you want to quit ?");
  EXPECT_TRUE(PauseManager::IsPaused());
  if (const char* shot = std::getenv("VEXO_TEST_SHOTS"))
    if (auto* backend = engine::RenderBackend::current()) backend->SaveScreenshot(std::string(shot) + "/quit_menu.png");

  // A second press closes both; a third within the closing time does nothing.
  engine::Ref<WarningPanel> first(dialogue);
  PressEscape(te);
  EXPECT_TRUE(dialogue->disposed);
  EXPECT_FALSE(PauseManager::IsPaused());
  PressEscape(te);
  EXPECT_EQ(quit->panel.get(), dialogue);
  te.StepSeconds(0.6f);
  EXPECT_FALSE(first);
  PressEscape(te);
  ASSERT_NE(quit->panel.get(), nullptr);  // a new dialogue
  EXPECT_FALSE(quit->panel->disposed);

  // Accept quits without closing the dialogue first.
  quit->panel->accept_button->on_click.Invoke();
  EXPECT_TRUE(engine::Application::quit_requested());
  EXPECT_FALSE(quit->panel->disposed);
}

// With text tables on, the table of the device's language loads behind the first transition.
TEST(QuitMenu, SpeaksTheCurrentLanguage) {
  engine::testing::TestEngineOptions o;
  o.load_start_scene = true;
  o.language = "Russian";
  o.start = false;
  engine::testing::TestEngine te(o);
  auto settings = std::make_unique<VexoSettingsData>();
  settings->locale_text_format = TextFormat::JsonSingleRoot;
  VexoSettings::Use(std::move(settings));
  ASSERT_TRUE(te.Start());
  ASSERT_TRUE(te.StepUntil(
      [] {
        return engine::Scene::Active() && engine::Scene::Active()->name() == "MainMenu" &&
               !SceneManagement::SceneLoaderBase::IsLoadingLevel();
      },
      1200));
  EXPECT_EQ(LocalizationManager::loaded_text_lang(), Languages::Language::Russian);
  PressEscape(te);
  auto* quit = engine::FindObjectOfType<QuitMenu>();
  ASSERT_NE(quit, nullptr);
  ASSERT_NE(quit->panel.get(), nullptr);
  EXPECT_EQ(quit->panel->warning_text->text, "Вы хотите выйти?");
  VexoSettings::Reset();
}

}  // namespace
}  // namespace Vexo
