/*
 * Loads small JSON scenes to check the widgets that let a player pick a language and those that
 * show translated text. The offered languages are set before the scene loads, because the button
 * and toggles hide according to that list. The tests then find widgets by object name, drive them
 * through their methods and read back sprites, captions, scroll positions and the log. Settings
 * outlive a scene, so a test that changes them resets them at its end.
 */
#include "framework/localization/language_menu.h"

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/texture.h"
#include "engine/scene/find.h"
#include "framework/core/vexo_debug.h"
#include "framework/core/vexo_settings.h"
#include "framework/localization/localization_manager.h"
#include "tests/support/test_engine.h"

namespace Vexo::Localization {
namespace {

using Lang = Languages::Language;

std::string Tag() { return Utility::VexoDebugExtensions::GetTag(Utility::VexoDebug::Localization); }

// Installs a new settings record, so everything except the language list takes its default value.
// The order of the list is kept.
void Offer(std::vector<Lang> languages) {
  auto d = std::make_unique<VexoSettingsData>();
  d->available_languages = std::move(languages);
  VexoSettings::Use(std::move(d));
}

template <class T>
T* Find(const char* name) {
  T* found = nullptr;
  engine::detail::ForEachObject(true, [&](engine::SceneObject* o) {
    // A matching name without the component leaves found null, and the walk goes on to the next
    // object. Objects below a hidden parent are visited too, which the first test needs to reach
    // its button.
    if (o->name() == name) found = o->GetComponent<T>();
    return found != nullptr;
  });
  return found;
}

TEST(LanguageMenu, ButtonFlagsCaptionAndTheOneLanguageBuild) {
  engine::testing::TestEngine te;
  auto* flag = engine::Resources::Load<engine::Sprite>("Sprites/Flags/Russian");
  auto* other = engine::Resources::Load<engine::Sprite>("Sprites/White");
  ASSERT_TRUE(flag && other);
  flag->set_name("russian");  // lower case still names the language
  Offer({Lang::English});
  // "Sprites/White" is listed on purpose: its name is no language, so it must be logged and
  // skipped. Caption stands outside Settings and is not hidden along with it.
  te.LoadSceneJson(R"({"objects": [
    {"id": 1, "name": "Settings"},
    {"id": 2, "name": "Button", "parent": 1, "components": [{"type": "Image"},
      {"type": "LangButton", "lang_array": ["Sprites/Flags/Russian", "Sprites/White"], "parentSettings": {"ref": 1},
       "language_text": {"ref": 3}}]},
    {"id": 3, "name": "Caption", "components": [{"type": "Text"}]}]})");
  auto* button = Find<LangButton>("Button");
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->scene_object()->transform()->parent()->scene_object()->active_self());  // one language: hidden
  EXPECT_TRUE(te.HasLog(Tag() + "Icon Key should be language name, but is: White"));
  EXPECT_EQ(button->GetLangSprite(Lang::Russian), flag);
  // A language without an icon gives null and a log line, not some other flag.
  EXPECT_EQ(button->GetLangSprite(Lang::German), nullptr);
  EXPECT_TRUE(te.HasLog(Tag() + "Language icon not found for name: German"));

  // The caption is the language's own name, in a font that has its script.
  button->SetSprite(Lang::Russian);
  EXPECT_EQ(button->GetButtonImage()->sprite.get(), flag);
  auto* caption = Find<engine::Text>("Caption");
  EXPECT_EQ(caption->text, "Язык: Русский");
  // An empty path means that no special font is chosen; Japanese below switches to the CJK font.
  EXPECT_EQ(caption->font_path, "");
  button->SetSprite(Lang::Japanese);
  EXPECT_EQ(caption->text, "日本語");
  EXPECT_EQ(caption->font_path, LanguageFonts::cjk_font);
  EXPECT_EQ(LangButton::GetLangText(Lang::English), "Language: English");
  // The button returned this very sprite object, so the rename reached the loaded resource itself.
  // The old name is put back for whatever loads it later.
  flag->set_name("Sprites/Flags/Russian");
  VexoSettings::Reset();
}

TEST(LanguageMenu, TogglesAndTheSlidingPanelScrollToTheCurrentLanguage) {
  engine::testing::TestEngine te;
  Offer({Lang::English, Lang::Russian, Lang::German, Lang::French, Lang::Spanish});
  // The language is set before the scene loads, so that the German toggle starts switched on and
  // the panel has a target to scroll to.
  LocalizationManager::Initialize(std::make_unique<LocalizationResources>(), Lang::German);
  std::string toggles;
  const char* langs[] = {"English", "Russian", "German", "French", "Spanish", "Korean"};
  // Adds six toggles with ids 10 to 15 under Content. Korean is the one missing from the offered
  // list.
  for (int i = 0; i < 6; ++i)
    toggles +=
        std::string(R"(, {"id": )") + std::to_string(10 + i) + R"(, "name": ")" + langs[i] +
        R"(", "parent": 3, "components": [{"type": "Image"}, {"type": "Toggle"}, {"type": "LangToggle", "lang": ")" +
        langs[i] + R"("}]})";
  te.LoadSceneJson(std::string(R"({"objects": [
    {"id": 1, "name": "Panel", "rect": {"size_delta": [400, 500]}, "components": [{"type": "Vexo::Linker::SlidingPanel",
      "slide_direction": [1, 0]}]},
    {"id": 2, "name": "Scroll", "parent": 1, "rect": {"size_delta": [400, 500]},
     "components": [{"type": "ScrollRect", "content": {"ref": 3}, "horizontal": false}]},
    {"id": 3, "name": "Content", "parent": 2, "rect": {"size_delta": [400, 2000]}})") +
                   toggles + "]}");
  te.Step(2);
  auto* panel = Find<SlidingPanel>("Panel");
  ASSERT_NE(panel, nullptr);              // loaded under its linker name
  EXPECT_EQ(panel->children.size(), 5u);  // Korean is not offered and hides itself
  // Holds whether the Korean object is gone or merely inactive.
  EXPECT_FALSE(Find<engine::Toggle>("Korean") && Find<engine::Toggle>("Korean")->scene_object()->active_self());
  EXPECT_TRUE(Find<engine::Toggle>("German")->is_on());  // on without a language change
  // Showing the current language on a toggle must not count as a choice, or loading the menu would
  // set the language again.
  EXPECT_FALSE(te.HasLogContaining("SetLanguage"));

  panel->ShowMenu();
  EXPECT_TRUE(panel->sliderShown);
  te.Step(2);
  // German is the third of five visible toggles, so its place is the middle, 0.5 from either end.
  EXPECT_FLOAT_EQ(panel->scroller->vertical_normalized_position(), 0.5f);
  te.StepSeconds(1);
  EXPECT_FALSE(panel->isMoving);
  // The slide has ended one panel width along slide_direction [1, 0], at x = 400.
  EXPECT_FLOAT_EQ(panel->Slider->anchored_position().x, 400);

  // Switching the toggle on from code takes the same path as a player's choice and changes the
  // language.
  Find<engine::Toggle>("Russian")->set_is_on(true);
  EXPECT_TRUE(te.HasLog(Tag() + "SetLanguage: Russian"));
  EXPECT_EQ(Languages::GetLanguage(), Lang::Russian);
  VexoSettings::Reset();
}

TEST(LanguageMenu, TextWidgetsFallBackToTheSceneTextOrTheMissingMark) {
  engine::testing::TestEngine te;
  // Drops any loaded table, leaving both widgets with nothing but their fallbacks.
  LocalizationManager::set_localization_text(nullptr);
  te.LoadSceneJson(R"({"objects": [
    {"id": 1, "name": "Key", "components": [{"type": "Text", "text": "Play!"},
      {"type": "Vexo::Linker::LanguageTextKey", "text_key": "no_such_key"}]},
    {"id": 2, "name": "Alias", "components": [{"type": "Text", "text": "x"}, {"type": "LanguageText"}]}]})");
  EXPECT_EQ(Find<engine::Text>("Key")->text, "Play!");
  // The widget keeps the text it found in the scene as its default, which is shown when the key
  // has no entry.
  EXPECT_EQ(Find<LanguageTextKey>("Key")->defaultValue, "Play!");
  // LanguageText does not fall back to the scene's "x" but shows the missing mark.
  EXPECT_EQ(Find<engine::Text>("Alias")->text, "####");
}

}  // namespace
}  // namespace Vexo::Localization
