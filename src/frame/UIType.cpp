// SPDX-License-Identifier: MIT
#include "frame/UIType.h"

namespace game {

// Derives the name from the path: "Ui/UITipsPanel/UITipsPanel" gives "UITipsPanel".
UIType::UIType(std::string path) : Path_(std::move(path)) {
  auto slash = Path_.rfind('/');
  Name_ = slash == std::string::npos ? Path_ : Path_.substr(slash + 1);
}

}  // namespace game
