// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <climits>

#include "collection/ChoukaOdds.h"

namespace {

using game::ChoukaData;
using game::ChoukaOdds;

std::vector<ChoukaData> Weights(std::vector<int> w) {
  std::vector<ChoukaData> rows;
  for (int x : w) rows.push_back(ChoukaData{0, 1, x, 1, 1, 0});
  return rows;
}

TEST(DrawRule, ANumberEqualToARunningSumBelongsToTheEarlierRow) {
  auto rows = Weights({3, 20, 100});  // running sums 3, 23, 123
  struct Case {
    int r, row;
  } cases[] = {{0, 0},
               {3, 0},
               {4, 1},
               {23, 1},
               {24, 2},
               {123, 2},
               // beyond every sum: the gold row
               {124, 0},
               {500, 0}};
  for (auto c : cases) EXPECT_EQ(ChoukaOdds::RowFor(rows, c.r), c.row) << "r = " << c.r;
  // A row of weight 0 is never chosen, except row 0 by the number 0.
  EXPECT_EQ(ChoukaOdds::RowFor(Weights({0, 0, 5}), 0), 0);
  EXPECT_EQ(ChoukaOdds::RowFor(Weights({0, 0, 5}), 1), 2);
}

TEST(DrawRule, CountsAreTheNumbersTheWalkGivesEachRow) {
  struct Case {
    std::vector<int> weights;
    int total;
  } cases[] = {
      {{3, 20, 100, 220, 40, 90, 200, 327}, 1000},   // the shipped table
      {{3, 20, 100, 220, 40, 90, 200, 327}, 1020},   // a gold card set row 0 back on this visit
      {{23, 45, 100, 220, 40, 90, 200, 327}, 1000},  // weights grew past the entry total
      {{0, 0, 7}, 7},
      {{5}, 5},
  };
  for (const auto& c : cases) {
    auto rows = Weights(c.weights);
    std::vector<int> walked(rows.size(), 0);
    for (int r = 0; r < c.total; ++r)
      ++walked[static_cast<std::size_t>(ChoukaOdds::RowFor(rows, r))];
    EXPECT_EQ(ChoukaOdds::Counts(rows, c.total), walked) << "total " << c.total;
  }
  // Row 0 holds one number more than its weight, the last row one less.
  auto shipped = Weights({3, 20, 100, 220, 40, 90, 200, 327});
  auto counts = ChoukaOdds::Counts(shipped, 1000);
  EXPECT_EQ(counts.front(), 4);
  EXPECT_EQ(counts.back(), 326);
  // With weights summing to less than the entry total, the numbers above the sum go to row 0
  // (1000 itself still reaches the last row's sum).
  EXPECT_EQ(ChoukaOdds::Counts(shipped, 1020).front(), 4 + 19);
}

TEST(DrawRule, TheTotalIsSummedWideAndKeptWithinAnInt) {
  EXPECT_EQ(ChoukaOdds::Total(Weights({3, 20, 100, 220, 40, 90, 200, 327})), 1000);
  // Pity rows grown far (or read so from a damaged store) no longer wrap to a negative total.
  EXPECT_EQ(ChoukaOdds::Total(Weights({INT_MAX, INT_MAX, 5})), INT_MAX);
  EXPECT_EQ(ChoukaOdds::Total(Weights({INT_MAX, 1})), INT_MAX);
  EXPECT_EQ(ChoukaOdds::Total({}), 0);
}

TEST(DrawRule, ChancesPerQualitySplitWholeRolesAndFragments) {
  std::vector<ChoukaData> rows = {
      {0, 4, 3, 1, 1, 2}, {0, 3, 20, 1, 1, 5}, {1, 4, 40, 1, 4, 0}, {1, 3, 37, 2, 6, 0}};
  auto odds = ChoukaOdds::ByQuality(rows, ChoukaOdds::Total(rows));
  ASSERT_EQ(odds.size(), 2u);
  EXPECT_EQ(odds[0].quality, 4);
  EXPECT_DOUBLE_EQ(odds[0].role, 0.04);
  EXPECT_DOUBLE_EQ(odds[0].debris, 0.40);
  EXPECT_EQ(odds[1].quality, 3);
  EXPECT_DOUBLE_EQ(odds[1].role, 0.20);
  EXPECT_DOUBLE_EQ(odds[1].debris, 0.36);
}

}  // namespace
