// SPDX-License-Identifier: MIT
#pragma once

#include <box2d/b2_dynamic_tree.h>

#include <array>
#include <vector>

class b2Fixture;

namespace engine {

class Collider2D;

/// The fixtures of each layer in a tree of their own, for the queries: a query on a few layers
/// walks only theirs, not the whole world's tree with every sight circle and trigger in it. It
/// holds the bounds Box2D keeps for each fixture (brought here whenever Box2D moves them), so it
/// finds at least every fixture Box2D's own tree would; the queries test the shapes themselves
/// and order what they found, so their answers are the same.
class LayerIndex {
 public:
  /// The collider's fixtures go into the tree of its built layer.
  void Add(Collider2D& c);
  void Remove(Collider2D& c);
  /// Box2D moved the collider's fixtures: their bounds follow.
  void Update(Collider2D& c);

  /// Every fixture on the layers of `layerMask` whose bounds overlap `box`, into `out`.
  void Query(unsigned layerMask, const b2AABB& box, std::vector<b2Fixture*>& out) const;

 private:
  std::array<b2DynamicTree, 32> trees_;
};

}  // namespace engine
