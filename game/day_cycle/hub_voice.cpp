/*
 * Looks clips up by position with a bounds check and plays them on the caller's source, keeping no
 * state.
 */
#include "game/day_cycle/hub_voice.h"

engine::AudioClip* HubVoice::Clip(const std::vector<engine::Ref<engine::AudioClip>>& clips, int index) {
  if (index < 0 || index >= static_cast<int>(clips.size())) return nullptr;
  return clips[index].get();
}

void HubVoice::Play(engine::AudioSource* source, engine::AudioClip* clip, bool loop) {
  if (!source) return;
  // Stopping comes before the clip check, so a missing clip still silences the previous one.
  source->Stop();
  if (!clip) return;
  source->clip = engine::Ref<engine::AudioClip>(clip);
  source->loop = loop;
  source->Play();
}

void HubVoice::Stop(engine::AudioSource* source) {
  if (source) source->Stop();
}
