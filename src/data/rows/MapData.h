// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace game {

/// One map (table "地图表"): position 0 the tutorial, 1 the endless run, 2.. stages 1 to 16.
class MapData {
 public:
  int Id = 0;           ///< map id; a stage's number is Id - 100000
  std::string Name;     ///< display name
  std::string PreName;  ///< name of the map's scene content and of its list item
  int isOpen = 0;       ///< 1 open from the start, 0 locked
};

}  // namespace game
