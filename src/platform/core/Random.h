// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The generator behind Random: an mt19937 that counts its draws, so that its state at any
/// moment is two numbers, the seed and the draws since (a replay keeps them).
class CountedGenerator {
 public:
  using result_type = std::mt19937::result_type;
  static constexpr result_type min() { return std::mt19937::min(); }
  static constexpr result_type max() { return std::mt19937::max(); }
  result_type operator()() {
    ++draws_;
    return gen_();
  }
  void seed(std::uint32_t s) {
    gen_.seed(s);
    seed_ = s;
    draws_ = 0;
  }
  std::uint32_t seedUsed() const { return seed_; }
  std::uint64_t draws() const { return draws_; }
  /// Back to `seed` with `draws` draws taken since.
  void Restore(std::uint32_t seed, std::uint64_t draws) {
    this->seed(seed);
    gen_.discard(draws);
    draws_ = draws;
  }

 private:
  std::mt19937 gen_;
  std::uint32_t seed_ = std::mt19937::default_seed;
  std::uint64_t draws_ = 0;
};

/// The one random generator of the game, seedable for tests and replays.
class Random {
 public:
  static void InitState(std::uint32_t seed);
  /// Integer in [min, max); min when max <= min.
  static int Range(int min, int max);
  /// Float in [min, max].
  static float Range(float min, float max);
  /// Float in [0, 1].
  static float value();
  /// The seed the generator started from, and how many numbers it has given since.
  static std::uint32_t SeedUsed();
  static std::uint64_t Draws();
  /// Puts the generator where SeedUsed and Draws said it was.
  static void Restore(std::uint32_t seed, std::uint64_t draws);
};

}  // namespace engine
