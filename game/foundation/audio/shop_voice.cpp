/*
 * Speaks a key while a character's talking bool is on, by waiting on the step that Play returns
 * before switching the bool off.
 */
#include "game/foundation/audio/shop_voice.h"

namespace shop {

std::shared_ptr<engine::StepEnumerator> Play(const std::string& key, Vexo::StreamGroup group) {
  return Vexo::AudioController::PlaySound(key, group, 1, false);
}

void SetBool(engine::Animator* who, const char* name, bool value) {
  // An animator without the parameter is left alone, so its character can still speak.
  if (who && name && who->HasParameter(name)) who->SetBool(name, value);
}

engine::Routine Say(engine::Ref<engine::Animator> who, std::string key, std::string talk, Vexo::StreamGroup group,
                    float breath) {
  SetBool(who.get(), talk.c_str(), true);
  co_yield Play(key, group);
  SetBool(who.get(), talk.c_str(), false);
  if (breath > 0) co_yield engine::WaitSeconds{breath};
}

}  // namespace shop
