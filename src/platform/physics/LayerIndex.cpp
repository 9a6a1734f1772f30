// SPDX-License-Identifier: MIT
#include "platform/physics/LayerIndex.h"

#include <box2d/box2d.h>

#include "platform/physics/Collider2D.h"

namespace engine {
namespace {

// Keeps one bounding-box tree per layer and answers box queries from the trees a mask selects. Add
// stores a proxy and a widened box per fixture on the collider itself, in the order of its
// fixtures; Update and Remove depend on those lists matching. Layers outside 0..31 get no proxies.
bool InRange(int layer) { return layer >= 0 && layer < 32; }

// A fixture's bounds are kept this much wider, so a walker is put in its tree anew only every
// few steps rather than every step.
constexpr float kLoose = 0.5f;

b2AABB Loosened(const b2AABB& box) {
  b2AABB out;
  out.lowerBound = box.lowerBound - b2Vec2(kLoose, kLoose);
  out.upperBound = box.upperBound + b2Vec2(kLoose, kLoose);
  return out;
}

struct Collect {
  const b2DynamicTree* tree;
  std::vector<b2Fixture*>* out;
  bool QueryCallback(std::int32_t id) {
    out->push_back(static_cast<b2Fixture*>(tree->GetUserData(id)));
    // True keeps the tree walk going, so all overlaps are gathered.
    return true;
  }
};

}  // namespace

void LayerIndex::Add(Collider2D& c) {
  c.indexProxies_.clear();
  c.indexBounds_.clear();
  // Remembered separately so that Remove and Update reach the tree used here even if the built
  // layer changes later.
  c.indexLayer_ = c.builtLayer_;
  if (!InRange(c.indexLayer_)) return;
  b2DynamicTree& tree = trees_[static_cast<std::size_t>(c.indexLayer_)];
  for (b2Fixture* f : c.fixtures_) {
    c.indexBounds_.push_back(Loosened(f->GetAABB(0)));
    c.indexProxies_.push_back(tree.CreateProxy(c.indexBounds_.back(), f));
  }
}

void LayerIndex::Remove(Collider2D& c) {
  if (InRange(c.indexLayer_)) {
    b2DynamicTree& tree = trees_[static_cast<std::size_t>(c.indexLayer_)];
    for (std::int32_t id : c.indexProxies_) tree.DestroyProxy(id);
  }
  // Emptied so that a repeated Remove destroys no proxy twice.
  c.indexProxies_.clear();
  c.indexBounds_.clear();
}

void LayerIndex::Update(Collider2D& c) {
  if (!InRange(c.indexLayer_) || c.indexProxies_.size() != c.fixtures_.size()) return;
  b2DynamicTree& tree = trees_[static_cast<std::size_t>(c.indexLayer_)];
  for (std::size_t i = 0; i < c.fixtures_.size(); ++i) {
    const b2AABB& now = c.fixtures_[i]->GetAABB(0);
    // A side at 1 is stored as 1.5: moving it to 1.4 costs nothing, moving it to 1.6 stores a new
    // box.
    if (c.indexBounds_[i].Contains(now)) continue;
    c.indexBounds_[i] = Loosened(now);
    tree.MoveProxy(c.indexProxies_[i], c.indexBounds_[i], b2Vec2_zero);
  }
}

void LayerIndex::Query(unsigned layerMask, const b2AABB& box, std::vector<b2Fixture*>& out) const {
  for (std::size_t layer = 0; layer < trees_.size(); ++layer) {
    if (!(layerMask & (1u << layer))) continue;
    Collect collect{&trees_[layer], &out};
    // The stored boxes are wider than the fixtures, so results can include near misses.
    trees_[layer].Query(&collect, box);
  }
}

}  // namespace engine
