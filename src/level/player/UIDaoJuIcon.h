// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"

namespace game {

/// UIDaoJuIcon: DaoJu "item".
/// The lifetime of the rising icon of a gain ("UI/DaoJuIcon", pooled by the role manager): each
/// time it is shown it goes back to the pool half a second later.
class UIDaoJuIcon : public engine::Component {
 public:
  /// Seconds an icon is shown.
  static constexpr float kShownSeconds = 0.5f;

  void OnEnable() override;
};

}  // namespace game
