// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace engine {

/// A UI vertex: position in the graphic's own space (origin at its pivot), colour, and texture
/// coordinate with (0, 0) at the bottom left of the texture.
struct UIVertex {
  Vec3 position;
  Color color = Color::White();
  Vec2 uv0;
};

/// The mesh a graphic builds for itself (see Graphic::OnPopulateMesh).
class VertexHelper {
 public:
  void Clear() {
    vertices_.clear();
    indices_.clear();
  }
  int currentVertCount() const { return static_cast<int>(vertices_.size()); }
  int currentIndexCount() const { return static_cast<int>(indices_.size()); }
  void AddVert(Vec3 position, Color color, Vec2 uv0) {
    vertices_.push_back({position, color, uv0});
  }
  void AddVert(const UIVertex& v) { vertices_.push_back(v); }
  void AddTriangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
  /// Four corners in order; adds the two triangles (0, 1, 2) and (2, 3, 0).
  void AddUIVertexQuad(const UIVertex (&quad)[4]) {
    int base = currentVertCount();
    for (const auto& v : quad) vertices_.push_back(v);
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base + 2, base + 3, base);
  }
  void PopulateUIVertex(UIVertex& v, int i) const { v = vertices_[static_cast<std::size_t>(i)]; }
  void SetUIVertex(const UIVertex& v, int i) { vertices_[static_cast<std::size_t>(i)] = v; }

  const std::vector<UIVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
