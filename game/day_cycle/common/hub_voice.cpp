#include "game/day_cycle/common/hub_voice.h"

#include "game/foundation/audio/c_audio.h"

engine::AudioClip* HubVoice::Clip(int index) {
  C_Audio* voice = C_Audio::Instance();
  if (!voice || index < 0 || index >= static_cast<int>(voice->ml_Sounds.size())) return nullptr;
  return voice->ml_Sounds[index].get();
}

// The playing clip stops first, loop flag and all: the voice player keeps the
// flag across clips, so the hand's stop would otherwise loop after the tick.
// Without the clip the ticking loop still never outlasts the turn.
void HubVoice::Play(int index) {
  C_Audio* voice = C_Audio::Instance();
  if (!voice) return;
  voice->f_StopPlayComposit();
  if (engine::AudioClip* clip = Clip(index)) voice->f_PlayComposit(clip);
}

void HubVoice::Loop(int index) {
  C_Audio* voice = C_Audio::Instance();
  if (!voice) return;
  if (engine::AudioClip* clip = Clip(index))
    voice->f_PlayCompositLoop(clip);
  else
    voice->f_StopPlayComposit();
}

void HubVoice::Stop() {
  if (auto* voice = C_Audio::Instance()) voice->f_StopPlayComposit();
}
