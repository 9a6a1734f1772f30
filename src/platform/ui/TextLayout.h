// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Pixels.h"
#include "platform/ui/RichText.h"

namespace engine {

class FontLibrary;

/// Sets text in lines and draws it into pixels. Lines break at spaces and between any two
/// CJK characters (never before closing punctuation); a word wider than the line is broken
/// between its characters. Sizes are in pixels.
class TextLayout {
 public:
  struct Style {
    std::string font;  ///< resource name, "" for the default font
    int pixelSize = 14;
    float lineSpacing = 1;
    /// Wrap at this width (<= 0: never wrap).
    int wrapWidth = 0;
    /// Keep only the lines that fit this height (<= 0: keep all).
    int maxHeight = 0;
    /// 0 left, 0.5 centre, 1 right: where each line sits in the block.
    float alignX = 0;
  };
  struct Block {
    std::shared_ptr<Pixels> pixels;  ///< nullptr when there is nothing to draw or no font
    int width = 0, height = 0;
    int lineCount = 0;
    /// The text of each line, markup removed.
    std::vector<std::string> lines;
    bool hasFont = false;
  };

  /// Lays out and measures only.
  static Block Measure(FontLibrary& fonts, const std::vector<TextRun>& runs, const Style& style);
  /// Lays out and draws.
  static Block Render(FontLibrary& fonts, const std::vector<TextRun>& runs, const Style& style);

 private:
  static Block Run(FontLibrary& fonts, const std::vector<TextRun>& runs, const Style& style,
                   bool draw);
};

}  // namespace engine
