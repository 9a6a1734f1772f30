// SPDX-License-Identifier: MIT
#include <cmath>

#include "UiTestBase.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

namespace dusk::test {
namespace {

using engine::Color;
using engine::Image;
using engine::Vec2;
using engine::VertexHelper;

// Checks what images and texts produce at three levels: the generated mesh, the measured line
// layout and the pixels of a rendered frame. Mesh checks reduce the triangles to a covered area
// and a centre of mass, so they hold however the shape is cut into triangles. Layout checks take
// their wrap widths from measured text, which keeps them independent of the font's exact metrics.
// Pixel checks render first and then read colours as 0xRRGGBB.
struct Area {
  float area = 0;
  Vec2 centroid;
};

/// Area and centroid of a mesh, in units of its rectangle (0..1 each way).
Area MeshArea(const VertexHelper& vh, engine::Rect r) {
  // Corners are scaled by the rectangle before measuring, so a full image has area 1 whatever its
  // size. Triangles that overlap would be counted twice, so a correct area also shows that the
  // mesh does not cover a spot twice.
  Area out;
  const auto& v = vh.vertices();
  const auto& idx = vh.indices();
  Vec2 weighted{};
  // Takes the indices in threes; the bound skips an incomplete last group and also holds for an
  // empty list.
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    auto p = [&](int k) {
      auto& q = v[static_cast<std::size_t>(idx[i + static_cast<std::size_t>(k)])].position;
      return Vec2{(q.x - r.x) / r.width, (q.y - r.y) / r.height};
    };
    Vec2 a = p(0), b = p(1), c = p(2);
    // Half the cross product of two edges; the absolute value makes the winding direction
    // irrelevant.
    float t = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    out.area += t;
    // A triangle's centroid is the mean of its corners, weighted here by its area; dividing by the
    // total area afterwards gives the centroid of the whole shape.
    weighted += (a + b + c) * (t / 3);
  }
  // An empty mesh has no centroid, and dividing by its zero area has to be avoided; the centroid
  // then stays at its default.
  if (out.area > 0) out.centroid = weighted / out.area;
  return out;
}

class GraphicTest : public UiTestBase {};

TEST_F(GraphicTest, FillAmountCutsTheImageAsTheFillMethodSays) {
  Image* img = Panel("Top", nullptr, {0, 0}, {80, 40});
  img->SetType(Image::Type::Filled);
  engine::Rect r = img->rectTransform()->rect();
  // Area should equal the fill amount, while the centroid tells which side was kept. Horizontal
  // from origin 1 with 0.3 keeps x 0.7 to 1, centred on 0.85. Radial90 at one half keeps the
  // triangle (0,0), (0,1), (1,1), whose centroid is (1/3, 2/3).
  struct Case {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;
    Vec2 centroid;  // (-1: not checked)
  } cases[] = {
      {Image::FillMethod::Horizontal, 0, true, 0.3f, 0.3f, {0.15f, 0.5f}},
      {Image::FillMethod::Horizontal, 1, true, 0.3f, 0.3f, {0.85f, 0.5f}},
      {Image::FillMethod::Vertical, 1, true, 0.25f, 0.25f, {0.5f, 0.875f}},
      {Image::FillMethod::Radial360, 0, true, 0.25f, 0.25f, {0.25f, 0.25f}},  // bottom, towards the
                                                                              // left
      {Image::FillMethod::Radial360, 0, false, 0.25f, 0.25f, {0.75f, 0.25f}},  // bottom, towards
                                                                               // the right
      {Image::FillMethod::Radial360, 2, true, 0.5f, 0.5f, {0.75f, 0.5f}},  // top, round the right
      {Image::FillMethod::Radial360, 1, true, 0.625f, 0.625f, {-1, -1}},
      {Image::FillMethod::Radial360, 3, true, 0.875f, 0.875f, {-1, -1}},
      {Image::FillMethod::Radial180, 0, true, 0.5f, 0.5f, {0.25f, 0.5f}},
      {Image::FillMethod::Radial90, 0, true, 0.5f, 0.5f, {1.f / 3, 2.f / 3}},
      {Image::FillMethod::Radial360, 0, true, 0, 0, {-1, -1}},
      {Image::FillMethod::Radial360, 0, true, 1, 1, {0.5f, 0.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin "
                                    << c.origin << (c.clockwise ? " cw " : " ccw ") << c.amount);
    img->SetFillMethod(c.method);
    img->SetFillOrigin(c.origin);
    img->SetFillClockwise(c.clockwise);
    img->SetFillAmount(c.amount);
    VertexHelper vh;
    // Calls the mesh builder directly with a fresh helper, so no frame has to be rendered and
    // nothing carries over from the previous case.
    img->OnPopulateMesh(vh);
    Area a = MeshArea(vh, r);
    EXPECT_NEAR(a.area, c.area, 1e-4f);
    if (c.centroid.x >= 0) {
      EXPECT_NEAR(a.centroid.x, c.centroid.x, 1e-3f);
      EXPECT_NEAR(a.centroid.y, c.centroid.y, 1e-3f);
    }
  }
  img->SetFillAmount(1.7f);
  // The amount is clamped to 1 when set.
  EXPECT_EQ(img->fillAmount(), 1);
}

TEST_F(GraphicTest, NativeSizeGreyMaterialAndGroupAlphaAreDrawn) {
  Image* img = Panel("Icon", nullptr, {0, 0}, {10, 10});
  img->SetSprite(engine::Sprite::Load("EngineTest/Arrow"));
  img->SetNativeSize();
  // The panel was made 10 by 10; the size now comes from the sprite.
  EXPECT_EQ(img->rectTransform()->size(), (Vec2{64, 32}));
  // The arrow's background is blue (0x2060c0); grey keeps only its brightness.
  EXPECT_EQ(ColorAt({28, 12}), 0x2060c0u);
  img->SetMaterial(engine::Material::Grey());
  std::uint32_t grey = ColorAt({28, 12});
  // Equal red, green and blue bytes mean grey, whatever brightness the material arrives at.
  EXPECT_EQ(grey >> 16, grey & 0xff);
  EXPECT_EQ((grey >> 8) & 0xff, grey & 0xff);
  // Clears the material so that the alpha check below sees the sprite's own blue again.
  img->SetMaterial({});
  img->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  std::uint32_t half = ColorAt({28, 12});
  // Over a black background half alpha halves the blue channel: 0xc0 is 192, so about 96, with 2
  // allowed for rounding.
  EXPECT_NEAR(static_cast<int>(half & 0xff), 0xc0 / 2, 2);
  // The fill amount is drawn: the left half only.
  img->gameObject()->GetComponent<engine::CanvasGroup>()->SetAlpha(1);
  img->SetType(Image::Type::Filled);
  img->SetFillMethod(Image::FillMethod::Horizontal);
  img->SetFillAmount(0.5f);
  EXPECT_EQ(ColorAt({-28, 12}), 0x2060c0u);
  // The image spans x -32 to 32 and is cut at 0, so this point on the right shows the background.
  EXPECT_EQ(ColorAt({28, 12}), 0u);
}

class TextTest : public UiTestBase {
 protected:
  // Parses the markup and measures at a fixed 20 pixel size without drawing. A wrap of 0 means no
  // width limit, which is what WidthOf relies on to get the natural width.
  engine::TextLayout::Block Layout(const std::string& text, int wrap) {
    engine::TextLayout::Style style;
    style.pixelSize = 20;
    style.wrapWidth = wrap;
    return engine::TextLayout::Measure(engine().Service<engine::FontLibrary>(),
                                       engine::RichText::Parse(text, Color::White(), false, false),
                                       style);
  }
  int WidthOf(const std::string& text) { return Layout(text, 0).width; }
};

TEST_F(TextTest, ChineseTextBreaksBetweenCharactersAndWordsStayWhole) {
  // The expectations below need real glyph widths, so the test stops here if no suitable font is
  // found.
  ASSERT_TRUE(Layout("字", 0).hasFont) << "no font with Chinese glyphs on this machine";
  int w = WidthOf("你好");
  // The width is one pixel short of four characters, so three fit on a line and eight characters
  // split as 3, 3 and 2.
  auto zh = Layout("你好世界你好世界", w * 2 - 1);
  EXPECT_EQ(zh.lines, (std::vector<std::string>{"你好世", "界你好", "世界"}));
  for (const auto& line : zh.lines) EXPECT_LE(WidthOf(line), w * 2 - 1);
  // Closing punctuation never starts a line: the character before it comes along.
  auto punct = Layout("你好，世界", w + 1);
  // Two characters would fit on the first line, but the comma would then open the second, so the
  // character before it moves down as well.
  EXPECT_EQ(punct.lines, (std::vector<std::string>{"你", "好，", "世界"}));
  // Latin words break at spaces; a word too long for any line breaks inside.
  int word = WidthOf("abc");
  auto en = Layout("abc def ghi", WidthOf("abc def") + 1);
  // The space at the break belongs to neither line.
  EXPECT_EQ(en.lines, (std::vector<std::string>{"abc def", "ghi"}));
  auto longWord = Layout("abcdefghij", word);
  // Ten letters at the width of three need several lines; the exact number depends on the letter
  // widths, so only a lower bound is checked.
  EXPECT_GE(longWord.lineCount, 3);
  EXPECT_EQ(longWord.lines.front(), "abc");
  // Line breaks in the text are kept, rich text markup is not shown.
  auto mixed = Layout("当前版本：<color=#ff0000>V1.0</color>\n第2天", 0);
  EXPECT_EQ(mixed.lines, (std::vector<std::string>{"当前版本：V1.0", "第2天"}));
}

TEST_F(TextTest, RichTextColoursRunsAndLeavesUnknownTagsAlone) {
  auto runs = engine::RichText::Parse("<color=#ff0000>十连抽</color>机会<b>x</b><foo>",
                                      Color::White(), false, false);
  // Coloured text, plain text, bold text and the unknown tag each form a run; recognised tags
  // leave no text behind.
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].text, "十连抽");
  EXPECT_EQ(runs[0].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(runs[1].text, "机会");
  EXPECT_EQ(runs[1].color, Color::White());
  EXPECT_TRUE(runs[2].bold);
  EXPECT_EQ(runs[2].text, "x");
  EXPECT_FALSE(runs[3].bold);
  EXPECT_EQ(runs[3].text, "<foo>");
  EXPECT_EQ(engine::RichText::Strip("<color=red>a</color><size=20>b</size>"), "ab");
}

TEST_F(TextTest, TextIsDrawnInItsColoursInsideItsRectangle) {
  auto* text =
      Rect("Version", nullptr, {0, 0}, {200, 60})->gameObject()->AddComponent<engine::Text>();
  text->SetFontSize(30);
  text->SetColor({0, 1, 0, 1});
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetText("当前版本<color=#ff0000>红色</color>");
  // The frame has to be rendered before the backend's pixels are read.
  engine().Service<engine::RenderSystem>().RenderFrame();
  int green = 0, red = 0, outside = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      std::uint32_t p = backend().PixelAt(x, y);
      int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff;
      // Dim pixels, such as the soft edges of glyphs, are left out of the counts.
      bool lit = r > 160 || g > 160;
      if (!lit) continue;
      // The 200 by 60 rectangle is centred on a 320 by 180 screen, so it starts at (320 - 200) / 2
      // = 60 across and (180 - 60) / 2 = 60 down.
      bool inside = x >= 60 && x < 260 && y >= 60 && y < 120;
      if (!inside) ++outside;
      if (g > 160 && r < 60) ++green;
      if (r > 160 && g < 60) ++red;
    }
  EXPECT_GT(green, 50);
  EXPECT_GT(red, 50);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(text->lineCount(), 1);
  EXPECT_GT(text->preferredWidth(), 100);
}

TEST_F(TextTest, WithoutAFontTheTextIsKeptButNotDrawn) {
  // Empties the log so that the message looked for below must come from this test.
  engine::Log::Clear();
  auto* text =
      Rect("Label", nullptr, {0, 0}, {200, 60})->gameObject()->AddComponent<engine::Text>();
  text->SetFont("EngineTest/White");  // not a font file: the default font is used
  text->SetText("你好");
  EXPECT_TRUE(text->hasFont());
  EXPECT_TRUE(engine::Log::Contains("EngineTest/White"));
  // A setting that names something that is not a font leaves no font at all.
  engine().settings().Set(
      "font", (engine::Resources::AssetRoot() / "resources/EngineTest/White.svg").string());
  // The font setting was changed after the library was already in use, so it has to be loaded
  // again for the change to count.
  engine().Service<engine::FontLibrary>().Reload();
  text->SetFont("");
  text->SetColor(Color::White());
  EXPECT_FALSE(text->hasFont());
  EXPECT_EQ(ColorAt({0, 0}), 0u);
  // Losing the font affects drawing only; the string remains readable.
  EXPECT_EQ(text->text(), "你好");
}

}  // namespace
}  // namespace dusk::test
