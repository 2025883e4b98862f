#include "game/shop_story/common/voice_lists.h"

#include "engine/core/registry.h"
#include "game/foundation/audio/c_audio.h"

namespace {
// A blank key holds a place no line of the scene uses, so positions still match.
void Fill(const std::vector<std::string>& keys, C_Audio::ClipList& out) {
  if (!keys.empty()) out = C_Audio::ClipsOf(keys);
}
}  // namespace

void VoiceLists::Awake() {
  auto* voice = C_Audio::Instance();
  if (!voice) return;
  Fill(yaHochy, voice->ml_YaHochy);
  Fill(davayteIgrat, voice->ml_DavayteIgrat);
  Fill(orveleSpeek, voice->ml_OrveleSpeek);
  Fill(murvi, voice->ml_Murvi);
}

VEXO_REGISTER(VoiceLists, engine::Behaviour) {
  b.Field("yaHochy", &VoiceLists::yaHochy)
      .Field("davayteIgrat", &VoiceLists::davayteIgrat)
      .Field("orveleSpeek", &VoiceLists::orveleSpeek)
      .Field("murvi", &VoiceLists::murvi);
}
