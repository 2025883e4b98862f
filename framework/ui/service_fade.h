#pragma once
// The one full-screen fade overlay, on real time, one fade at a time. Its
// children are the loading interface. Fade receivers hear when the screen
// begins to get dark and when it is fully visible again.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/routines/routine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "framework/core/service_container.h"

namespace Vexo {

class IFadeCallbackReceiver {
 public:
  virtual ~IFadeCallbackReceiver() = default;
  virtual void OnScreenBeganToGetDark() = 0;
  virtual void OnScreenBecameFullyVisible() = 0;
  // Registration skips a receiver equal to one already registered.
  virtual bool Equals(const IFadeCallbackReceiver& other) const { return this == &other; }
};

class ServiceFade : public AgentObject<ServiceFade> {
 public:
  static constexpr const char* prefab_path = "FadeScreen";

  struct FadeJob {
    float multiplier = 0;
    float alpha = 0;
    engine::Ref<engine::CanvasGroup> target;
    std::function<void()> callback;
    engine::RoutineHandle job;
  };

  // A fully transparent colour stands for the template's own colour.
  static engine::RoutineHandle FadeScreen(float target_alpha, float duration, std::function<void()> callback,
                                          engine::Color background_color = {0, 0, 0, 0});
  static void SetAlpha(float target_alpha);
  static engine::RoutineHandle SceneTransition(bool open, std::function<void()> callback, float fade_time) {
    return FadeScreen(open ? 0.0f : 1.0f, fade_time, std::move(callback));
  }
  static void ShowLoadingUI();
  static void HideLoadingUI();
  // Receivers are held weakly: one that dies without removing itself is
  // skipped and forgotten.
  static void AddReceiver(const std::shared_ptr<IFadeCallbackReceiver>& receiver);
  static void RemoveReceiver(const IFadeCallbackReceiver* receiver);
  template <class T>
  static void RemoveReceiver() {
    for (auto& r : Receivers())
      if (dynamic_cast<T*>(r.get())) RemoveReceiver(r.get());
  }
  template <class T>
  static std::shared_ptr<T> FindReceiver() {
    for (auto& r : Receivers())
      if (auto t = std::dynamic_pointer_cast<T>(r)) return t;
    return nullptr;
  }
  // The live receivers, in registration order.
  static std::vector<std::shared_ptr<IFadeCallbackReceiver>> Receivers();
  static bool IsFading();
  // The alpha of the fade group now (0 without a fade object).
  static float alpha();
  static void Reset();

  engine::Ref<engine::CanvasGroup> fade_group;
  std::vector<engine::Ref<engine::SceneObject>> children;
  engine::Ref<engine::Graphic> background;
  engine::Color default_color;

 protected:
  void AgentAwake() override;

 private:
  static void RaiseBeganToGetDark();
  static void RaiseBecameFullyVisible();
  static engine::Routine RunJob(std::shared_ptr<FadeJob> job);
};

}  // namespace Vexo
