// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace engine {

/// A cell of a tile map.
struct Vec2Int {
  int x = 0, y = 0;
  constexpr bool operator==(const Vec2Int&) const = default;
};

/// A grid of tiles drawn in the world. Cell (x, y) covers the rectangle from
/// (x * cellSize.x, y * cellSize.y) in the object's space, each tile stretched to fill its cell.
/// In templates: "palette" (picture names), "origin" [x, y] (the first cell), "width",
/// "height" and "cells" (palette indexes row by row from the bottom row; -1 empty).
class Tilemap : public Renderer {
 public:
  Vec2 cellSize() const { return cellSize_; }
  void SetCellSize(Vec2 s) { cellSize_ = s; }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }

  /// The tile at a cell (empty when none).
  Sprite GetTile(Vec2Int cell) const;
  bool HasTile(Vec2Int cell) const { return static_cast<bool>(GetTile(cell)); }
  /// Places a tile (an empty Sprite clears the cell); the grid grows as needed.
  void SetTile(Vec2Int cell, const Sprite& tile);
  void ClearAllTiles();
  /// The cells that hold a tile, from the bottom row up.
  int tileCount() const;

  /// The world position of a cell's lower-left corner, and of its centre.
  Vec3 CellToWorld(Vec2Int cell) const;
  Vec3 GetCellCenterWorld(Vec2Int cell) const;
  Vec2Int WorldToCell(Vec3 world) const;
  /// The cells covered: origin and size of the grid.
  Vec2Int origin() const { return {originX_, originY_}; }
  Vec2Int size() const { return {width_, height_}; }

  void Draw(RenderContext& ctx) override;
  bool WorldBounds(Rect& out) const override;
  void Fields(FieldVisitor& f) override;

 private:
  int IndexOf(Vec2Int cell) const;
  int PaletteIndex(const Sprite& s);
  void Resize(int ox, int oy, int w, int h);

  Vec2 cellSize_{1, 1};
  Color color_ = Color::White();
  std::vector<Sprite> palette_;
  int originX_ = 0, originY_ = 0, width_ = 0, height_ = 0;
  std::vector<int> cells_;
};

/// Cells are written as [x, y].
template <>
struct FieldCodec<Vec2Int> {
  static bool Read(const Json& j, Vec2Int& v, FieldContext&) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer())
      return false;
    v = {j[0].get<int>(), j[1].get<int>()};
    return true;
  }
  static Json Write(const Vec2Int& v, FieldContext&) { return Json::array({v.x, v.y}); }
};

}  // namespace engine
