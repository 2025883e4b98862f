#pragma once
// Service agents that turn what the platform reports into framework events:
// application pause, focus and quit; key presses (Escape, the back key, by
// default); and turns between landscape and portrait. Each agent is created
// by the first subscription and does no per-frame work while nobody listens.
#include <list>

#include "engine/input/key_code.h"
#include "framework/core/safe_event.h"
#include "framework/core/service_container.h"

namespace Vexo {

// Subscribing through it first runs `before_add`; removing runs `after_remove`.
template <class... A>
class AgentEvent {
 public:
  using Handler = typename SafeEvent<A...>::Handler;
  AgentEvent(SafeEvent<A...>& ev, void (*before_add)(), void (*after_add)(), void (*after_remove)())
      : ev_(ev), before_add_(before_add), after_add_(after_add), after_remove_(after_remove) {}
  AgentEvent& operator+=(Handler h) {
    if (!add_allowed_()) return *this;
    if (before_add_) before_add_();
    ev_ += std::move(h);
    if (after_add_) after_add_();
    return *this;
  }
  AgentEvent& operator-=(const Handler& h) {
    ev_ -= h;
    if (after_remove_) after_remove_();
    return *this;
  }
  bool (*add_allowed_)() = [] { return true; };

 private:
  SafeEvent<A...>& ev_;
  void (*before_add_)();
  void (*after_add_)();
  void (*after_remove_)();
};

class ApplicationEventAgent : public AgentObject<ApplicationEventAgent> {
 public:
  static inline SafeEvent<bool> applicationPause;
  static inline SafeEvent<bool> applicationFocus;
  static inline SafeEvent<> applicationQuit;

  static AgentEvent<bool> OnPause() { return {applicationPause, &Ensure, nullptr, nullptr}; }
  static AgentEvent<bool> OnFocus() { return {applicationFocus, &Ensure, nullptr, nullptr}; }
  static AgentEvent<> OnQuit() { return {applicationQuit, &Ensure, nullptr, nullptr}; }

  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;
  static void Reset();

 private:
  static void Ensure() { CheckAgent(); }
};

class KeyListener : public AgentObject<KeyListener> {
 public:
  using Handler = SafeEvent<engine::KeyCode>::Handler;
  static inline SafeEvent<engine::KeyCode> on_key_pressed;
  static inline std::list<engine::KeyCode> keys_to_check{engine::KeyCode::Escape};
  // Keys go unheard while this answers true; scene management installs
  // "a scene change is running".
  static inline bool (*keys_blocked)() = nullptr;

  static AgentEvent<engine::KeyCode> OnKeyPressed() {
    return {on_key_pressed, &Ensure, &EnableAgent, &DisableWhenUnused};
  }
  static void AddKey(engine::KeyCode key, Handler on_pressed = {});
  static void RemoveKey(engine::KeyCode key);
  void Update() override;
  static void Reset();

 protected:
  void AgentAwake() override;

 private:
  static void Ensure() { CheckAgent(); }
  static void EnableAgent();
  static void DisableWhenUnused();
};

class OrientationMonitor : public AgentObject<OrientationMonitor> {
 public:
  static inline SafeEvent<> changed;
  bool landscape = true;
  // Which orientations the application may turn to (the game ships landscape only).
  static inline bool autorotate_landscape_left = true, autorotate_landscape_right = true;
  static inline bool autorotate_portrait = false, autorotate_portrait_upside_down = false;

  static AgentEvent<> OnOrientationChanged();
  static bool IsLandscape();
  static bool CheckLandscapeOrientation();
  void Update() override;
  static void Reset();

 protected:
  void AgentAwake() override;
};

}  // namespace Vexo
