/*
 * Scene components that show asset bundle state: a button that starts an update, progress displays
 * and an image filled from a bundle. Each is set up through BundleBehaviour::Awake, which runs
 * Init only where the settings allow bundles. BundleLoadingProgress polls its bundle in Update and
 * schedules OnDone for the next frame once loading reaches 1. LanguageBundleProgress restarts that
 * cycle whenever the localization storage announces a new target language, while ImageFromBundle
 * follows the language-loaded event instead of polling.
 */
#include "framework/asset_bundles/bundle_widgets.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "framework/asset_bundles/bundles_manager.h"
#include "framework/asset_bundles/localization_bundles.h"
#include "framework/core/next_frame_call.h"
#include "framework/core/vexo_settings.h"
#include "framework/localization/localization_manager.h"

namespace Vexo::AssetBundles {

void BundleBehaviour::Awake() {
  if (VexoSettings::AllowedAssetBundles())
    Init();
  else
    engine::DestroyImmediate(this);
}

void UpdateAssetBundlesButton::OnPointerClick(engine::PointerEventData&) {
  if (!valid) return;
  // Cleared before the reload starts, so further clicks are ignored while valid stays false.
  valid = false;
  BundlesManager::UpdateAndReloadAllBundles();
}

// ---- BundleLoadingProgress ----

void BundleLoadingProgress::Init() { managedBundle = BundlesManager::GetBundle(bundle); }

std::string BundleLoadingProgress::PercentText(float value) {
  // A finished load shows a blank instead of a number. Below that the fraction is cut off, not
  // rounded: 0.567 gives 56% and 0.999 gives 99%, so 100% does not appear.
  if (value >= 1) return " ";
  return std::to_string(static_cast<int>(value * 100)) + "%";
}

void BundleLoadingProgress::Update() {
  float value = managedBundle ? managedBundle->progress() : 0.0f;
  // Also keeps OnDone from being queued again on later frames, since lastValue is already 1 by
  // then.
  if (value == lastValue) return;
  if (progress) progress->fill_amount = value;
  if (percent) percent->text = PercentText(value);
  if (value >= 1) {
    // The component may be destroyed before the next frame, so the callback holds a Ref and tests
    // it before the call.
    engine::Ref<BundleLoadingProgress> self(this);
    NextFrameCall::Add(NextFrameCall::Action(this, [self] {
      if (self) self->OnDone();
    }));
  }
  lastValue = value;
}

// ---- LanguageBundleProgress ----

void LanguageBundleProgress::Init() {
  BundleLoadingProgress::Init();
  langButton = scene_object()->GetComponent<Localization::LangButton>();
  if (!progress) progress = scene_object()->GetComponentInChildren<engine::Image>(true);
  // The button's own image is not the bar.
  if (progress && langButton && progress.get() == langButton->GetButtonImage()) progress = nullptr;
  ShowBar(false);
  if (!percent) percent = scene_object()->GetComponentInChildren<engine::Text>(true);
}

namespace {
// Null when the active storage is of another type; the widget then neither subscribes nor
// unsubscribes.
LocalizationBundles* BundleStorage() { return dynamic_cast<LocalizationBundles*>(LocalizationManager::storage()); }
}  // namespace

void LanguageBundleProgress::Start() {
  if (auto* s = BundleStorage())
    s->OnTargetChanged += SafeEvent<Languages::Language>::Handler::Bind<&LanguageBundleProgress::OnTargetChanged>(this);
}

void LanguageBundleProgress::OnDestroy() {
  if (auto* s = BundleStorage())
    s->OnTargetChanged -= SafeEvent<Languages::Language>::Handler::Bind<&LanguageBundleProgress::OnTargetChanged>(this);
}

void LanguageBundleProgress::ShowBar(bool on) {
  if (progress) progress->scene_object()->SetActive(on);
}

void LanguageBundleProgress::OnTargetChanged(Languages::Language language) {
  // The button stays grey while its language loads; OnDone turns it white again and hides the bar.
  if (langButton && langButton->GetButtonImage()) langButton->GetButtonImage()->color = engine::Color(0.5f, 0.5f, 0.5f);
  ShowBar(true);
  if (progress && langButton) progress->sprite = langButton->GetLangSprite(language);
  set_enabled(true);
  // Start over: a target that needs no load still ends in OnDone.
  lastValue = -1;
}

void LanguageBundleProgress::OnDone() {
  if (langButton && langButton->GetButtonImage()) langButton->GetButtonImage()->color = engine::Color(1, 1, 1);
  if (progress) progress->sprite = nullptr;
  ShowBar(false);
}

// ---- ImageFromBundle ----

void ImageFromBundle::OnEnable() {
  // Sets the sprite at once if the bundle is already loaded; the subscription below covers later
  // language changes, which matter only for localized bundles.
  Refresh(Languages::GetLanguage());
  ManagedBundle* b = BundlesManager::GetBundle(bundle);
  if (b && b->localized)
    LocalizationManager::OnLanguageLoaded() +=
        SafeEvent<Languages::Language>::Handler::Bind<&ImageFromBundle::Refresh>(this);
}

void ImageFromBundle::OnDisable() {
  ManagedBundle* b = BundlesManager::GetBundle(bundle);
  if (b && b->localized)
    LocalizationManager::OnLanguageLoaded() -=
        SafeEvent<Languages::Language>::Handler::Bind<&ImageFromBundle::Refresh>(this);
}

// The language argument is unused because the bundle is looked up afresh. If it is not loaded or
// lacks the sprite, the image keeps what it shows.
void ImageFromBundle::Refresh(Languages::Language) {
  ManagedBundle* b = BundlesManager::GetBundle(bundle);
  auto* image = scene_object()->GetComponent<engine::Image>();
  if (!b || !image || !b->isLoaded()) return;
  if (auto* s = b->TryLoadAsset<engine::Sprite>(sprite_name)) image->sprite = s;
}

VEXO_REGISTER(BundleBehaviour, engine::Behaviour) {}
VEXO_REGISTER(UpdateAssetBundlesButton, BundleBehaviour) {}
VEXO_REGISTER(BundleLoadingProgress, BundleBehaviour) {
  b.Field("bundle", &BundleLoadingProgress::bundle)
      .Field("progress", &BundleLoadingProgress::progress)
      .Field("percent", &BundleLoadingProgress::percent);
}
VEXO_REGISTER(LanguageBundleProgress, BundleLoadingProgress) {}
VEXO_REGISTER(ImageFromBundle, BundleBehaviour) {
  b.Field("sprite_name", &ImageFromBundle::sprite_name).Field("bundle", &ImageFromBundle::bundle);
}

}  // namespace Vexo::AssetBundles
