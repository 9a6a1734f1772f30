// SPDX-License-Identifier: MIT
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"

namespace engine {
namespace {

// Turns a string and its style into a cached block of pixels and shows it as one quad.
// OnPopulateMesh calls Refresh, which gathers the layout inputs in a Key and renders through
// TextLayout only if the Key differs from the last one; the quad is then aligned in the rectangle.
// Layout works in pixels, canvas units times PixelScale, and results are divided by the scale to
// return to units. The preferred sizes take a separate path that measures without touching the
// cached block.
unsigned Rgb(Color c) {
  // Clamping keeps a component within its 8 bits. 0.196 * 255 = 49.98 rounds to 50, so the
  // constructor's colour packs to 0x323232.
  auto b = [](float v) { return static_cast<unsigned>(std::lround(Clamp01(v) * 255)); };
  return (b(c.r) << 16) | (b(c.g) << 8) | b(c.b);
}

std::vector<TextRun> RunsOf(const std::string& text, bool rich, Color base, bool bold,
                            bool italic) {
  if (rich) return RichText::Parse(text, base, bold, italic);
  // Without rich text the whole string is one run, so any markup in it is shown literally.
  return {TextRun{text, base, bold, italic}};
}

bool IsBold(Text::FontStyle s) {
  return s == Text::FontStyle::Bold || s == Text::FontStyle::BoldAndItalic;
}

bool IsItalic(Text::FontStyle s) {
  return s == Text::FontStyle::Italic || s == Text::FontStyle::BoldAndItalic;
}

}  // namespace

Text::Text() { SetColor({0.196f, 0.196f, 0.196f, 1}); }

float Text::PixelScale() const {
  Canvas* c = canvas();
  float s = c ? c->rootCanvas()->scaleFactor() : 1.f;
  // Callers divide by this scale, so a missing canvas or a scale near zero counts as 1.
  return s > 1e-3f ? s : 1.f;
}

bool Text::hasFont() const {
  if (!Engine::Exists()) return false;
  return Engine::Instance().Service<FontLibrary>().Get(font_, 12) != nullptr;
}

void Text::Refresh() {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  float scale = PixelScale();
  Color c = color();
  // The glyphs are drawn opaque; OnPopulateMesh puts the colour's alpha on the quad. A fade
  // therefore leaves the Key equal and needs no new layout.
  Color base{c.r, c.g, c.b, 1};
  Key k;
  k.text = text_;
  k.font = font_;
  k.pixelSize = static_cast<int>(std::lround(fontSize_ * scale));
  k.style = static_cast<int>(fontStyle_);
  k.wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap
               ? static_cast<int>(std::floor(r.width * scale + 0.5f))
               : 0;
  // TextLayout takes 0 as "never wrap", so a rectangle without width must still ask for at least 1
  // pixel. The same holds for maxHeight below.
  if (horizontalOverflow_ == HorizontalWrapMode::Wrap && k.wrap < 1) k.wrap = 1;
  k.maxHeight = verticalOverflow_ == VerticalWrapMode::Truncate
                    ? static_cast<int>(std::floor(r.height * scale + 0.5f))
                    : 0;
  if (verticalOverflow_ == VerticalWrapMode::Truncate && k.maxHeight < 1) k.maxHeight = 1;
  k.rich = supportRichText_;
  k.rgb = Rgb(c);
  k.lineSpacing = lineSpacing_;
  // Horizontal alignment is part of the Key because it shifts the lines inside the pixels.
  // Vertical alignment only moves the quad, so it is left out.
  k.alignX = HorizontalFraction(alignment_);
  k.bestMin = bestFit_ ? bestFitMin_ : 0;
  k.bestMax = bestFit_ ? bestFitMax_ : 0;
  if (built_ && k == key_) return;
  key_ = k;
  built_ = true;
  // Kept with the pixels, so that their size is converted back with the scale they were drawn at.
  blockScale_ = scale;
  auto& fonts = Engine::Instance().Service<FontLibrary>();
  auto runs = RunsOf(text_, supportRichText_, base, IsBold(fontStyle_), IsItalic(fontStyle_));
  TextLayout::Style style;
  style.font = font_;
  style.pixelSize = static_cast<int>(std::lround(fontSize_ * scale));
  style.lineSpacing = lineSpacing_;
  style.wrapWidth = k.wrap;
  style.maxHeight = k.maxHeight;
  style.alignX = k.alignX;
  if (bestFit_) {
    // Tries sizes from the largest down and stops at the first that fits; if none does, the last
    // size tried stays in style.
    for (int size = bestFitMax_; size >= bestFitMin_ && size > 0; --size) {
      style.pixelSize = static_cast<int>(std::lround(size * scale));
      TextLayout::Style probe = style;
      // With the height limit on, cut lines would make every size seem to fit, so the probe
      // measures the full text.
      probe.maxHeight = 0;
      auto m = TextLayout::Measure(fonts, runs, probe);
      bool fits = m.height <= static_cast<int>(std::ceil(r.height * scale)) &&
                  (k.wrap > 0 || m.width <= static_cast<int>(std::ceil(r.width * scale)));
      if (fits) break;
    }
  }
  auto block = TextLayout::Render(fonts, runs, style);
  pixels_ = block.pixels;
  blockW_ = block.width;
  blockH_ = block.height;
  lineCount_ = block.lineCount;
}

// Returns the block of the last Refresh and never lays out by itself, so a changed text shows here
// only after OnPopulateMesh has run.
std::shared_ptr<const Pixels> Text::mainTexture() const { return pixels_; }

void Text::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  if (!Engine::Exists() || !gameObject()) return;
  Refresh();
  if (!pixels_) return;
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  float w = blockW_ / blockScale_, h = blockH_ / blockScale_;
  float x = r.x + (r.width - w) * HorizontalFraction(alignment_);
  // For a rectangle from y = 0 to 100, a block 20 high and a fraction of 0.5, top is 100 - 80 *
  // 0.5 = 60 and the quad spans 40 to 60.
  float top = r.y + r.height - (r.height - h) * VerticalFraction(alignment_);
  // Whole pixels keep the glyphs sharp.
  Affine2 m = transform().LocalToWorld();
  Vec2 screen = m.Apply({x, top});
  Vec2 snapped{std::round(screen.x), std::round(screen.y)};
  Vec2 back = m.Inverse().Apply(snapped);
  x = back.x, top = back.y;
  // White, because the text colour is already in the pixels.
  Color c{1, 1, 1, color().a};
  AddQuad(vh, {x, top - h, w, h}, c);
}

float Text::MeasuredSize(int axis) const {
  if (!Engine::Exists()) return 0;
  float scale = PixelScale();
  TextLayout::Style style;
  style.font = font_;
  style.pixelSize = static_cast<int>(std::lround(fontSize_ * scale));
  style.lineSpacing = lineSpacing_;
  // The width (axis 0) is measured with wrapWidth left at 0, so it does not depend on the current
  // rectangle.
  if (axis == 1 && horizontalOverflow_ == HorizontalWrapMode::Wrap) {
    // The height is the one of the text wrapped to the rectangle's width.
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    style.wrapWidth = std::max(1, static_cast<int>(r.width * scale));
  }
  auto m = TextLayout::Measure(
      Engine::Instance().Service<FontLibrary>(),
      RunsOf(text_, supportRichText_, color(), IsBold(fontStyle_), IsItalic(fontStyle_)), style);
  return (axis == 0 ? m.width : m.height) / scale;
}

float Text::preferredWidth() const { return MeasuredSize(0); }

float Text::preferredHeight() const { return MeasuredSize(1); }

void Text::Fields(FieldVisitor& f) {
  Graphic::Fields(f);
  f("text", text_);
  f("font", font_);
  f("fontSize", fontSize_);
  f("fontStyle", fontStyle_);
  f("alignment", alignment_);
  f("lineSpacing", lineSpacing_);
  f("supportRichText", supportRichText_);
  f("horizontalOverflow", horizontalOverflow_);
  f("verticalOverflow", verticalOverflow_);
  f("resizeTextForBestFit", bestFit_);
  f("resizeTextMinSize", bestFitMin_);
  f("resizeTextMaxSize", bestFitMax_);
  // Reading writes the member directly and so bypasses the lower limit in SetFontSize.
  if (f.mode() == FieldVisitor::Mode::Read && fontSize_ < 1) fontSize_ = 1;
}

}  // namespace engine
