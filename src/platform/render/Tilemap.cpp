// SPDX-License-Identifier: MIT
#include "platform/render/Tilemap.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/RenderContext.h"

namespace engine {

// Keeps a dense, growing rectangle of cells, each holding an index into a palette of sprites or -1
// for none. SetTile enlarges the rectangle through Resize and finds the index through
// PaletteIndex; reading and drawing go back from cell to palette. Cell coordinates are absolute
// and may be negative, while the array is addressed relative to the origin, so origin, width,
// height and cells must change together.
int Tilemap::IndexOf(Vec2Int c) const {
  int x = c.x - originX_, y = c.y - originY_;
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
  // Row by row from the lowest: with origin (-2, 3) and width 4, cell (1, 4) is column 3 of row 1,
  // index 7.
  return y * width_ + x;
}

Sprite Tilemap::GetTile(Vec2Int cell) const {
  int i = IndexOf(cell);
  if (i < 0) return {};
  int p = cells_[static_cast<std::size_t>(i)];
  // Indexes read from a template can lie outside the palette; such a cell reads as empty.
  return p >= 0 && p < static_cast<int>(palette_.size()) ? palette_[static_cast<std::size_t>(p)]
                                                         : Sprite();
}

int Tilemap::PaletteIndex(const Sprite& s) {
  // Equal sprites share one entry, so placing the same tile many times does not lengthen the
  // palette. Clearing a cell leaves its entry in place, which keeps the other indexes valid.
  for (std::size_t i = 0; i < palette_.size(); ++i)
    if (palette_[i] == s) return static_cast<int>(i);
  palette_.push_back(s);
  return static_cast<int>(palette_.size()) - 1;
}

// The new rectangle must contain the old one, since each old cell is copied without a range check.
// Cells that are new start at -1.
void Tilemap::Resize(int ox, int oy, int w, int h) {
  std::vector<int> next(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), -1);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      // Old column to absolute cell to new column: when the origin moves from 0 to -2, column 1
      // becomes column 3.
      int nx = x + originX_ - ox, ny = y + originY_ - oy;
      next[static_cast<std::size_t>(ny * w + nx)] =
          cells_[static_cast<std::size_t>(y * width_ + x)];
    }
  cells_ = std::move(next);
  originX_ = ox, originY_ = oy, width_ = w, height_ = h;
}

void Tilemap::SetTile(Vec2Int cell, const Sprite& tile) {
  if (IndexOf(cell) < 0) {
    // Clearing a cell outside the grid changes nothing, so it must not make the grid grow.
    if (!tile) return;
    // The first tile sets the origin, so a map that starts at (100, 100) is one cell and does not
    // stretch from (0, 0).
    if (width_ == 0 || height_ == 0) {
      originX_ = cell.x, originY_ = cell.y, width_ = height_ = 0;
      cells_.clear();
      Resize(cell.x, cell.y, 1, 1);
    } else {
      int x0 = std::min(originX_, cell.x), y0 = std::min(originY_, cell.y);
      // The far edges are exclusive, hence the + 1: origin 0, width 3 and a tile at 5 give an edge
      // of 6 and a width of 6.
      int x1 = std::max(originX_ + width_, cell.x + 1),
          y1 = std::max(originY_ + height_, cell.y + 1);
      Resize(x0, y0, x1 - x0, y1 - y0);
    }
  }
  // The index is worked out anew because Resize may have moved the origin and changed the row
  // length.
  cells_[static_cast<std::size_t>(IndexOf(cell))] = tile ? PaletteIndex(tile) : -1;
}

void Tilemap::ClearAllTiles() {
  cells_.clear();
  palette_.clear();
  originX_ = originY_ = width_ = height_ = 0;
}

int Tilemap::tileCount() const {
  int n = 0;
  for (int c : cells_)
    if (c >= 0 && c < static_cast<int>(palette_.size()) && palette_[static_cast<std::size_t>(c)])
      ++n;
  return n;
}

Vec3 Tilemap::CellToWorld(Vec2Int c) const {
  Vec2 p = transform().TransformPoint({c.x * cellSize_.x, c.y * cellSize_.y});
  return {p.x, p.y, transform().position().z};
}

Vec3 Tilemap::GetCellCenterWorld(Vec2Int c) const {
  Vec2 p = transform().TransformPoint({(c.x + 0.5f) * cellSize_.x, (c.y + 0.5f) * cellSize_.y});
  return {p.x, p.y, transform().position().z};
}

Vec2Int Tilemap::WorldToCell(Vec3 world) const {
  Vec2 l = transform().InverseTransformPoint({world.x, world.y});
  // Floor rather than a plain cast, which rounds towards zero: -0.5 belongs to cell -1, not 0.
  return {static_cast<int>(std::floor(l.x / cellSize_.x)),
          static_cast<int>(std::floor(l.y / cellSize_.y))};
}

void Tilemap::Draw(RenderContext& ctx) {
  if (width_ == 0 || height_ == 0 || color_.a <= 0) return;
  Affine2 m = transform().LocalToWorld();
  // Only the cells in view: map the view's corners into the grid.
  Rect view = ctx.visibleWorld();
  Affine2 inv = m.Inverse();
  Vec2 corners[4] = {inv.Apply({view.x, view.y}), inv.Apply({view.x + view.width, view.y}),
                     inv.Apply({view.x, view.y + view.height}),
                     inv.Apply({view.x + view.width, view.y + view.height})};
  // Under rotation or a negative scale any corner can be the extreme one, so the range comes from
  // all four.
  float lx0 = corners[0].x, lx1 = lx0, ly0 = corners[0].y, ly1 = ly0;
  for (auto& p : corners) {
    lx0 = std::min(lx0, p.x), lx1 = std::max(lx1, p.x);
    ly0 = std::min(ly0, p.y), ly1 = std::max(ly1, p.y);
  }
  // Local position to absolute cell to array column: a left edge at 1.3 with cell size 1 and
  // origin -2 gives column 3. The clamps keep the loops inside the array; a view wholly beside the
  // grid leaves the start above the end, so nothing is drawn.
  int cx0 = std::max(0, static_cast<int>(std::floor(lx0 / cellSize_.x)) - originX_);
  int cy0 = std::max(0, static_cast<int>(std::floor(ly0 / cellSize_.y)) - originY_);
  int cx1 = std::min(width_ - 1, static_cast<int>(std::floor(lx1 / cellSize_.x)) - originX_);
  int cy1 = std::min(height_ - 1, static_cast<int>(std::floor(ly1 / cellSize_.y)) - originY_);
  for (int y = cy0; y <= cy1; ++y)
    for (int x = cx0; x <= cx1; ++x) {
      int p = cells_[static_cast<std::size_t>(y * width_ + x)];
      if (p < 0 || p >= static_cast<int>(palette_.size())) continue;
      const Sprite& s = palette_[static_cast<std::size_t>(p)];
      if (!s) continue;
      Rect local{(x + originX_) * cellSize_.x, (y + originY_) * cellSize_.y, cellSize_.x,
                 cellSize_.y};
      ctx.DrawWorldQuad(s.pixels(), m, local, color_);
    }
}

bool Tilemap::WorldBounds(Rect& out) const {
  Affine2 m = transform().LocalToWorld();
  float x0 = originX_ * cellSize_.x, y0 = originY_ * cellSize_.y;
  // The bounds span the whole grid, empty cells included.
  float x1 = (originX_ + width_) * cellSize_.x, y1 = (originY_ + height_) * cellSize_.y;
  Vec2 c[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x0, y1}), m.Apply({x1, y1})};
  float a = c[0].x, b = c[0].x, d = c[0].y, e = c[0].y;
  for (auto& p : c)
    a = std::min(a, p.x), b = std::max(b, p.x), d = std::min(d, p.y), e = std::max(e, p.y);
  out = {a, d, b - a, e - d};
  return true;
}

void Tilemap::Fields(FieldVisitor& f) {
  Renderer::Fields(f);
  f("cellSize", cellSize_);
  f("color", color_);
  f("palette", palette_);
  Vec2Int o{originX_, originY_};
  f("origin", o);
  f("width", width_);
  f("height", height_);
  f("cells", cells_);
  // The checks below run only after reading, when the values come from outside and may not agree
  // with each other.
  if (f.mode() == FieldVisitor::Mode::Read) {
    originX_ = o.x, originY_ = o.y;
    width_ = std::max(0, width_), height_ = std::max(0, height_);
    std::size_t want = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    if (cells_.size() != want) {
      f.context().errors.push_back(f.context().where + ".cells: " + std::to_string(cells_.size()) +
                                   " cells for a " + std::to_string(width_) + "x" +
                                   std::to_string(height_) + " grid");
      // One entry per cell is what the index arithmetic relies on: a 4x2 grid with 5 cells gains
      // three empty ones, and surplus cells are cut off.
      cells_.resize(want, -1);
    }
    if (cellSize_.x <= 0 || cellSize_.y <= 0) cellSize_ = {1, 1};
  }
}

}  // namespace engine
