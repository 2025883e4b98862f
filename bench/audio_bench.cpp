// Mixing cost per playing source: 32 looping sources into 1024 stereo frames.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/runtime/engine.h"

using namespace engine;

namespace {

constexpr int kSources = 32;
constexpr int kFrames = 1024;

void BM_MixSources(benchmark::State& state) {
  EngineOptions opt;
  opt.headless = true;
  opt.load_start_scene = false;
  opt.content_dir = std::string(VEXO_SOURCE_DIR) + "/content";
  opt.data_dir = (std::filesystem::temp_directory_path() / "vexo_audio_bench").string();
  Engine engine(opt);
  engine.Start();
  std::vector<float> pcm(44100 * 2);
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = 0.2f * std::sin(float(i) * 0.01f);
  AudioClip* clip = AudioClip::Create("tone", 44100, 2, 44100, pcm);
  SceneObject* o = SceneObject::Create("Speakers");
  for (int k = 0; k < kSources; ++k) {
    auto* s = o->AddComponent<AudioSource>();
    s->clip = clip;
    s->loop = true;
    s->pitch = 0.75f + 0.5f * float(k) / kSources;  // resampling on every source
    s->volume = 0.5f;
    s->Play();
  }
  AudioMixer::Update(0);
  std::vector<float> out(size_t(kFrames) * 2);
  for (auto _ : state) {
    AudioMixer::Render(out.data(), kFrames, 2, 48000);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kSources);
  state.counters["frames"] = kFrames;
  engine.Shutdown();
  DestroyImmediate(clip);
}
BENCHMARK(BM_MixSources)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
