// Hostile content costs what its size says, never more: deep object chains,
// manifests of many bundles, a picture header claiming a huge size, and a
// small bundle that would unpack past the total limit. The hierarchy and the
// manifest report their complexity (it must come out linear, "O(N)"); the two
// bombs are refused from their headers, in microseconds and without the
// memory they claim (peak_rss_kb stays flat).
#include <benchmark/benchmark.h>
#include <zip.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/process_memory.h"
#include "engine/assets/image_codec.h"
#include "engine/bundles/asset_bundle.h"
#include "engine/bundles/bundle_manifest.h"
#include "engine/core/log.h"
#include "tests/support/test_engine.h"

namespace {

std::string Chain(int n) {
  std::string doc = R"({"objects": [)";
  for (int id = 1; id <= n; ++id) {
    if (id > 1) doc += ',';
    doc += R"({"id": )" + std::to_string(id) + R"(, "name": "o")";
    if (id > 1) doc += R"(, "parent": )" + std::to_string(id - 1);
    doc += '}';
  }
  return doc + "]}";
}

void BM_DeepChainLoads(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::testing::TestEngineOptions o;
  o.width = o.height = 16;
  engine::testing::TestEngine te(o);
  const std::string doc = Chain(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(te.LoadSceneJson(doc, "Deep"));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DeepChainLoads)->Arg(5000)->Arg(10000)->Arg(20000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_ManifestOfManyBundles(benchmark::State& state) {
  engine::Log::SetEcho(false);
  std::string json = R"({"bundles": [)";
  for (int64_t i = 0; i < state.range(0); ++i)
    json += std::string(i ? "," : "") + R"({"name": "bundle)" + std::to_string(i) +
            R"(", "hash": "0000000000000000000000000000000)" + std::to_string(1 + i % 9) + "\"}";
  json += "]}";
  for (auto _ : state) benchmark::DoNotOptimize(engine::BundleManifest::FromJson(json));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ManifestOfManyBundles)->Arg(25000)->Arg(50000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_ImageHeaderClaiming30000Squared(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::ImageData one;
  one.width = one.height = 1;
  one.rgba = {0, 0, 0, 255};
  std::string png;
  engine::EncodePng(one, png);
  for (int i = 0; i < 4; ++i) png[16 + i] = png[20 + i] = static_cast<char>((30000u >> (24 - 8 * i)) & 0xff);
  double before = bench::PeakRssKib();
  for (auto _ : state) {
    engine::ImageData out;
    benchmark::DoNotOptimize(engine::DecodeImage(png, out));
  }
  state.counters["peak_rss_growth_kb"] = bench::PeakRssKib() - before;
}
BENCHMARK(BM_ImageHeaderClaiming30000Squared)->Unit(benchmark::kMicrosecond);

// 64 entries of 16 MiB of zeros each: about 1 GiB unpacked from a few MiB.
std::vector<uint8_t> Bomb() {
  auto file = std::filesystem::temp_directory_path() / "vexo_bench_bomb.zip";
  int err = 0;
  zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  static const std::string zeros(16u << 20, '\0');
  std::string index = R"({"name": "bomb", "assets": {)";
  for (int i = 0; i < 64; ++i) {
    std::string name = "e" + std::to_string(i);
    zip_file_add(z, name.c_str(), zip_source_buffer(z, zeros.data(), zeros.size(), 0), 0);
    index += (i ? ", \"" : "\"") + name + "\": \"" + name + "\"";
  }
  index += "}}";
  zip_file_add(z, "index.json", zip_source_buffer(z, index.data(), index.size(), 0), 0);
  zip_close(z);
  std::vector<uint8_t> bytes(std::filesystem::file_size(file));
  FILE* f = std::fopen(file.c_str(), "rb");
  if (f) {
    if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) bytes.clear();
    std::fclose(f);
  }
  std::filesystem::remove(file);
  return bytes;
}

void BM_BundleBombAcrossEntries(benchmark::State& state) {
  engine::Log::SetEcho(false);
  const std::vector<uint8_t> bomb = Bomb();
  double before = bench::PeakRssKib();
  for (auto _ : state) benchmark::DoNotOptimize(engine::AssetBundle::LoadFromMemory(bomb, "bomb"));
  state.counters["packed_kb"] = static_cast<double>(bomb.size()) / 1024;
  state.counters["peak_rss_growth_kb"] = bench::PeakRssKib() - before;
}
BENCHMARK(BM_BundleBombAcrossEntries)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
