/*
 * Holds one shared generator, built on first use from g_seed, and hands out separate ones through
 * Make.
 */
#include "engine/core/random.h"

#include <memory>

namespace engine {
namespace {
std::unique_ptr<RandomGenerator> g_global;
std::function<RandomGenerator()> g_factory;
uint64_t g_seed = 12345;
uint64_t g_made = 0;
}  // namespace

int RandomGenerator::Range(int a, int b) {
  // The distribution needs a low bound no higher than its high one: Range(3, 3) would ask for 3 to
  // 2.
  if (b <= a) return a;
  return std::uniform_int_distribution<int>(a, b - 1)(rng_);
}

float RandomGenerator::Range(float a, float b) {
  if (b < a) std::swap(a, b);
  if (a == b) return a;
  return std::uniform_real_distribution<float>(a, std::nextafter(b, b + 1))(rng_);
}

void Random::InitState(uint64_t seed) {
  g_seed = seed;
  g_made = 0;
  g_global = std::make_unique<RandomGenerator>(seed);
}

RandomGenerator& Random::Global() {
  if (!g_global) g_global = std::make_unique<RandomGenerator>(g_seed);
  return *g_global;
}

RandomGenerator Random::Make() {
  if (g_factory) return g_factory();
  // The running count gives each generator its own seed; InitState restarts it, so the same calls
  // repeat the same sequences.
  return RandomGenerator(g_seed * 6364136223846793005ULL + (++g_made));
}

void Random::SetFactory(std::function<RandomGenerator()> factory) { g_factory = std::move(factory); }

void Random::Reset() {
  g_global.reset();
  g_factory = nullptr;
  g_seed = 12345;
  g_made = 0;
}

}  // namespace engine
