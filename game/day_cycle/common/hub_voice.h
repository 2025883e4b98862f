#pragma once
// The day-plan screens' effects, played by the scene's voice player
// (`C_Audio`) from its clip list `ml_Sounds` by position; each new clip
// replaces the one playing. A scene without a voice player, or a position
// without a clip, plays nothing.
#include "engine/audio/audio_clip.h"

struct HubVoice {
  static constexpr int kMelody = 9;
  static constexpr int kHandStop = 12;
  static constexpr int kHandTick = 13;
  static constexpr int kStarLanding = 19;
  static constexpr int kDayStart = 20;

  static engine::AudioClip* Clip(int index);
  static void Play(int index);
  static void Loop(int index);
  static void Stop();
};
