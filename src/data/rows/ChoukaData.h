// SPDX-License-Identifier: MIT
#pragma once

namespace game {

/// One weight row of the ten-draw (table "ChoukaData"); row 0 is gold, row 1 purple.
/// Columns 3 and 4 spell the range "(MinNum,MaxNum)".
class ChoukaData {
 public:
  int ChoukaType = 0;  ///< 0 a whole role, 1 fragments
  int Quality = 0;     ///< role pool the card draws from, 1 to 4
  int Weight = 0;      ///< weight; the draw changes it on rows 0 and 1
  int MinNum = 0;      ///< fewest fragments
  int MaxNum = 0;      ///< fragments stay below this (unless equal to MinNum)
  int WeightAdd = 0;   ///< weight growth per ten-draw without this row
};

}  // namespace game
