#pragma once
// The device vibrator through the maker's Android plug-in, with a saved
// on/off switch, and the button click that plays the settings' click sound
// with a tick of vibration. On the desktop vibration does nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/platform/java_bridge.h"
#include "engine/ui/event_interfaces.h"
#include "framework/core/safe_event.h"

namespace Vexo {

class Vibration {
 public:
  static constexpr const char* native_android_class_name = "com.vexoplugins.nativevibration.Vibration";
  static constexpr const char* settings_enabled = "vibroEnabled";
  static constexpr int code_invalid = -5;
  static constexpr int code_unknown = -1;
  static constexpr int code_disabled = 0;
  static constexpr int code_enabled = 1;

  static bool IsAllowPlatform(engine::RuntimePlatform platform) { return platform == engine::RuntimePlatform::Android; }
  static bool IsEnabled();
  static void SetEnabled(bool enabled, bool save_settings);
  static void Vibrate(int64_t milliseconds);
  static void VibratePattern(const std::vector<int64_t>& pattern);
  static void Cancel();
  static void CallNative(const std::string& nameMethod, engine::JavaArgs args);
  static SafeEvent<bool>& OnVibroEnabled();
  static int valid_state();
  static void Reset();
};

class ButtonClickSound : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData&) override { Play(); }
  // The settings' click sound in FX, ignoring the listener pause, then a 20 ms vibration.
  static void Play();
};

}  // namespace Vexo
