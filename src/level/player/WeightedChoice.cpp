// SPDX-License-Identifier: MIT
#include "level/player/WeightedChoice.h"

#include "platform/core/Random.h"

namespace game {

// Adds up the positive weights until the sum passes r: with weights {2, 0, 3}, r of 0 or 1 gives
// index 0, and 2 to 4 give index 2.
int ChooseByWeight(const std::vector<int>& weights, int r) {
  int sum = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] <= 0) continue;
    sum += weights[i];
    if (sum > r) return static_cast<int>(i);
  }
  // Reached when r is not below the sum of the positive weights.
  return 0;
}

int ChooseByWeight(const std::vector<int>& weights) {
  int total = 0;
  for (int w : weights)
    if (w > 0) total += w;
  if (total <= 0) return 0;
  return ChooseByWeight(weights, engine::Random::Range(0, total));
}

}  // namespace game
