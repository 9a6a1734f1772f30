// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/TextAnchor.h"

namespace engine {

/// A text on a canvas: UTF-8, wrapped to its rectangle (Chinese breaks between characters),
/// aligned, with <color=#rrggbb> rich text. Drawn with the default font (the Chinese one) or
/// the font it names; glyphs are drawn at the canvas's pixel scale. Without any font the text
/// keeps its value but draws nothing.
class Text : public Graphic, public ILayoutElement {
 public:
  enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
  enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
  enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

  Text();

  const std::string& text() const { return text_; }
  void SetText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    SetLayoutDirty();
  }
  /// Resource name of the font ("": the default font).
  const std::string& font() const { return font_; }
  void SetFont(std::string f) {
    font_ = std::move(f);
    SetLayoutDirty();
  }
  /// Canvas units; default 14.
  int fontSize() const { return fontSize_; }
  void SetFontSize(int s) {
    fontSize_ = s < 1 ? 1 : s;
    SetLayoutDirty();
  }
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle s) {
    fontStyle_ = s;
    SetLayoutDirty();
  }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) {
    lineSpacing_ = s;
    SetLayoutDirty();
  }
  bool supportRichText() const { return supportRichText_; }
  void SetSupportRichText(bool on) {
    supportRichText_ = on;
    SetLayoutDirty();
  }
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode m) {
    horizontalOverflow_ = m;
    SetLayoutDirty();
  }
  /// Overflow by default here, so a text never vanishes for a rectangle a little too low.
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode m) { verticalOverflow_ = m; }
  bool resizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool on) { bestFit_ = on; }
  int resizeTextMinSize() const { return bestFitMin_; }
  void SetResizeTextMinSize(int s) { bestFitMin_ = s; }
  int resizeTextMaxSize() const { return bestFitMax_; }
  void SetResizeTextMaxSize(int s) { bestFitMax_ = s; }

  /// False when no font could be found (nothing is drawn).
  bool hasFont() const;
  /// Lines in the last layout.
  int lineCount() const { return lineCount_; }

  /// Unwrapped width and the height wrapped at the current width (canvas units).
  float preferredWidth() const override;
  float preferredHeight() const override;

  std::shared_ptr<const Pixels> mainTexture() const override;
  void OnPopulateMesh(VertexHelper& vh) override;
  void Fields(FieldVisitor& f) override;

 private:
  struct Key {
    std::string text, font;
    int pixelSize = 0, style = 0, wrap = 0, maxHeight = 0, bestMin = 0, bestMax = 0;
    bool rich = true;
    unsigned rgb = 0;
    float lineSpacing = 1, alignX = 0;
    bool operator==(const Key&) const = default;
  };
  float PixelScale() const;
  /// The laid-out text's width (axis 0) or height (axis 1) in units.
  float MeasuredSize(int axis) const;
  void Refresh();

  std::string text_;
  std::string font_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float lineSpacing_ = 1;
  bool supportRichText_ = true;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Overflow;
  bool bestFit_ = false;
  int bestFitMin_ = 10, bestFitMax_ = 40;

  Key key_;
  bool built_ = false;
  std::shared_ptr<Pixels> pixels_;
  int blockW_ = 0, blockH_ = 0, lineCount_ = 0;
  float blockScale_ = 1;
};

}  // namespace engine
