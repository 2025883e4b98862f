#pragma once
// The game's settings API over the audio groups and vibration. Music and
// sounds share one enable switch here (every group, saved), while their
// volumes stay separate.
#include "engine/core/delegate.h"
#include "framework/localization/languages.h"

class GameSettings {
 public:
  using VolumeHandler = engine::Delegate<void(float)>;
  using BoolHandler = engine::Delegate<void(bool)>;

  // Handlers on the MUSIC / FX groups' volume changes and on the vibration switch.
  static void AddOnMusicVolumeChanged(VolumeHandler h);
  static void RemoveOnMusicVolumeChanged(const VolumeHandler& h);
  static void AddOnSoundsVolumeChanged(VolumeHandler h);
  static void RemoveOnSoundsVolumeChanged(const VolumeHandler& h);
  static void AddOnVibroEnabled(BoolHandler h);
  static void RemoveOnVibroEnabled(const BoolHandler& h);
  // Accepted and never raised.
  static void AddOnSoundsEnabled(BoolHandler) {}
  static void RemoveOnSoundsEnabled(const BoolHandler&) {}
  static void AddOnMusicEnabled(BoolHandler) {}
  static void RemoveOnMusicEnabled(const BoolHandler&) {}

  static bool IsVibroEnabled();
  static void EnableVibro(bool param);
  static bool IsSoundsEnabled();
  static bool IsMusicEnabled() { return IsSoundsEnabled(); }
  static void EnableSounds(bool param);
  static void EnableMusic(bool param) { EnableSounds(param); }
  static float GetMusicVol();
  static void SetMusicVol(float param);
  static float GetSoundsVol();
  static void SetSoundsVol(float param);
  static int GetCurrentLang();
  static void SetCurrentLang(Languages::Language) {}
};
