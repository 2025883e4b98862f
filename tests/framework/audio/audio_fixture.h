#pragma once
// A started test engine with named clips in the clip storage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/time.h"
#include "framework/audio/audio_controller.h"
#include "framework/core/vexo_debug.h"
#include "framework/localization/localization_manager.h"
#include "tests/support/test_engine.h"

namespace audio_test {

constexpr int kRate = 1000;  // samples per second: one sample is a millisecond

inline std::string AudioTag() { return Vexo::Utility::VexoDebugExtensions::GetTag(Vexo::Utility::VexoDebug::Audio); }

struct Clips {
  std::vector<engine::AudioClip*> made;
  // The shipped clips are not part of these tests.
  Clips() {
    if (auto* storage = Vexo::LocalizationManager::storage()) {
      storage->language_sounds.clear();
      storage->nonlanguage_sounds.clear();
    }
  }
  // A clip of `seconds` in the language table (or the shared one).
  engine::AudioClip* Add(const std::string& name, float seconds, bool language = true) {
    auto* clip = engine::AudioClip::Create(name, static_cast<int>(seconds * kRate), 1, kRate);
    Vexo::LocalizationManager::AddSound(clip, language);
    made.push_back(clip);
    alive.emplace_back(clip);
    return clip;
  }
  ~Clips() {
    for (auto& c : alive)
      if (c) engine::DestroyImmediate(c.get());
  }
  std::vector<engine::Ref<engine::AudioClip>> alive;  // a test may destroy a clip itself
};

inline float Now() { return engine::Time::unscaled_time(); }

}  // namespace audio_test
