// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"

namespace game {

/// ZhongDianFollow: ZhongDian "end point", followed.
/// Keeps its object on the current map's end point (PlayerCtr::GetPlayerEndPoint), so the HUD's
/// exit arrow has something to point at that moves on with every map.
class ZhongDianFollow : public engine::Component {
 public:
  void LateUpdate() override;
};

}  // namespace game
