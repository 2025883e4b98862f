// The cost of one PlaySound by name (lookup, request, start on a pooled
// stream) with 200 clips per language loaded: the current language's table
// and the shared one. Each iteration also stops the sound, so the pool stays
// at one stream as it does in a scene; a frame runs every 50 plays.
// BM_FirstPlayOfVoice: the first PlaySound of each of the game's English
// voices, which decodes the clip, then the second, which does not.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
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

void BM_FirstPlayOfVoice(benchmark::State& state) {
  namespace fs = std::filesystem;
  using Clock = std::chrono::steady_clock;
  engine::testing::TestEngine te;
  std::vector<std::string> files;
  for (const auto& f :
       fs::directory_iterator(std::string(VEXO_SOURCE_DIR) + "/content/Resources/Sounds/MultiLanguage/English"))
    if (f.path().extension() == ".ogg") files.push_back(f.path().string());
  std::sort(files.begin(), files.end());
  double first = 0, second = 0, worst = 0, plays = 0;
  for (auto _ : state) {
    for (const auto& file : files) {
      state.PauseTiming();
      engine::AudioClip* clip = engine::AudioClip::LoadFromFile(file);
      Vexo::LocalizationManager::AddSound(clip, true);
      state.ResumeTiming();
      auto t0 = Clock::now();
      Vexo::AudioController::PlaySound(clip->name(), Vexo::StreamGroup::FX, 1, false).Stop();
      auto t1 = Clock::now();
      Vexo::AudioController::PlaySound(clip->name(), Vexo::StreamGroup::FX, 1, false).Stop();
      auto t2 = Clock::now();
      state.PauseTiming();
      double f = std::chrono::duration<double>(t1 - t0).count();
      first += f;
      worst = std::max(worst, f);
      second += std::chrono::duration<double>(t2 - t1).count();
      plays += 1;
      te.Step();
      engine::DestroyImmediate(clip);
      state.ResumeTiming();
    }
  }
  if (plays <= 0) return;
  state.counters["first_play_us"] = first / plays * 1e6;
  state.counters["worst_first_play_us"] = worst * 1e6;
  state.counters["second_play_us"] = second / plays * 1e6;
  state.counters["clips"] = static_cast<double>(files.size());
}
BENCHMARK(BM_FirstPlayOfVoice)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
