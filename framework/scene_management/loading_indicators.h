#pragma once
// Components on the loading screen that show the transition's progress. They
// listen to the loader's progress only while enabled.
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Vexo {

class LoadingIndicator : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> indicator;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnProgress(float p);
};

class LoadingPercent : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> percent_field;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnProgress(float p);
};

class LoadingProgressRect : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> rect;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnProgress(float p);
};

}  // namespace Vexo
