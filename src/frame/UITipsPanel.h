// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "frame/BasePanel.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

/// The one-button message box for every player-facing error and notice.
class UITipsPanel : public BasePanel {
 public:
  static inline const std::string path = "Ui/UITipsPanel/UITipsPanel";
  explicit UITipsPanel(std::string str);
  void OnEnter() override;

  std::string str;
  engine::Text* text = nullptr;
  engine::Button* btn = nullptr;
};

}  // namespace game
