#pragma once
// The global uniform generator, seeded by the engine (never by the system),
// and an injectable factory of fresh generators.
#include <cstdint>
#include <functional>
#include <random>

namespace engine {

class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed) : rng_(seed) {}
  int Range(int a, int b);        // [a, b); a when b <= a
  float Range(float a, float b);  // [a, b]
  float value() { return Range(0.0f, 1.0f); }
  std::mt19937_64& engine() { return rng_; }

 private:
  std::mt19937_64 rng_;
};

class Random {
 public:
  static int Range(int a, int b) { return Global().Range(a, b); }
  static float Range(float a, float b) { return Global().Range(a, b); }
  static float value() { return Global().value(); }
  static void InitState(uint64_t seed);
  static RandomGenerator& Global();
  // Fresh generators for code that wants its own sequence.
  static RandomGenerator Make();
  static void SetFactory(std::function<RandomGenerator()> factory);
  static void Reset();
};

}  // namespace engine
