#pragma once
// A plug object shown while the internet is unreachable, and the update
// button that hides itself on this platform.
#include "engine/core/scene_object.h"
#include "engine/ui/event_interfaces.h"

namespace Vexo {
namespace Utility {

class NoInternetPlug : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  engine::Ref<engine::SceneObject> plug;
  bool forAssetBundlesOnly = false;
  engine::RoutineHandle action;

  void OnEnable() override;
  void OnDisable() override;
  void Refresh();
  void OnPointerDown(engine::PointerEventData& data) override;
};

}  // namespace Utility

class UpdateAppButton : public engine::Behaviour {
 public:
  void Awake() override { scene_object()->SetActive(false); }
};

}  // namespace Vexo
