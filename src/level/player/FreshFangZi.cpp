// SPDX-License-Identifier: MIT
#include "level/player/FreshFangZi.h"

#include <string>

#include "level/player/WeightedChoice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

void FreshFangZi::Fields(engine::FieldVisitor& f) {
  f("FangZiList", FangZiList);
  f("QuanZhong", QuanZhong);
  f("IsStartShow", IsStartShow);
}

void FreshFangZi::Awake() {
  // The house will be a child of the lot, so a scale left on the lot would stretch it.
  transform().SetLocalScale({1, 1, 1});
  // The marker shows the lot only while the map is laid out.
  if (auto* marker = gameObject()->GetComponent<engine::SpriteRenderer>())
    marker->SetEnabled(false);
  const std::string where = "FreshFangZi: 地块 " + gameObject()->name();
  if (FangZiList.empty() || QuanZhong.empty()) {
    engine::Log::Error(where + " 没有房子或权重");
    return;
  }
  const int index = ChooseByWeight(QuanZhong);
  // Houses and weights are separate lists, so the index is checked against the houses: with 2
  // houses and 3 weights, index 2 gives no template and ends in the error below. A negative index
  // turns huge in the cast and fails the same way.
  const engine::Template* tmpl =
      static_cast<std::size_t>(index) < FangZiList.size() ? FangZiList[index].get() : nullptr;
  if (!tmpl) {
    engine::Log::Error(where + " 的第 " + std::to_string(index) + " 个房子模板无法加载");
    return;
  }
  house_ = engine::Instantiate(*tmpl, gameObject());
  house_->transform().SetLocalPosition({0, 0, 0});
}

}  // namespace game
