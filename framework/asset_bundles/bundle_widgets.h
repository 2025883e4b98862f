/*
 * Declares four scene widgets on a shared base whose Init each must supply: an update button, a
 * progress display, a language variant of that display, and an image tied to a bundle by number
 * and sprite name.
 */
#pragma once
// Scene widgets that only make sense with content bundles on; with bundles
// off each removes itself at creation, so a scene can carry them in every build.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/asset_bundles/managed_bundle.h"
#include "framework/localization/language_menu.h"

namespace Vexo::AssetBundles {

class BundleBehaviour : public engine::Behaviour {
 public:
  void Awake() override;
  virtual void Init() = 0;
};

class UpdateAssetBundlesButton : public BundleBehaviour, public engine::IPointerClickHandler {
 public:
  bool valid = false;
  // The button stays invalid until Init has run.
  void Init() override { valid = true; }
  void OnPointerClick(engine::PointerEventData& data) override;
};

class BundleLoadingProgress : public BundleBehaviour {
 public:
  int bundle = 0;
  engine::Ref<engine::Image> progress;
  engine::Ref<engine::Text> percent;
  // GetBundle hands out pointers into a list that Use and Reset clear, so one taken from there
  // must not be kept across either call.
  ManagedBundle* managedBundle = nullptr;
  float lastValue = 0;

  void Init() override;
  void Update() override;
  virtual void OnDone() {}
  static std::string PercentText(float value);
};

class LanguageBundleProgress : public BundleLoadingProgress {
 public:
  engine::Ref<Localization::LangButton> langButton;
  void Init() override;
  void Start() override;
  void OnDestroy() override;
  void OnTargetChanged(Languages::Language language);
  void OnDone() override;

 private:
  void ShowBar(bool on);
};

class ImageFromBundle : public BundleBehaviour {
 public:
  std::string sprite_name;
  int bundle = 0;
  // Init is pure virtual in the base, so the empty body is required; this widget acts in OnEnable
  // and OnDisable instead.
  void Init() override {}
  void OnEnable() override;
  void OnDisable() override;
  void Refresh(Languages::Language language);
};

}  // namespace Vexo::AssetBundles
