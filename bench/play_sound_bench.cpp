// The cost of one PlaySound by name (lookup, request, start on a pooled
// stream) with 200 clips per language loaded: the current language's table
// and the shared one. Each iteration also stops the sound, so the pool stays
// at one stream as it does in a scene; a frame runs every 50 plays.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "framework/audio/audio_controller.h"
#include "framework/localization/localization_manager.h"
#include "tests/support/test_engine.h"

namespace {

constexpr int kClips = 200;

void PlaySoundByName(benchmark::State& state, bool shared) {
  engine::testing::TestEngine te;
  std::vector<engine::AudioClip*> clips;
  for (int i = 0; i < kClips; ++i) {
    for (bool language : {true, false}) {
      std::string name = (language ? "voice-" : "fx-") + std::to_string(i);
      auto* clip = engine::AudioClip::Create(name, 4410, 1, 44100);
      Vexo::LocalizationManager::AddSound(clip, language);
      clips.push_back(clip);
    }
  }
  // A name in the language table, or one found only after missing it there.
  const std::string name = shared ? "FX-137" : "Voice-137";
  Vexo::AudioController::PlaySound(name).Stop();  // the controller, its groups and one pooled stream
  int n = 0;
  for (auto _ : state) {
    auto sound = Vexo::AudioController::PlaySound(name, Vexo::StreamGroup::FX, 1, false);
    benchmark::DoNotOptimize(sound.stream());
    sound.Stop();
    // Stopped end watches leave the routine list at the next frame, as they do in a game.
    if (++n % 50 == 0) {
      state.PauseTiming();
      te.Step();
      state.ResumeTiming();
    }
  }
  for (auto* c : clips) engine::DestroyImmediate(c);
}

void BM_PlaySoundLanguageClip(benchmark::State& state) { PlaySoundByName(state, false); }
void BM_PlaySoundSharedClip(benchmark::State& state) { PlaySoundByName(state, true); }
BENCHMARK(BM_PlaySoundLanguageClip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaySoundSharedClip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
