#pragma once
// The effect clips of a day-plan screen, by position, played on one source:
// each new clip replaces the one playing. Positions the hubs use: 9 the
// background melody, 12 the hand's stop, 13 the hand's ticking loop, 19 a
// star landing, 20 the start of a day. A missing clip plays nothing.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"

struct HubVoice {
  static constexpr int kMelody = 9;
  static constexpr int kHandStop = 12;
  static constexpr int kHandTick = 13;
  static constexpr int kStarLanding = 19;
  static constexpr int kDayStart = 20;

  // Null when the list is shorter or the clip is gone.
  static engine::AudioClip* Clip(const std::vector<engine::Ref<engine::AudioClip>>& clips, int index);
  static void Play(engine::AudioSource* source, engine::AudioClip* clip, bool loop);
  static void Stop(engine::AudioSource* source);
};
