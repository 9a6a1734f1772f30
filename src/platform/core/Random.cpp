// SPDX-License-Identifier: MIT
#include "platform/core/Random.h"

#include <random>

#include "platform/core/Engine.h"

namespace engine {

// The generator lives in the engine, so a new engine (a test, a replay) starts its own sequence.
void Random::InitState(std::uint32_t seed) { Engine::Instance().random_.seed(seed); }
std::uint32_t Random::SeedUsed() { return Engine::Instance().random_.seedUsed(); }
std::uint64_t Random::Draws() { return Engine::Instance().random_.draws(); }
void Random::Restore(std::uint32_t seed, std::uint64_t draws) {
  Engine::Instance().random_.Restore(seed, draws);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(Engine::Instance().random_);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

float Random::value() {
  auto& gen = Engine::Instance().random_;
  return static_cast<float>(static_cast<double>(gen() - gen.min()) /
                            static_cast<double>(gen.max() - gen.min()));
}

}  // namespace engine
