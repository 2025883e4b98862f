/*
 * Builds tweens that read and write a source's volume or pitch field through lambdas; a null
 * source yields a default handle and starts nothing.
 */
#include "engine/audio/audio_tweens.h"

namespace engine {

TweenHandle DOFade(AudioSource* s, float end_volume, float duration) {
  if (!s) return {};
  return Tweens::ToFor<float>(
      s, [s] { return s->volume; }, [s](float v) { s->volume = v; }, end_volume, duration);
}

TweenHandle DOPitch(AudioSource* s, float end_pitch, float duration) {
  if (!s) return {};
  return Tweens::ToFor<float>(
      s, [s] { return s->pitch; }, [s](float v) { s->pitch = v; }, end_pitch, duration);
}

}  // namespace engine
