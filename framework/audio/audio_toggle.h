#pragma once
// The settings screen's toggle for the master sound, one audio group, or
// vibration. A toggle that is on means sound (or vibration) off.
#include "framework/ui/click_bases.h"

namespace Vexo::Audio {

class AudioToggle : public ToggleButton {
 public:
  enum class Toggles : int { MusicDeprecated = 0, Sounds = 1, Vibro = 2, FX = 3, Music = 4, Voice = 5 };
  Toggles ToggleType = Toggles::Sounds;

  void Awake() override;
  void OnEnable() override;
  void OnValueChanged(bool on) override;
  // The state the toggle shows for its type.
  bool CurrentState() const;

 private:
  void SetValues();
  bool active = false;
};

}  // namespace Vexo::Audio
