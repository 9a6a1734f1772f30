// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

namespace game {

/// Picks an index by weight, as the doors choose their rooms and the building lots their
/// houses: r is a random integer in [0, total), and the first entry whose running sum exceeds r
/// is taken, so every entry has exactly as many chances as its weight and a weight of 0 (or
/// below) is never chosen. With no positive weight at all the result is 0.
int ChooseByWeight(const std::vector<int>& weights);

/// The same walk for a given r (0 <= r < the sum of the positive weights).
int ChooseByWeight(const std::vector<int>& weights, int r);

}  // namespace game
