// SPDX-License-Identifier: MIT
#include "platform/physics/LayerIndex.h"

#include <box2d/box2d.h>

#include "platform/physics/Collider2D.h"

namespace engine {
namespace {

bool InRange(int layer) { return layer >= 0 && layer < 32; }

struct Collect {
  const b2DynamicTree* tree;
  std::vector<b2Fixture*>* out;
  bool QueryCallback(std::int32_t id) {
    out->push_back(static_cast<b2Fixture*>(tree->GetUserData(id)));
    return true;
  }
};

}  // namespace

void LayerIndex::Add(Collider2D& c) {
  c.indexProxies_.clear();
  c.indexLayer_ = c.builtLayer_;
  if (!InRange(c.indexLayer_)) return;
  b2DynamicTree& tree = trees_[static_cast<std::size_t>(c.indexLayer_)];
  for (b2Fixture* f : c.fixtures_) c.indexProxies_.push_back(tree.CreateProxy(f->GetAABB(0), f));
}

void LayerIndex::Remove(Collider2D& c) {
  if (InRange(c.indexLayer_)) {
    b2DynamicTree& tree = trees_[static_cast<std::size_t>(c.indexLayer_)];
    for (std::int32_t id : c.indexProxies_) tree.DestroyProxy(id);
  }
  c.indexProxies_.clear();
}

void LayerIndex::Update(Collider2D& c) {
  if (!InRange(c.indexLayer_) || c.indexProxies_.size() != c.fixtures_.size()) return;
  b2DynamicTree& tree = trees_[static_cast<std::size_t>(c.indexLayer_)];
  for (std::size_t i = 0; i < c.fixtures_.size(); ++i)
    tree.MoveProxy(c.indexProxies_[i], c.fixtures_[i]->GetAABB(0), b2Vec2_zero);
}

void LayerIndex::Query(unsigned layerMask, const b2AABB& box, std::vector<b2Fixture*>& out) const {
  for (std::size_t layer = 0; layer < trees_.size(); ++layer) {
    if (!(layerMask & (1u << layer))) continue;
    Collect collect{&trees_[layer], &out};
    trees_[layer].Query(&collect, box);
  }
}

}  // namespace engine
