/*
 * Redraws flags and texts each time a language has loaded, and turns a click on a toggle into a
 * language change. The button and the texts draw themselves from the current language when
 * enabled, then listen to the manager's loaded event until disabled, so a change made while they
 * were off shows at the next enable. A toggle only calls Languages::SetLanguage; everything else
 * follows when the event comes back. The sliding panel keeps its own state, and Init has to record
 * its home position before ShowMenu can compute offsets from it.
 */
#include "framework/localization/language_menu.h"

#include <filesystem>

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "framework/core/do_smooth_instruction.h"
#include "framework/core/next_frame_call.h"
#include "framework/core/vexo_debug.h"
#include "framework/localization/localization_manager.h"

namespace Vexo::Localization {

using Utility::VexoDebug;
using Utility::VexoDebugExtensions;

namespace {
// Keeps what follows the last slash: "Flags/Russian" gives "Russian". A name without a slash comes
// back whole.
std::string ShortName(const std::string& n) {
  size_t at = n.find_last_of('/');
  return at == std::string::npos ? n : n.substr(at + 1);
}
}  // namespace

// ---- LanguageFonts ----

std::string LanguageFonts::FontFor(Language language) {
  switch (language) {
    case Language::Chinese:
    case Language::Japanese:
    case Language::Korean:
    case Language::Taiwanese:
      // The file is looked up on each call, so without the font every CJK text applied logs a
      // warning and falls back to the empty path.
      if (std::filesystem::exists(cjk_font)) return cjk_font;
      VexoDebugExtensions::Warning(VexoDebug::Localization, std::string("CJK font missing: ") + cjk_font);
      return {};
    default:
      return {};
  }
}

void LanguageFonts::Apply(engine::Text* text, const std::string& value, Language language) {
  if (!text) return;
  std::string font = FontFor(language);
  // The loaded font is dropped together with its path, so the field can't go on drawing with the
  // former script's face. Chinese to Japanese changes neither, since both resolve to the same
  // path.
  if (text->font_path != font) {
    text->font = nullptr;
    text->font_path = font;
  }
  text->text = value;
}

// ---- LangButton ----

void LangButton::Awake() {
  // With one language or none there is nothing to choose, so the whole settings block is hidden.
  if (parentSettings && Languages::available_languages().size() <= 1) parentSettings->SetActive(false);
  img = scene_object()->GetComponent<engine::Image>();
  // SetSprite passes over languages missing from lang_icons, so the map has to be filled before
  // OnEnable draws the first flag.
  ParseIcons();
}

void LangButton::OnEnable() {
  SetSprite(Languages::GetLanguage());
  LocalizationManager::OnLanguageLoaded() += SafeEvent<Language>::Handler::Bind<&LangButton::SetSprite>(this);
}

void LangButton::OnDisable() {
  // The handler is bound to the same method and object as in OnEnable, so that the removal matches
  // what was added.
  LocalizationManager::OnLanguageLoaded() -= SafeEvent<Language>::Handler::Bind<&LangButton::SetSprite>(this);
}

// Maps each language to an index in lang_array, going by the sprite's short name. With lang_array
// {null, "Flags/Russian"} the map holds Russian -> 1: empty slots are skipped but still count. If
// two sprites name the same language, the later one wins; a name that is no language is logged and
// left out.
void LangButton::ParseIcons() {
  lang_icons.clear();
  for (size_t i = 0; i < lang_array.size(); ++i) {
    if (!lang_array[i]) continue;
    std::string name = ShortName(lang_array[i]->name());
    Language l = Language::None;
    if (Languages::TryParse(name, l) && l != Language::None)
      lang_icons[l] = static_cast<int>(i);
    else
      VexoDebugExtensions::Error(VexoDebug::Localization, "Icon Key should be language name, but is: " + name);
  }
}

engine::Sprite* LangButton::GetLangSprite(Language language) {
  auto it = lang_icons.find(language);
  // The map holds indices, not sprites, so a lang_array changed after ParseIcons could leave an
  // index out of range or on an empty slot.
  if (it == lang_icons.end() || it->second >= static_cast<int>(lang_array.size()) || !lang_array[it->second]) {
    VexoDebugExtensions::Error(VexoDebug::Localization,
                               "Language icon not found for name: " + Languages::NameOf(language));
    return nullptr;
  }
  return lang_array[static_cast<size_t>(it->second)].get();
}

void LangButton::SetSprite(Language language) {
  // Testing the map first keeps a language without a flag from logging an error; the button then
  // keeps its previous flag while the text below still changes.
  if (img && lang_icons.count(language))
    if (engine::Sprite* s = GetLangSprite(language)) img->sprite = s;
  if (language_text) LanguageFonts::Apply(language_text.get(), GetLangText(language), language);
}

std::string LangButton::GetLangText(Language language) {
  switch (language) {
    case Language::Belarusian:
      return "Мова: Беларуская";
    case Language::Catalan:
      return "Idioma: català";
    case Language::Chinese:
      return "语言中文";
    case Language::Czech:
      return "Jazyk: čeština";
    case Language::Danish:
      return "Sprog: dansk";
    case Language::Dutch:
      return "Taal: Nederlands";
    case Language::Finnish:
      return "Suomalainen";
    case Language::French:
      return "Langue: Française";
    case Language::German:
      return "Sprache: Deutsche";
    case Language::Greek:
      return "ελληνική γλώσσα";
    case Language::Indonesian:
      return "Bahasa: Indonesia";
    case Language::Italian:
      return "lingua italiana";
    case Language::Japanese:
      return "日本語";
    case Language::Korean:
      return "언어 한국어";
    case Language::Norwegian:
      return "Norsk språk";
    case Language::Polish:
      return "Język: Polski";
    case Language::Portuguese:
      return "Idioma: Portugues";
    case Language::Romanian:
      return "limba română";
    case Language::Russian:
      return "Язык: Русский";
    case Language::Spanish:
      return "Lengua: Española";
    case Language::Turkish:
      return "Dil Türkçe";
    case Language::Ukrainian:
      return "Мова: Українська";
    case Language::Vietnamese:
      return "Tiếng việt";
    case Language::Hindi:
      return "भाषा हिंदी";
    default:
      // A language without its own line gets an English label built from its member name, such as
      // "Language: Arabic".
      return "Language: " + Languages::NameOf(language);
  }
}

void LangButton::SpawnToggles() {
  if (!toggles_parrent || !toggle_prefab) return;
  // This method is also registered to be called by name, so it fills the map itself if that has
  // not happened yet.
  if (lang_icons.empty()) ParseIcons();
  auto* parent = toggles_parrent.get();
  // The list of children is copied first, so the loop does not depend on the parent's own list
  // while the objects in it are being destroyed.
  std::vector<engine::Transform*> old = parent->children();
  for (auto it = old.rbegin(); it != old.rend(); ++it) engine::Destroy((*it)->scene_object());
  auto* group = parent->scene_object()->GetComponent<engine::ToggleGroup>();
  // The map is ordered by language number, so the toggles appear in that order and not in the
  // order of lang_array.
  for (auto& [language, index] : lang_icons) {
    engine::SceneObject* o = engine::Instantiate(toggle_prefab.get(), parent);
    if (!o) continue;
    o->set_name(Languages::NameOf(language));
    o->transform()->set_local_scale({1, 1, 1});
    auto* toggle = o->GetComponent<engine::Toggle>();
    if (!toggle) continue;
    if (auto* image = dynamic_cast<engine::Image*>(toggle->target_graphic.get()))
      image->sprite = lang_array[static_cast<size_t>(index)];
    if (auto* lt = o->GetComponent<LangToggle>()) lt->lang = language;
    if (group) toggle->set_group(group);
  }
}

// ---- LangToggle ----

void LangToggle::Awake() {
  // A language that is not offered hides its toggle and returns before the handler is added, so
  // this toggle can't select it.
  if (!Languages::IsAvailable(lang)) {
    scene_object()->SetActive(false);
    return;
  }
  // The language's own name, in its own script, on the toggle's label.
  if (auto* label = scene_object()->GetComponentInChildren<engine::Text>())
    LanguageFonts::Apply(label, LangButton::GetLangText(lang), lang);
  auto* toggle = scene_object()->GetComponent<engine::Toggle>();
  if (!toggle) return;
  // The current language is marked without notification and before the handler is added, so
  // showing the menu does not set the same language again.
  if (lang == Languages::GetLanguage()) toggle->SetIsOnWithoutNotify(true);
  toggle->on_value_changed.Add(engine::Delegate<void(bool)>::Bind<&LangToggle::OnValueChanged>(this));
}

void LangToggle::OnValueChanged(bool on) {
  // Choosing one toggle of a group switches another off. Ignoring the "off" call leaves one
  // SetLanguage per choice.
  if (on) Languages::SetLanguage(lang);
}

// ---- SlidingPanel ----

void SlidingPanel::Awake() {
  // A rectangle set in the scene wins; otherwise the panel slides itself. On a plain transform the
  // cast gives null, which the later uses of Slider check for.
  if (!Slider) Slider = dynamic_cast<engine::RectTransform*>(transform());
  if (!scroller) scroller = scene_object()->GetComponentInChildren<engine::ScrollRect>(true);
}

void SlidingPanel::Init() {
  // The order of this list is the scroll order: GetScrollPos turns an index in it into a position.
  // It is rebuilt from scratch so that a second Init does not add the toggles twice.
  children.clear();
  if (scroller) {
    if (scroller->content)
      for (LangToggle* t : scroller->content->scene_object()->GetComponentsInChildren<LangToggle>(false))
        children.emplace_back(t);
  } else {
    VexoDebugExtensions::Warning(VexoDebug::Localization, "SlidingPanel have no ScrollRect in childrens");
  }
  if (Rotator) Rotator->set_local_euler_angles({0, 0, 0});
  isMoving = false;
  sliderShown = !default_hidden;
  // Home is recorded only once. An Init that ran while the panel was slid out would otherwise take
  // the shifted position as home, and later offsets would add up.
  if (Slider && !has_home_) {
    home_ = Slider->anchored_position();
    has_home_ = true;
  }
  // The hidden target is a zero offset, so this puts the panel back exactly where it was laid out.
  if (Slider && default_hidden) Place(GetSlidingTarget(false, Slider.get()));
}

// The offset is added to home_ and not to the current position, so repeated calls do not
// accumulate. Init must have recorded home_ first.
void SlidingPanel::Place(engine::Vector3 offset) {
  if (Slider) Slider->set_anchored_position({home_.x + offset.x, home_.y + offset.y});
}

// Hidden means no offset; shown means the rectangle's size times slide_direction. A panel 300 wide
// and 80 high with direction {-1, 0} moves to {-300, 0, 0}.
engine::Vector3 SlidingPanel::GetSlidingTarget(bool show, engine::RectTransform* t) const {
  if (!show || !t) return {0, 0, 0};
  engine::Rect r = t->rect();
  return {r.width * slide_direction.x, r.height * slide_direction.y, 0};
}

// Spreads the entries evenly from 0 to 1: index 2 of five gives 2 / 4 = 0.5. Fewer than two
// entries return 1, which avoids dividing by zero.
float SlidingPanel::GetScrollPos(int index) const {
  if (children.size() < 2) return 1;
  return static_cast<float>(index) / static_cast<float>(children.size() - 1);
}

void SlidingPanel::ScrollToActive(float p) {
  if (!scroller) return;
  // The vertical position runs against the list order: the first entry, p = 0, becomes 1, and p =
  // 0.25 becomes 0.75. The horizontal one is used as it is.
  if (scroller->vertical)
    scroller->set_vertical_normalized_position(1 - p);
  else
    scroller->set_horizontal_normalized_position(p);
}

void SlidingPanel::ShowMenu() {
  // A call in mid-slide stops the running animations and turns the panel round. The new ones start
  // from the angle and position read below, so nothing jumps.
  if (isMoving) StopAllRoutines();
  sliderShown = !sliderShown;
  if (sliderShown && scroller && !children.empty()) {
    Language current = Languages::GetLanguage();
    for (size_t i = 0; i < children.size(); ++i) {
      if (!children[i] || children[i]->lang != current) continue;
      float p = GetScrollPos(static_cast<int>(i));
      // The scroll runs in a later frame, when the panel may be gone, so the action holds a Ref
      // and tests it before use.
      engine::Ref<SlidingPanel> self(this);
      NextFrameCall::Add(NextFrameCall::Action(this, [self, p] {
        if (self) self->ScrollToActive(p);
      }));
      break;
    }
  }
  isMoving = true;
  // The enumerator is passed by value, so the coroutine's frame keeps a share of it for as long as
  // the routine lives. The lambda captures nothing, since its captures would not outlive this
  // call.
  auto run = [](std::shared_ptr<engine::StepEnumerator> e) -> engine::Routine { co_yield e; };
  if (Rotator) {
    engine::Ref<engine::RectTransform> r = Rotator;
    auto e = std::make_shared<DoSmoothInstruction>(Rotator->local_euler_angles().z, sliderShown ? 180.0f : 0.0f,
                                                   sliderDeuration, [r](float z) {
                                                     if (r) r->set_local_euler_angles({0, 0, z});
                                                   });
    // Rotation and slide have the same duration and each clears isMoving, so a panel that has only
    // one of the two still finishes its move.
    e->OnComplete([this] { OnStopMove(); });
    StartRoutine(run(e));
  }
  if (Slider) {
    engine::Ref<SlidingPanel> self(this);
    engine::Vector2 at = Slider->anchored_position();
    // The start is an offset from home, because Place adds home_ again. With home x 100 and the
    // panel at 40, the slide starts from -60.
    engine::Vector3 from{at.x - home_.x, at.y - home_.y, 0};
    auto e = std::make_shared<DoSmoothInstruction>(from, GetSlidingTarget(sliderShown, Slider.get()), sliderDeuration,
                                                   [self](engine::Vector3 v) {
                                                     if (self) self->Place(v);
                                                   });
    e->OnComplete([this] { OnStopMove(); });
    StartRoutine(run(e));
  }
}

// ---- texts ----

void LanguageTextKey::OnEnable() {
  Refresh(Languages::GetLanguage());
  LocalizationManager::OnLanguageLoaded() += SafeEvent<Language>::Handler::Bind<&LanguageTextKey::Refresh>(this);
}
void LanguageTextKey::OnDisable() {
  LocalizationManager::OnLanguageLoaded() -= SafeEvent<Language>::Handler::Bind<&LanguageTextKey::Refresh>(this);
}
void LanguageTextKey::Refresh(Language language) {
  auto* text = scene_object()->GetComponent<engine::Text>();
  if (!text) return;
  // The field's own text has to be kept before the first write below; after that the field holds a
  // translation. A default that is already set is left alone.
  if (defaultValue.empty()) defaultValue = text->text;
  LanguageFonts::Apply(text, LocalizationManager::GetString(text_key, defaultValue), language);
}

void LanguageText::OnEnable() {
  Refresh(Languages::GetLanguage());
  LocalizationManager::OnLanguageLoaded() += SafeEvent<Language>::Handler::Bind<&LanguageText::Refresh>(this);
}
void LanguageText::OnDisable() {
  LocalizationManager::OnLanguageLoaded() -= SafeEvent<Language>::Handler::Bind<&LanguageText::Refresh>(this);
}
void LanguageText::Refresh(Language language) {
  auto* text = scene_object()->GetComponent<engine::Text>();
  if (!text) return;
  // The alias's enumerator name is the key into the text table, so play_btn looks up "play_btn".
  // Unlike LanguageTextKey, no default is passed along.
  LanguageFonts::Apply(text, LocalizationManager::GetString(engine::EnumName(alias)), language);
}

// The string given here is what EnumName returns and so serves as the text key. A new alias needs
// an entry here with the same spelling as its key in the table.
VEXO_ENUM(LanguageText::AliasNames, {{"play_btn", LanguageText::AliasNames::play_btn}});
VEXO_REGISTER(LangButton, engine::Behaviour) {
  b.Field("lang_array", &LangButton::lang_array)
      .Field("parentSettings", &LangButton::parentSettings)
      .Field("toggles_parrent", &LangButton::toggles_parrent)
      .Field("toggle_prefab", &LangButton::toggle_prefab)
      .Field("language_text", &LangButton::language_text)
      .Method("SpawnToggles", &LangButton::SpawnToggles);
}
VEXO_REGISTER(LangToggle, engine::Behaviour) { b.Field("lang", &LangToggle::lang); }
VEXO_REGISTER(SlidingPanel, engine::Behaviour) {
  using P = SlidingPanel;
  b.Field("default_hidden", &P::default_hidden)
      .Field("Slider", &P::Slider)
      .Field("Rotator", &P::Rotator)
      .Field("scroller", &P::scroller)
      .Field("slide_direction", &P::slide_direction)
      .Field("sliderDeuration", &P::sliderDeuration)
      .Method("ShowMenu", &P::ShowMenu);
}
VEXO_REGISTER(LanguageTextKey, engine::Behaviour) {
  b.Field("text_key", &LanguageTextKey::text_key).Field("defaultValue", &LanguageTextKey::defaultValue);
}
VEXO_REGISTER(LanguageText, engine::Behaviour) { b.Field("alias", &LanguageText::alias); }

}  // namespace Vexo::Localization
