#include "game/day_cycle/common/hub_voice.h"

#include "game/foundation/audio/c_audio.h"

engine::AudioClip* HubVoice::Clip(int index) {
  C_Audio* voice = C_Audio::Instance();
  if (!voice || index < 0 || index >= static_cast<int>(voice->ml_Sounds.size())) return nullptr;
  return voice->ml_Sounds[index].get();
}

// Without the clip the playing one still stops: a ticking loop never outlasts the turn.
void HubVoice::Play(int index) {
  C_Audio* voice = C_Audio::Instance();
  if (!voice) return;
  if (engine::AudioClip* clip = Clip(index))
    voice->f_PlayComposit(clip);
  else
    voice->f_StopPlayComposit();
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
