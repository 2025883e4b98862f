#pragma once
// The localization on screen: the language button (flag and the language's
// name in its own script), the row of language toggles, the sliding panel
// that shows and hides that row, and two texts filled from the text table.
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "framework/localization/languages.h"

namespace Vexo::Localization {

using Language = Languages::Language;

// The font a language's texts are drawn with: Chinese, Japanese and Korean
// need a CJK face; empty means the default font.
class LanguageFonts {
 public:
  static constexpr const char* cjk_font = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  static std::string FontFor(Language language);
  // Sets the text and the font its script needs.
  static void Apply(engine::Text* text, const std::string& value, Language language);
};

class LangButton : public engine::Behaviour {
 public:
  std::map<Language, int> lang_icons;
  engine::Ref<engine::Image> img;
  std::vector<engine::Ref<engine::Sprite>> lang_array;
  engine::Ref<engine::SceneObject> parentSettings;
  engine::Ref<engine::Transform> toggles_parrent;
  engine::Ref<engine::Template> toggle_prefab;
  engine::Ref<engine::Text> language_text;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void SetSprite(Language language);
  engine::Sprite* GetLangSprite(Language language);
  static std::string GetLangText(Language language);
  engine::Image* GetButtonImage() const { return img.get(); }
  void SpawnToggles();
  void ParseIcons();
};

class LangToggle : public engine::Behaviour {
 public:
  Language lang = Language::None;
  void Awake() override;
  void OnValueChanged(bool on);
};

class SlidingPanel : public engine::Behaviour {
 public:
  bool default_hidden = true;
  bool sliderShown = false;
  bool isMoving = false;
  engine::Ref<engine::RectTransform> Slider;
  engine::Ref<engine::RectTransform> Rotator;
  engine::Ref<engine::ScrollRect> scroller;
  engine::Vector2 slide_direction{0, 0};
  float sliderDeuration = 0.5f;
  std::vector<engine::Ref<LangToggle>> children;

  void Awake() override;
  void Start() override { Init(); }
  virtual void Init();
  void ShowMenu();
  engine::Vector3 GetSlidingTarget(bool show, engine::RectTransform* transform) const;
  float GetScrollPos(int index) const;
  void ScrollToActive(float position);
  void OnStopMove() { isMoving = false; }

 private:
  // Slides move the anchored position away from where the panel was laid out
  // (layout owns the local position of a rectangle).
  void Place(engine::Vector3 offset);
  engine::Vector2 home_;
  bool has_home_ = false;
};

class LanguageTextKey : public engine::Behaviour {
 public:
  std::string text_key;
  std::string defaultValue;
  void OnEnable() override;
  void OnDisable() override;
  void Refresh(Language language);
};

class LanguageText : public engine::Behaviour {
 public:
  enum class AliasNames { play_btn = 0 };
  AliasNames alias = AliasNames::play_btn;
  void OnEnable() override;
  void OnDisable() override;
  void Refresh(Language language);
};

}  // namespace Vexo::Localization
