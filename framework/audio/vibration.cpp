/*
 * Sends vibration calls to a Java class on Android, behind a saved switch that is read on first
 * use. The state, the loaded class and the change event sit in one shared object that is reset at
 * shutdown. CallNative checks the platform and the switch before it loads the class, and a failure
 * there turns vibration off until Reset.
 */
#include "framework/audio/vibration.h"

#include <memory>

#include "engine/core/registry.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/startup.h"
#include "framework/audio/audio_controller_base.h"
#include "framework/core/next_frame_call.h"
#include "framework/core/utils.h"
#include "framework/core/vexo_settings.h"

namespace Vexo {

namespace {
struct VibrationState {
  int valid_state = Vibration::code_unknown;
  std::unique_ptr<engine::JavaClass> native_android_class;
  SafeEvent<bool> on_vibro_enabled;
};
// Built on first use, so it is ready even when called during static initialisation.
VibrationState& V() {
  static VibrationState state;
  return state;
}
void ResetVibration() { Vibration::Reset(); }
VEXO_ON_SHUTDOWN(ResetVibration);
}  // namespace

void Vibration::Reset() {
  auto& v = V();
  v.valid_state = code_unknown;
  v.native_android_class.reset();
  v.on_vibro_enabled.Clear();
}

int Vibration::valid_state() { return V().valid_state; }
SafeEvent<bool>& Vibration::OnVibroEnabled() { return V().on_vibro_enabled; }

bool Vibration::IsEnabled() {
  auto& v = V();
  // A missing preference counts as enabled; a stored value other than 1 means disabled. Later
  // calls use the cached state.
  if (v.valid_state == code_unknown) v.valid_state = engine::Prefs::GetInt(settings_enabled, 1) == 1 ? 1 : 0;
  return v.valid_state == code_enabled;
}

void Vibration::SetEnabled(bool enabled, bool save_settings) {
  auto& v = V();
  if (save_settings) {
    engine::Prefs::SetInt(settings_enabled, enabled ? 1 : 0);
    NextFrameCall::SavePrefs();
  }
  // An invalid state is kept, since a switch cannot bring back a class that failed to load. The
  // preference is still written and the event still raised.
  if (v.valid_state != code_invalid) v.valid_state = enabled ? code_enabled : code_disabled;
  try {
    // Raised after the state is stored, so a handler that calls IsEnabled sees the new value.
    v.on_vibro_enabled.Invoke(enabled);
  } catch (const std::exception& e) {
    Utils::LogException(e, "Vibration");
  }
}

void Vibration::Vibrate(int64_t milliseconds) { CallNative("Vibrate", {milliseconds}); }
void Vibration::VibratePattern(const std::vector<int64_t>& pattern) { CallNative("VibratePattern", {pattern}); }
void Vibration::Cancel() { CallNative("Stop", {}); }

// Does nothing when the platform or the switch rules it out. The class is created on the first
// permitted call and kept for later ones.
void Vibration::CallNative(const std::string& nameMethod, engine::JavaArgs args) {
  if (!IsAllowPlatform(engine::Application::platform())) return;
  auto& v = V();
  if (v.valid_state == code_unknown) v.valid_state = engine::Prefs::GetInt(settings_enabled, 1) == 1 ? 1 : 0;
  if (v.valid_state != code_enabled) return;
  try {
    if (!v.native_android_class) {
      auto cls = std::make_unique<engine::JavaClass>(native_android_class_name);
      if (!cls->valid()) {
        v.valid_state = code_invalid;
        return;
      }
      v.native_android_class = std::move(cls);
    }
    v.native_android_class->CallStaticWith(nameMethod, std::move(args));
  } catch (const std::exception& e) {
    Utils::LogException(e, std::string("Vibration: ") + native_android_class_name + " class not found!\n");
    // Reached when creating the class or the call itself throws; later calls then return at the
    // state check.
    v.valid_state = code_invalid;
  }
}

void ButtonClickSound::Play() {
  Audio::AudioControllerBase::Play(std::vector<std::string>{VexoSettings::settings().click_btn_sound})
      .IgnorePause(true)
      .Start();
  Vibration::Vibrate(20);
}

VEXO_REGISTER(ButtonClickSound, engine::Behaviour) {}

}  // namespace Vexo
