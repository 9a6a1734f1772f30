// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {
class Text;
}

namespace game {

/// A font of the panels: a face (a font resource; "" for the default face with the Chinese
/// glyphs), a style and a colour, so a selected name can be told from the others at a glance.
/// Each is a small JSON file in a font folder:
///   {"version": 1, "font": "", "fontStyle": 1, "color": "#ffd36b"}
/// with fontStyle 0 normal, 1 bold, 2 italic, 3 bold and italic.
class UIFont {
 public:
  static constexpr int kVersion = 1;

  std::string name;  ///< resource name of the file
  std::string font;
  int fontStyle = 0;
  engine::Color color{};

  /// Every font in a folder, in name order. A file that does not read is logged with its name
  /// and left out.
  static std::vector<UIFont> LoadAll(std::string_view folder);
  /// Gives a text this face, style and colour (nothing for a null text).
  void ApplyTo(engine::Text* text) const;
};

}  // namespace game
