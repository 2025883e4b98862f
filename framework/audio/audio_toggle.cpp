/*
 * Shows and changes one audio or vibration switch, chosen by ToggleType. Each time the toggle is
 * enabled it reads the current state and displays it, and a user's change then goes to the audio
 * controller, a group or Vibration. The active flag separates the two directions, so displaying a
 * state is not taken for a choice.
 */
#include "framework/audio/audio_toggle.h"

#include "engine/core/application.h"
#include "engine/core/registry.h"
#include "framework/audio/audio_controller_base.h"
#include "framework/audio/vibration.h"

namespace Vexo::Audio {

namespace {
// A group that does not exist reads as not muted.
bool GroupMuted(int index) {
  auto* g = AudioControllerBase::GetGroup(index);
  return g && g->IsMuted();
}
// Passes false for saving, so the group's stored mute preference stays as it was.
void MuteGroup(int index, bool on) {
  if (auto* g = AudioControllerBase::GetGroup(index)) g->Mute(on, false);
}
}  // namespace

void AudioToggle::Awake() {
  bool hidden = ToggleType == Toggles::MusicDeprecated ||
                (ToggleType == Toggles::Vibro && !Vibration::IsAllowPlatform(engine::Application::platform()));
  // A hidden toggle deactivates its object and skips the base class's Awake.
  if (hidden) {
    scene_object()->SetActive(false);
    return;
  }
  ToggleButton::Awake();
}

void AudioToggle::OnEnable() { SetValues(); }

// The result is inverted: true means silent or switched off. The master sound counts as off only
// at a volume of exactly zero.
bool AudioToggle::CurrentState() const {
  switch (ToggleType) {
    case Toggles::Sounds:
      return AudioControllerBase::GetVolume() == 0.0f;
    case Toggles::Vibro:
      return !Vibration::IsEnabled();
    case Toggles::FX:
      return GroupMuted(AudioControllerBase::FX);
    case Toggles::Music:
      return GroupMuted(AudioControllerBase::MUSIC);
    case Toggles::Voice:
      return GroupMuted(AudioControllerBase::VOICE);
    default:
      return false;
  }
}

void AudioToggle::SetValues() {
  // With active false, OnValueChanged returns at once, so a call caused by SetToggle cannot write
  // the displayed state back.
  active = false;
  SetToggle(CurrentState());
  active = true;
}

void AudioToggle::OnValueChanged(bool on) {
  if (!active) return;
  switch (ToggleType) {
    case Toggles::Sounds:
      AudioControllerBase::Mute(on, true);
      break;
    case Toggles::Vibro:
      Vibration::SetEnabled(!on, true);
      break;
    case Toggles::FX:
      MuteGroup(AudioControllerBase::FX, on);
      break;
    case Toggles::Music:
      MuteGroup(AudioControllerBase::MUSIC, on);
      break;
    case Toggles::Voice:
      MuteGroup(AudioControllerBase::VOICE, on);
      break;
    // A type without a case here changes nothing, and in CurrentState it shows as not on.
    default:
      break;
  }
}

VEXO_ENUM(AudioToggle::Toggles, {{"MusicDeprecated", AudioToggle::Toggles::MusicDeprecated},
                                 {"Sounds", AudioToggle::Toggles::Sounds},
                                 {"Vibro", AudioToggle::Toggles::Vibro},
                                 {"FX", AudioToggle::Toggles::FX},
                                 {"Music", AudioToggle::Toggles::Music},
                                 {"Voice", AudioToggle::Toggles::Voice}});
VEXO_REGISTER(AudioToggle, ToggleButton) { b.Field("ToggleType", &AudioToggle::ToggleType); }

}  // namespace Vexo::Audio
