// Mixing cost per playing source: 32 looping sources into 1024 stereo frames,
// alone and against a plain loop doing the same linear resampling.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "bench/alternate.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/runtime/engine.h"

using namespace engine;

namespace {

constexpr int kSources = 32;
// Rendered at 48000 Hz, 1024 frames are about 21.3 ms of sound.
constexpr int kFrames = 1024;

// Arg 0 times Render by itself; any other arg hands Render and the plain loop to Alternate, which
// divides both times by the source count.
void BM_MixSources(benchmark::State& state) {
  EngineOptions opt;
  opt.headless = true;
  opt.load_start_scene = false;
  opt.content_dir = std::string(VEXO_SOURCE_DIR) + "/content";
  opt.data_dir = (std::filesystem::temp_directory_path() / "vexo_audio_bench").string();
  Engine engine(opt);
  engine.Start();
  std::vector<float> pcm(44100 * 2);
  // Two interleaved floats per frame make one second of stereo; the sine runs over samples, so
  // left and right differ slightly.
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = 0.2f * std::sin(float(i) * 0.01f);
  AudioClip* clip = AudioClip::Create("tone", 44100, 2, 44100, pcm);
  SceneObject* o = SceneObject::Create("Speakers");
  for (int k = 0; k < kSources; ++k) {
    auto* s = o->AddComponent<AudioSource>();
    s->clip = clip;
    s->loop = true;
    // Pitches run from 0.75 at k = 0 to 1.234375 at k = 31; the plain loop's step must use the
    // same formula and rates.
    s->pitch = 0.75f + 0.5f * float(k) / kSources;  // resampling on every source
    s->volume = 0.5f;
    s->Play();
  }
  AudioMixer::Update(0);
  std::vector<float> out(size_t(kFrames) * 2);
  if (state.range(0) == 0) {
    for (auto _ : state) {
      AudioMixer::Render(out.data(), kFrames, 2, 48000);
      benchmark::DoNotOptimize(out.data());
    }
    // Counts one item per source per Render, so the reported rate is in sources, not buffers.
    state.SetItemsProcessed(state.iterations() * kSources);
  } else {
    // The plain loop: each source resampled linearly into the buffer, then clamped.
    std::vector<double> pos(kSources, 0.0);
    std::vector<float> plain(size_t(kFrames) * 2);
    // Length in frames, half of pcm.size(); it has to match the clip made above.
    const int n = 44100;
    bench::Alternate(
        state,
        [&] {
          AudioMixer::Render(out.data(), kFrames, 2, 48000);
          benchmark::DoNotOptimize(out.data());
        },
        [&] {
          std::fill(plain.begin(), plain.end(), 0.0f);
          for (int k = 0; k < kSources; ++k) {
            // Source frames per output frame: k = 0 gives 0.75 * 44100 / 48000 = 0.689.
            double step = (0.75 + 0.5 * double(k) / kSources) * 44100.0 / 48000.0;
            double p = pos[size_t(k)];
            for (int f = 0; f < kFrames; ++f) {
              // One subtraction is enough, since a step is below 2 and n is 44100.
              if (p >= n) p -= n;
              int i0 = static_cast<int>(p);
              // The last frame blends into the first: p = 44099.5 mixes frames 44099 and 0 half
              // and half.
              int i1 = i0 + 1 < n ? i0 + 1 : 0;
              float frac = static_cast<float>(p - i0);
              const float* a = &pcm[size_t(i0) * 2];
              const float* b = &pcm[size_t(i1) * 2];
              // The 0.5f stands for the volume set on each source.
              plain[size_t(f) * 2] += (a[0] + (b[0] - a[0]) * frac) * 0.5f;
              plain[size_t(f) * 2 + 1] += (a[1] + (b[1] - a[1]) * frac) * 0.5f;
              p += step;
            }
            // Kept for the next run, so the loop plays on instead of restarting at frame 0.
            pos[size_t(k)] = p;
          }
          for (float& v : plain) v = std::clamp(v, -1.0f, 1.0f);
          benchmark::DoNotOptimize(plain.data());
        },
        kSources);
  }
  state.counters["frames"] = kFrames;
  engine.Shutdown();
  DestroyImmediate(clip);
}
// Arg 0: the mixer alone; arg 1: alternating with the plain loop (per-source times and ratio).
BENCHMARK(BM_MixSources)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
