// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

/// A stretch of text in one look.
struct TextRun {
  std::string text;
  Color color;
  bool bold = false;
  bool italic = false;
};

/// The rich text markup of UI texts: <color=#rrggbb> (or #rrggbbaa, or a colour name such as
/// red), <b>, <i> and <size=n> (accepted, size ignored), each closed by its end tag. Tags nest;
/// anything that is not a known tag stays as text.
class RichText {
 public:
  static std::vector<TextRun> Parse(std::string_view text, Color base, bool bold, bool italic);
  /// The text without its markup.
  static std::string Strip(std::string_view text);
  /// "#rrggbb", "#rrggbbaa" or a colour name; false when not a colour.
  static bool ParseColor(std::string_view s, Color& out);
};

}  // namespace engine
