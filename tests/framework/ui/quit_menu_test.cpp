#include "framework/ui/quit_menu.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/render/backend.h"
#include "engine/scene/find.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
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

void ReachMainMenu(engine::testing::TestEngine& te) {
  ASSERT_TRUE(te.StepUntil(
      [] {
        return engine::Scene::Active() && engine::Scene::Active()->name() == "MainMenu" &&
               !SceneManagement::SceneLoaderBase::IsLoadingLevel();
      },
      1200));
}

std::string Label(engine::Button* button) {
  auto* t = button ? button->GetComponentInChildren<engine::Text>(true) : nullptr;
  return t ? t->text : "<none>";
}

PauseButton* FindPauseButton(bool pause) {
  for (auto* b : engine::FindObjectsOfType<PauseButton>(true))
    if (b->pause == pause) return b;
  return nullptr;
}

// The start scene leads to the main menu, where the back key offers to quit and does nothing else.
TEST(QuitMenu, BackKeyInTheMainMenu) {
  engine::testing::TestEngineOptions o;
  o.load_start_scene = true;
  engine::testing::TestEngine te(o);
  ReachMainMenu(te);
  te.StepSeconds(1);
  auto* quit = engine::FindObjectOfType<QuitMenu>();
  ASSERT_NE(quit, nullptr);

  PressEscape(te);
  te.StepSeconds(0.5f);
  WarningPanel* dialogue = quit->panel.get();
  ASSERT_NE(dialogue, nullptr);
  EXPECT_EQ(dialogue->warning_text->text, "Do you want to quit ?");
  EXPECT_EQ(Label(dialogue->accept_button.get()), "Quit");
  EXPECT_EQ(Label(dialogue->cancel_button.get()), "Stay");
  EXPECT_FALSE(PauseManager::IsPaused());  // one press, one thing
  if (const char* shot = std::getenv("VEXO_TEST_SHOTS"))
    if (auto* backend = engine::RenderBackend::current()) backend->SaveScreenshot(std::string(shot) + "/quit_menu.png");

  // A second press closes it; a third within the closing time does nothing.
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

  // Cancel closes it and the game goes on.
  quit->panel->cancel_button->on_click.Invoke();
  EXPECT_TRUE(quit->panel->disposed);
  EXPECT_FALSE(PauseManager::IsPaused());
  te.StepSeconds(0.6f);

  // The pause panel opens from its button, and the back key still only offers to quit.
  PauseButton* pause = FindPauseButton(true);
  ASSERT_NE(pause, nullptr);
  pause->OnButtonClick();
  EXPECT_TRUE(PauseManager::IsPaused());
  PressEscape(te);
  EXPECT_TRUE(PauseManager::IsPaused());
  ASSERT_NE(quit->panel.get(), nullptr);
  quit->panel->accept_button->on_click.Invoke();  // accept quits without closing the dialogue first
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
  ReachMainMenu(te);
  EXPECT_EQ(LocalizationManager::loaded_text_lang(), Languages::Language::Russian);
  PressEscape(te);
  auto* quit = engine::FindObjectOfType<QuitMenu>();
  ASSERT_NE(quit, nullptr);
  ASSERT_NE(quit->panel.get(), nullptr);
  EXPECT_EQ(quit->panel->warning_text->text, "Вы хотите выйти?");
  EXPECT_EQ(Label(quit->panel->accept_button.get()), "Выйти");
  EXPECT_EQ(Label(quit->panel->cancel_button.get()), "Остаться");
  quit->HideDialogue();

  // The pause panel's texts come from the table too.
  FindPauseButton(true)->OnButtonClick();
  te.Step(2);
  auto* panel = engine::FindObjectOfType<PausePanel>();
  ASSERT_NE(panel, nullptr);
  auto texts = panel->GetComponentsInChildren<engine::Text>(true);
  std::vector<std::string> shown;
  for (auto* t : texts) shown.push_back(t->text);
  EXPECT_EQ(shown, (std::vector<std::string>{"Пауза", "Играть"}));
  // A change of language reaches the open panel.
  Languages::SetLanguage(Languages::Language::English);
  ASSERT_TRUE(te.StepUntil([&] { return texts[0]->text == "Pause"; }, 300));
  EXPECT_EQ(texts[1]->text, "Play");
  VexoSettings::Reset();
}

}  // namespace
}  // namespace Vexo
