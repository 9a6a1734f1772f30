// SPDX-License-Identifier: MIT
#include "UiTestBase.h"

namespace dusk::test {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

// Checks how anchors, pivot, size delta and anchored position become rectangles, local positions
// and world corners. RectTransformTest hangs children from a 400 x 200 parent that stands outside
// any canvas, so expected values follow from the parent's edges at -200, 200, -100 and 100. Its
// template tests instantiate under the test canvas or as a canvas of their own and expect screen
// pixels. CanvasScaleTest is separate: it opens a screen for each case and checks the canvas scale
// and the conversion between canvas and screen points.
class RectTransformTest : public UiTestBase {
 protected:
  void SetUp() override {
    UiTestBase::SetUp();
    // A 400 x 200 parent with its pivot in the middle, at the origin of a plain object.
    root = GameObject::Create("root");
    parent = GameObject::Create("parent", root)->AddComponent<RectTransform>();
    parent->SetSizeDelta({400, 200});
  }
  // Sets the anchors first, since the size delta and the anchored position are both measured
  // against them.
  RectTransform* Child(Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 sizeDelta, Vec2 ap) {
    auto* rt = GameObject::Create("child", parent->gameObject())->AddComponent<RectTransform>();
    rt->SetAnchors(aMin, aMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(sizeDelta);
    rt->SetAnchoredPosition(ap);
    return rt;
  }
  GameObject* root = nullptr;
  RectTransform* parent = nullptr;
};

TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectangle) {
  struct Case {
    const char* name;
    Vec2 aMin, aMax, pivot, sizeDelta, ap;
    // Where the pivot lands, measured from the parent's pivot. For the bottom left case that is
    // -200 + 10 and -100 + 20, so (-190, -80).
    Vec2 local;
    // The rectangle as seen from its own pivot. When stretched, the size delta is added to the
    // parent's size: 400 - 20 = 380 and 200 - 40 = 160.
    engine::Rect rect;
  } cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {100, 50},
       {10, 20},
       {10, 20},
       {-50, -25, 100, 50}},
      {"bottom left", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {-190, -80}, {0, 0, 100, 50}},
      {"top right", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}, {190, 90}, {-100, -50, 100, 50}},
      {"stretched",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {-20, -40},
       {0, 0},
       {0, 0},
       {-190, -80, 380, 160}},
      {"top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, -5}, {0, 95}, {-200, -30, 400, 30}},
      {"left column", {0, 0}, {0, 1}, {0, 0.5f}, {50, -10}, {5, 0}, {-195, 0}, {0, -95, 50, 190}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* rt = Child(c.aMin, c.aMax, c.pivot, c.sizeDelta, c.ap);
    Vec3 lp = rt->transform().localPosition();
    EXPECT_FLOAT_EQ(lp.x, c.local.x);
    EXPECT_FLOAT_EQ(lp.y, c.local.y);
    EXPECT_EQ(rt->rect(), c.rect);
    // Reading the anchored position back must give what was set, whatever the anchors and pivot.
    EXPECT_EQ(rt->anchoredPosition(), c.ap);
  }
}

TEST_F(RectTransformTest, OffsetsAndInsetsFromEdges) {
  RectTransform* rt = Child({0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0});
  // The size delta of (-20, -40) is split evenly by the centred pivot: 10 and 20 on each side.
  EXPECT_EQ(rt->offsetMin(), (Vec2{10, 20}));
  EXPECT_EQ(rt->offsetMax(), (Vec2{-10, -20}));
  rt->SetOffsetMin({30, 0});  // left edge in by 30, bottom edge down to the parent's
  // Moving the lower left corner must leave the upper right one alone, so size and position both
  // change.
  EXPECT_EQ(rt->offsetMax(), (Vec2{-10, -20}));
  // 400 - 30 - 10 = 360 wide, and 200 - 0 - 20 = 180 high.
  EXPECT_EQ(rt->rect().width, 360);
  EXPECT_EQ(rt->rect().height, 180);
  Vec3 c[4];
  rt->GetWorldCorners(c);
  EXPECT_EQ(c[0], (Vec3{-170, -100, 0}));  // bottom left
  EXPECT_EQ(c[2], (Vec3{190, 80, 0}));     // top right

  RectTransform* item = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {0, 0});
  // Each call settles one axis only: this one the height and y, the next one the width and x.
  item->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 40);
  item->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 25, 60);
  Vec3 ic[4];
  item->GetWorldCorners(ic);
  EXPECT_EQ(ic[1], (Vec3{-175, 85, 0}));  // top left: 25 from the left, 15 from the top
  EXPECT_EQ(item->rect().width, 60);
  EXPECT_EQ(item->rect().height, 40);
}

TEST_F(RectTransformTest, AParentResizeKeepsAnchoredPositionsAndStretchesDown) {
  RectTransform* corner = Child({0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20});
  RectTransform* fill = Child({0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0});
  auto* badge = GameObject::Create("badge", fill->gameObject())->AddComponent<RectTransform>();
  badge->SetAnchors({1, 1}, {1, 1});
  badge->SetPivot({1, 1});
  badge->SetSizeDelta({8, 8});
  badge->SetAnchoredPosition({-2, -2});

  parent->SetSizeDelta({600, 300});
  EXPECT_EQ(corner->anchoredPosition(), (Vec2{10, 20}));
  // The parent's lower left corner is now at (-300, -150), and the child stays (10, 20) in from
  // it.
  EXPECT_EQ(corner->transform().localPosition(), (Vec3{-290, -130, 0}));
  EXPECT_EQ(fill->rect().width, 580);
  Vec3 c[4];
  badge->GetWorldCorners(c);
  EXPECT_EQ(c[2], (Vec3{288, 138, 0}));  // still 2 in from the stretched parent's corner

  // A pivot change keeps the anchored position; the rectangle turns around it.
  parent->SetPivot({0, 0});
  EXPECT_EQ(parent->rect(), (engine::Rect{0, 0, 600, 300}));
  // The parent's pivot is now its lower left corner, the child's anchor, so the local position
  // equals the anchored one.
  EXPECT_EQ(corner->transform().localPosition(), (Vec3{10, 20, 0}));
}

TEST_F(RectTransformTest, ScaleAndRotationOfAncestorsReachTheWorldCorners) {
  root->transform().SetPosition({100, 50, 0});
  // The scale doubles the offset as well as the size: the centre is at 100 + 2 * 5 = 110, and 10 x
  // 20 becomes 20 x 40.
  root->transform().SetLocalScale({2, 2, 1});
  RectTransform* rt = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {5, 0});
  Vec3 c[4];
  rt->GetWorldCorners(c);
  EXPECT_EQ(c[0], (Vec3{100, 30, 0}));
  EXPECT_EQ(c[2], (Vec3{120, 70, 0}));
  EXPECT_TRUE(rt->ContainsScreenPoint({119, 69}));
  EXPECT_FALSE(rt->ContainsScreenPoint({121, 69}));
  rt->transform().SetLocalEulerAngles({0, 0, 90});
  EXPECT_TRUE(rt->ContainsScreenPoint({130, 52}));  // now 40 wide, 20 tall around (110, 50)
  // This point was inside before the turn, when the rectangle reached up to 70; now it ends at 60.
  EXPECT_FALSE(rt->ContainsScreenPoint({110, 65}));
}

TEST_F(RectTransformTest, TemplatesReadAnchoredPositionsAgainstTheParent) {
  std::string error;
  auto t = engine::Template::Parse(R"({"root": {"name": "panel", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
      "children": [{"name": "btn", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                                             "sizeDelta": [40, 20], "anchoredPosition": [-5, 5]}}]}]}})",
                                   "panel", error);
  ASSERT_TRUE(t) << error;
  // The panel stretches over the canvas, so the button's anchor is the screen's lower right
  // corner, (320, 0).
  GameObject* panel = engine::Instantiate(*t, canvasGo);
  auto* btn = RectTransform::Of(panel->FindPath("btn"));
  ASSERT_NE(btn, nullptr);
  Vec3 c[4];
  btn->GetWorldCorners(c);
  // Screen pixels: the canvas fills 320 x 180; the button sits 5 in from the lower right.
  EXPECT_EQ(c[3], (Vec3{315, 5, 0}));
  // Copies the live object instead of the template; the copy must land in the same place.
  GameObject* copy = engine::Instantiate(panel, canvasGo);
  RectTransform::Of(copy->FindPath("btn"))->GetWorldCorners(c);
  EXPECT_EQ(c[3], (Vec3{315, 5, 0}));
}

TEST_F(RectTransformTest, ACanvasWithoutARectangleInItsTemplateStillPlacesItsChildren) {
  std::string error;
  auto t = engine::Template::Parse(R"({"root": {"name": "Canvas", "components": [
      {"type": "Canvas"}, {"type": "CanvasScaler", "fields": {"uiScaleMode": 0}}],
      "children": [{"name": "corner", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                             "sizeDelta": [20, 10], "anchoredPosition": [3, 4]}}]}]}})",
                                   "canvas", error);
  ASSERT_TRUE(t) << error;
  GameObject* c = engine::Instantiate(*t);
  Vec3 corners[4];
  RectTransform::Of(c->FindPath("corner"))->GetWorldCorners(corners);
  // Holds only if the canvas gets a rectangle starting at the screen's lower left corner, with one
  // unit to a pixel.
  EXPECT_EQ(corners[0], (Vec3{3, 4, 0}));
}

class CanvasScaleTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Only the components are registered here; the screen is opened by the test, as its size
    // differs between cases.
    engine::RegisterUiComponents(engine().registry());
  }
};

TEST_F(CanvasScaleTest, RootCanvasScalesFromTheReferenceResolution) {
  struct Case {
    int w, h;
    bool scaler;
    engine::CanvasScaler::ScreenMatchMode mode;
    float match;
    // Screen size over a 1920 x 1080 reference. For 1280 x 800 the width gives 2/3 and the height
    // 0.74: matching 0 or 1 picks width or height, Expand takes the smaller and Shrink the larger.
    float scale;
  } cases[] = {
      {1280, 720, false, {}, 0, 2.f / 3},
      {1920, 1080, false, {}, 0, 1},
      {1280, 800, true, engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 2.f / 3},
      {1280, 800, true, engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, 800.f / 1080},
      {1280, 800, true, engine::CanvasScaler::ScreenMatchMode::Expand, 0, 2.f / 3},
      {1280, 800, true, engine::CanvasScaler::ScreenMatchMode::Shrink, 0, 800.f / 1080},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " mode " << static_cast<int>(c.mode)
                                    << " match " << c.match);
    ASSERT_TRUE(engine().Service<engine::RenderSystem>().OpenOffscreen(c.w, c.h));
    auto* go = GameObject::Create("Canvas");
    if (c.scaler) {
      auto* s = go->AddComponent<engine::CanvasScaler>();
      // The scaler is set up before the canvas is added, because the scale factor is read right
      // afterwards with no frame in between.
      s->screenMatchMode = c.mode;
      s->matchWidthOrHeight = c.match;
    }
    auto* canvas = go->AddComponent<engine::Canvas>();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    Vec2 size = RectTransform::Of(go)->size();
    // The canvas covers the whole screen in its own units: at 2/3, 1280 x 800 pixels are 1920 x
    // 1200 units.
    EXPECT_NEAR(size.x * c.scale, c.w, 1e-2f);
    EXPECT_NEAR(size.y * c.scale, c.h, 1e-2f);
    EXPECT_EQ(canvas->CanvasToScreenPoint({0, 0}), (Vec2{c.w / 2.f, c.h / 2.f}));
    Vec2 corner = canvas->ScreenToCanvasPoint({0, 0});
    // Canvas points count from the centre, so the screen's origin is half the canvas size to the
    // left and down.
    EXPECT_NEAR(corner.x, -size.x / 2, 1e-2f);
    EXPECT_NEAR(corner.y, -size.y / 2, 1e-2f);
    engine::Destroy(go);
    // Lets the destroyed canvas go before the next case opens a screen of another size.
    StepFrames(1);
  }
}

}  // namespace
}  // namespace dusk::test
