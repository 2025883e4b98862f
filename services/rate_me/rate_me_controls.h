#pragma once
// The rate-me dialogue's controls, set up in the scene "RateMeScene" (and the
// template "RateMeModuleRes/RateMeCanvas"): the dimmed panel, the request
// text, the stars, the rate and the close button. They speak to the service
// through static events.
#include <string>

#include "engine/core/component.h"
#include "framework/core/safe_event.h"
#include "framework/ui/ordered_views.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
}  // namespace engine

namespace Vexo::RateMePlugin {

// Fades its background in, sits among the ordered overlay views and speaks the request.
class PanelScript : public engine::Behaviour, public IOrderedView {
 public:
  static constexpr float target_alpha = 0.39215687f;  // 100/255
  static constexpr float fade_seconds = 1;
  int order = 0;
  engine::Ref<engine::Image> background;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnVisibilityChanged(bool visible) override;

 private:
  float faded_ = 0;
};

class TextScript : public engine::Behaviour {
 public:
  std::string localizationKey = "vexo_rateme_dialogue";
  void OnEnable() override;
};

class StarScript : public engine::Behaviour {
 public:
  static constexpr float dim_alpha = 0.39215687f;
  // (the star's positive flag, its x position)
  static SafeEvent<bool, float>& OnStarClicked();

  bool positive = false;
  engine::Ref<engine::Image> starImage;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Press();  // the star's button

 private:
  void Light(bool positive, float x);
  void SetAlpha(float alpha);
};

class RateButtonScript : public engine::Behaviour {
 public:
  static SafeEvent<>& OnRateClicked();

  bool ignoreStars = false;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Button> btn;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Press();  // the button's click

 private:
  void StarChosen(bool positive, float x);
};

class CloseButton : public engine::Behaviour {
 public:
  static SafeEvent<>& OnClose();
  void Press();  // the button's click
};

}  // namespace Vexo::RateMePlugin
