// SPDX-License-Identifier: MIT
#include "level/player/samples/GridManager.h"

#include "platform/render/Tilemap.h"

namespace game {

// Fills a square of cells with one tile in Start, column by column; without a tilemap it does
// nothing.
void GridManager::Fields(engine::FieldVisitor& f) {
  f("tilemap", tilemap);
  f("tilebase", tilebase);
}

void GridManager::Start() {
  if (!tilemap) return;
  for (int x = 0; x < kSide; ++x)
    for (int y = 0; y < kSide; ++y) tilemap->SetTile({x, y}, tilebase);
}

}  // namespace game
