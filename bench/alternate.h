#pragma once
// Times the engine's way and a plain baseline alternately, one run each per
// iteration, so both see the same machine load; reports both per-run times
// and their ratio (engine / baseline) as counters.
#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

template <class Engine, class Baseline>
void Alternate(benchmark::State& state, Engine&& engine, Baseline&& baseline, double items_per_run = 1) {
  using Clock = std::chrono::steady_clock;
  double engine_s = 0, baseline_s = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    engine();
    auto t1 = Clock::now();
    baseline();
    auto t2 = Clock::now();
    engine_s += std::chrono::duration<double>(t1 - t0).count();
    baseline_s += std::chrono::duration<double>(t2 - t1).count();
  }
  double runs = static_cast<double>(state.iterations()) * items_per_run;
  if (runs <= 0) return;
  state.counters["engine_ns"] = engine_s / runs * 1e9;
  state.counters["baseline_ns"] = baseline_s / runs * 1e9;
  state.counters["ratio"] = baseline_s > 0 ? engine_s / baseline_s : 0;
}

}  // namespace bench
