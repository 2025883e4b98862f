#pragma once
// Tweens of audio sources; they die silently with the source.
#include "engine/audio/audio_source.h"
#include "engine/tween/tween.h"

namespace engine {

TweenHandle DOFade(AudioSource* source, float end_volume, float duration);
TweenHandle DOPitch(AudioSource* source, float end_pitch, float duration);

}  // namespace engine
