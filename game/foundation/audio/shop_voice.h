#pragma once
// Spoken lines of the shop scenes and the coin step: a key played by name and waited on, and a
// character saying a key with its talking bool on meanwhile.
#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/routines/routine.h"
#include "framework/audio/audio_controller.h"

namespace shop {

// Plays a key and gives the wait for its end (at once when it has no clip).
std::shared_ptr<engine::StepEnumerator> Play(const std::string& key, Vexo::StreamGroup group = Vexo::StreamGroup::FX);
// Sets the bool, plays the key to its end, clears the bool, then a short breath.
engine::Routine Say(engine::Ref<engine::Animator> who, std::string key, std::string talk = "Talk",
                    Vexo::StreamGroup group = Vexo::StreamGroup::VOICE, float breath = 0.2f);
void SetBool(engine::Animator* who, const char* name, bool value);

}  // namespace shop
