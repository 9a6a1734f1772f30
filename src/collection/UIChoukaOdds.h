// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "frame/BasePanel.h"

namespace engine {
class Text;
}

namespace game {

/// The odds box of the draw panel ("概率"): the chance of each quality, as a whole role and as
/// fragments, for every card of the next ten-draw, computed from the draw table's current
/// weights by the draw's own rule, and the pity rule in one sentence.
class UIChoukaOdds : public BasePanel {
 public:
  static inline const std::string path = "Ui/UiChouka/UIChoukaOdds";
  UIChoukaOdds();
  void OnEnter() override;

  /// The table's three columns as shown, one line per quality, highest first: the quality's
  /// name, its chance as a whole role and as fragments. Each column is a text of its own, so the
  /// rows line up whatever the widths of their numbers.
  struct Columns {
    std::string quality, role, debris;
  };
  static Columns OddsColumns();
  /// A chance as shown in the box: a percentage with two decimals ("0.40%").
  static std::string Percent(double chance);
  static constexpr const char* PityRule =
      "每次十连抽没有抽到金色（紫色）角色，下一次十连抽金色（紫色）角色的权重就会提高，抽到后恢复原"
      "值。";
  static constexpr const char* FirstDrawRule = "首次十连抽的第十张必定是金色角色。";

  engine::Text* QualityColumn = nullptr;
  engine::Text* RoleColumn = nullptr;
  engine::Text* DebrisColumn = nullptr;
  engine::Text* PityText = nullptr;
};

}  // namespace game
