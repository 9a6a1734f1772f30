// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "data/rows/ChoukaData.h"

namespace game {

/// The row choice of the ten-draw and the chances it gives. A number r is drawn from 0 to
/// total - 1; the rows are walked from row 0 adding up their current weights, and the first row
/// whose running sum reaches r (sum >= r) is chosen; an r beyond every sum chooses row 0. So
/// row 0 holds one number more than its weight and the last row one less, and when the current
/// weights no longer add up to the total summed at the panel's entry, the difference goes to
/// row 0 (weights smaller) or is lost by the last rows (weights larger).
class ChoukaOdds {
 public:
  /// The row the number `r` chooses under the rows' current weights (0 for no rows).
  static int RowFor(const std::vector<ChoukaData>& rows, int r);
  /// For each row, how many of the numbers 0 to total - 1 choose it.
  static std::vector<int> Counts(const std::vector<ChoukaData>& rows, int total);
  /// The current weights added up: the total a panel entered now would draw from, kept within
  /// 0 to the largest int.
  static int Total(const std::vector<ChoukaData>& rows);

  /// The chance that one card is a whole role and that it is fragments, of one quality.
  struct QualityChance {
    int quality = 0;
    double role = 0;
    double debris = 0;
  };
  /// The chances per quality, highest quality first, for one card drawn from `total`.
  static std::vector<QualityChance> ByQuality(const std::vector<ChoukaData>& rows, int total);
};

}  // namespace game
