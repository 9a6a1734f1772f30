// SPDX-License-Identifier: MIT
#include "collection/ChoukaOdds.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>

#include "frame/GameEnums.h"

namespace game {

// Turns the weights of the draw table into a chosen row, and into the exact chances that choice
// gives. RowFor makes the choice; Counts works out the same walk for a whole range of numbers at
// once, and ByQuality turns those counts into shares, so a change to one walk must be made in the
// other. With weights 3 and 7 and a total of 10, the numbers 0 to 3 choose row 0 and 4 to 9 choose
// row 1.
int ChoukaOdds::RowFor(const std::vector<ChoukaData>& rows, int r) {
  long long sum = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    sum += rows[i].Weight;
    if (sum >= r) return static_cast<int>(i);
  }
  return 0;
}

std::vector<int> ChoukaOdds::Counts(const std::vector<ChoukaData>& rows, int total) {
  std::vector<int> counts(rows.size(), 0);
  if (rows.empty() || total <= 0) return counts;
  // Row i takes the numbers from the previous running sum + 1 (0 for row 0) up to its own
  // running sum, cut to 0..total-1; the numbers above the last sum fall back to row 0.
  long long low = 0;
  // Weights 3 and 7 with total 12: row 0 takes 0 to 3, row 1 takes 4 to 10, and the left-over 11
  // goes to row 0, giving 5 and 7.
  long long sum = 0;
  const long long top = total - 1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    sum += rows[i].Weight;
    long long high = std::min(sum, top);
    if (high >= low) counts[i] += static_cast<int>(high - low + 1);
    // The max keeps low from moving back if a negative weight lowers the sum, so no number is
    // counted twice.
    low = std::max(low, sum + 1);
  }
  if (top >= low) counts[0] += static_cast<int>(top - low + 1);
  return counts;
}

int ChoukaOdds::Total(const std::vector<ChoukaData>& rows) {
  // Summed wide: the pity rows grow from ten-draw to ten-draw, and an int sum could wrap.
  std::int64_t total = 0;
  for (const ChoukaData& row : rows) total += row.Weight;
  return static_cast<int>(std::clamp<std::int64_t>(total, 0, std::numeric_limits<int>::max()));
}

std::vector<ChoukaOdds::QualityChance> ChoukaOdds::ByQuality(const std::vector<ChoukaData>& rows,
                                                             int total) {
  std::vector<int> counts = Counts(rows, total);
  std::map<int, QualityChance, std::greater<int>> byQuality;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Rows of equal quality share one entry. A row of another ChoukaType still creates the entry
    // but adds no chance to it.
    QualityChance& q = byQuality[rows[i].Quality];
    q.quality = rows[i].Quality;
    double share = total > 0 ? static_cast<double>(counts[i]) / total : 0;
    if (rows[i].ChoukaType == static_cast<int>(ChoukaType::Role))
      q.role += share;
    else if (rows[i].ChoukaType == static_cast<int>(ChoukaType::RoleDebris))
      q.debris += share;
  }
  std::vector<QualityChance> out;
  for (auto& [quality, chance] : byQuality) out.push_back(chance);
  return out;
}

}  // namespace game
