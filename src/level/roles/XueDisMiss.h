// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"

namespace game {

/// XueDisMiss: Xue "blood", DisMiss "dismiss" (sic), the mark going away.
/// On the blood mark a killed zombie leaves ("Role/Xue"): each time the mark is shown, the role
/// manager takes it back into its pool 12 seconds later.
class XueDisMiss : public engine::Component {
 public:
  static constexpr float kShownSeconds = 12;

  void OnEnable() override;
};

}  // namespace game
