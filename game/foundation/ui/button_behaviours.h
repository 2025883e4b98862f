#pragma once
// C_BtnScaler: an endless gentle pulse while enabled. C_ButtonType: the
// pressed look of a button and which button it is. ImageCollector: fades
// every UI image below an object at once. DialoguePanelExt: the game's own
// dialogue panel type.
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "framework/ui/dialogue_panel.h"
#include "game/foundation/events/c_enums.h"
#include "game/foundation/utilities/component_collector.h"

class C_BtnScaler : public engine::Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

class C_ButtonType : public engine::Behaviour {
 public:
  C_Enums::ButtonType me_ButtonType = C_Enums::ButtonType::eEmpty;
  engine::Vector3 m_Scale = engine::Vector3::one();

  C_ButtonType* f_StartScaleDown();
  C_Enums::ButtonType f_StartScaleUp();
  void Start() override;
};

class ImageCollector : public ComponentCollector<engine::Image> {
 public:
  // Keeps each image's red, green and blue; collects first when nothing is collected.
  virtual void SetAlphaForAll(float value);
};

class DialoguePanelExt : public Vexo::DialoguePanel {};
