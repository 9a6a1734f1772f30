// SPDX-License-Identifier: MIT
#pragma once

#include <map>

#include "platform/core/GameObject.h"

namespace game {

class UIType;

/// Creates and destroys the panels' screens under the root canvas.
class UIMgr {
 public:
  /// The screen of a panel key, made from its template under "Canvas" on first request;
  /// nothing (with "不存在Canvas!" logged) when there is no canvas.
  engine::GameObject* GetSinglleUI(const UIType& type);
  /// Destroys the screen of a key and forgets it; a key not held does nothing.
  void DestroyUI(const UIType& type);

  /// Keyed by the UIType object itself (identity, not value).
  std::map<const UIType*, engine::Ref<engine::GameObject>> dicUi;
};

}  // namespace game
