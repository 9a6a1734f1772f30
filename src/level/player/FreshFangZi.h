// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace game {

/// FreshFangZi: FangZi "house", freshly chosen.
/// A building lot of a map: when the map is made it becomes one of its houses, chosen by
/// weight, which stands at the lot's centre for the life of the map. Every house of a lot has
/// the lot's footprint, so the map's paths hold whichever one stands there.
class FreshFangZi : public engine::Component {
 public:
  /// The house templates to choose from.
  std::vector<engine::TemplateRef> FangZiList;
  /// One weight per house.
  std::vector<int> QuanZhong;
  /// Not used.
  bool IsStartShow = false;

  void Awake() override;
  void Fields(engine::FieldVisitor& f) override;

  /// The house standing on the lot (none before it was made or when the lot's data is broken).
  engine::GameObject* House() const { return house_.get(); }

 private:
  engine::Ref<engine::GameObject> house_;
};

}  // namespace game
