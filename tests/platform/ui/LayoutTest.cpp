// SPDX-License-Identifier: MIT
#include "UiTestBase.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace dusk::test {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::ScrollRect;
using engine::Vec2;
using engine::Vec3;

// Checks that the layout groups, the size fitter and the scroll rectangle put their children at
// exact places. LayoutTest builds rectangles on the canvas, steps a frame so that the layout runs,
// and compares corners measured from the canvas centre, with x to the right and y up. ScrollTest
// builds on it with a masked view over taller content; its tests inject pointer and wheel input
// and read how far the content has moved. A layout setting is changed first and its effect read
// after the next StepFrames.
class LayoutTest : public UiTestBase {
 protected:
  /// The world corner (0 bottom left .. 2 top right) of a rectangle, relative to the canvas centre.
  static Vec2 Corner(RectTransform* rt, int i) {
    Vec3 c[4];
    rt->GetWorldCorners(c);
    // World corners count from the lower left of the screen, so half the screen is taken off to
    // make the centre (0, 0).
    return {c[i].x - kW / 2.f, c[i].y - kH / 2.f};
  }
  // All children start at the same spot, so any distance between them afterwards comes from the
  // group under test.
  std::vector<RectTransform*> Children(GameObject* parent, int n, Vec2 size) {
    std::vector<RectTransform*> out;
    for (int i = 0; i < n; ++i)
      out.push_back(Rect("item" + std::to_string(i), parent, {0, 0}, size));
    return out;
  }
};

TEST_F(LayoutTest, HorizontalGroupPlacesFixedSizeChildrenFromTheLeft) {
  auto* row = Rect("row", nullptr, {0, 0}, {300, 100});
  auto* g = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  // With size control and forced expansion off, the children keep their 40 x 20 size and the row's
  // spare width stays empty.
  g->childControlWidth = g->childControlHeight = false;
  g->childForceExpandWidth = g->childForceExpandHeight = false;
  g->spacing = 10;
  g->padding = {5, 0, 8, 0};
  auto items = Children(row->gameObject(), 3, {40, 20});
  items[1]->gameObject()->SetActive(false);  // inactive children take no place
  StepFrames(1);
  EXPECT_EQ(Corner(items[0], 1), (Vec2{-145, 42}));  // top left: padding left 5, top 8
  // The inactive middle item leaves no gap: -145 + 40 wide + 10 spacing = -95.
  EXPECT_EQ(Corner(items[2], 1), (Vec2{-95, 42}));
  g->childAlignment = engine::TextAnchor::MiddleRight;
  StepFrames(1);
  // The space below the padding runs from 42 down to -50, so its middle is -4, and a 20 high child
  // has its top at 6.
  EXPECT_EQ(Corner(items[2], 2),
            (Vec2{150, 6}));  // right edge; middle of the space below the top padding
  // A switched-off group leaves its children where they are.
  g->SetEnabled(false);
  // A group still at work would move the item away from here in the next frame.
  items[0]->SetAnchoredPosition({0, 0});
  StepFrames(1);
  EXPECT_EQ(items[0]->anchoredPosition(), (Vec2{0, 0}));
}

TEST_F(LayoutTest, VerticalGroupControllingSizesSharesTheSpace) {
  auto* col = Rect("col", nullptr, {0, 0}, {100, 200});
  auto* g = col->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  g->spacing = 20;
  auto items = Children(col->gameObject(), 2, {10, 10});
  auto* le = items[1]->gameObject()->AddComponent<engine::LayoutElement>();
  le->preferredHeightValue = 60;
  StepFrames(1);
  // 180 high after spacing: 60 preferred for the second, the rest shared evenly (flexible 1 each).
  EXPECT_EQ(items[0]->size(), (Vec2{100, 60}));
  // The first child prefers 0 and the second 60, which leaves 120 of the 180; half of that goes to
  // each, giving 60 and 120.
  EXPECT_EQ(items[1]->size(), (Vec2{100, 120}));
  EXPECT_EQ(Corner(items[0], 1), (Vec2{-50, 100}));
  // The second child starts below the first and the spacing: 100 - 60 - 20 = 20.
  EXPECT_EQ(Corner(items[1], 1), (Vec2{-50, 20}));
}

TEST_F(LayoutTest, GridWithASizeFitterGrowsWithItsCells) {
  auto* content = Rect("Content", nullptr, {0, 0}, {170, 10});
  // With the pivot on the top edge the fitter's new height extends downwards.
  content->SetPivot({0.5f, 1});
  auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {50, 40};
  grid->spacing = {10, 5};
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  auto* fit = content->gameObject()->AddComponent<engine::ContentSizeFitter>();
  fit->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  auto cells = Children(content->gameObject(), 7, {1, 1});
  StepFrames(1);
  // Seven cells in three columns need three rows: 120 of cells and 10 of spacing.
  EXPECT_EQ(content->size(), (Vec2{170, 3 * 40 + 2 * 5}));
  EXPECT_EQ(cells[0]->size(), (Vec2{50, 40}));
  Vec2 topLeft = Corner(content, 1);
  EXPECT_EQ(Corner(cells[0], 1), topLeft);
  // Cell 4 is in the second row and second column: 50 + 10 to the right, 40 + 5 down.
  EXPECT_EQ(Corner(cells[4], 1), (topLeft + Vec2{60, -45}));
  EXPECT_EQ(Corner(cells[6], 1), (topLeft + Vec2{0, -90}));
  cells[6]->gameObject()->SetActive(false);
  StepFrames(1);
  // Six active cells fill two rows, so the fitter shrinks the content as well.
  EXPECT_EQ(content->size().y, 2 * 40 + 5);
}

class ScrollTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    auto* img = Panel("ImgHasBangShouBg", nullptr, {0, 0}, {100, 100});
    view = img->gameObject();
    view->AddComponent<engine::Mask>();
    content = Rect("Content", view, {0, 0}, {0, 300});
    // Anchored along the view's top edge, the content takes the view's width of 100 and is 300
    // high, which leaves 200 to scroll.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    Panel("card", content->gameObject(), {0, 100}, {80, 80});  // 50 below the top of the content
    scroll = view->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    StepFrames(1);
  }
  GameObject* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTest, DraggingMovesTheContentInsideItsBounds) {
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
  // Up by 50 (and sideways, which is not scrolled) in five moves; the drag begins after the
  // first, so the content follows the last four.
  Drag({0, -40}, {30, 10});
  EXPECT_EQ(content->anchoredPosition(), (Vec2{0, 40}));
  // The position is 1 at the top and 0 at the bottom: 1 - 40 / 200 = 0.8.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.8f, 1e-4f);
  Drag({0, -40}, {0, 45});
  Drag({0, -40}, {0, 45});
  Drag({0, -40}, {0, 45});
  // Each of the three drags moves 85 in steps of 17, of which four count, so 68; 40 + 3 * 68 = 244
  // is cut to 200.
  EXPECT_EQ(content->anchoredPosition().y, 200);  // clamped at the bottom of the content
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->anchoredPosition().y, 100, 1e-3f);
  input().InjectScroll(Screen({0, 0}), {0, 40});  // the wheel up shows what is above
  StepFrames(1);
  EXPECT_NEAR(content->anchoredPosition().y, 60, 1e-3f);
}

TEST_F(ScrollTest, ScrollingSwitchedOffHandsTheDragToTheParent) {
  Log(canvasGo, "canvas");
  scroll->SetEnabled(false);
  Drag({0, -40}, {0, 10});
  EXPECT_EQ(content->anchoredPosition(), (Vec2{0, 0}));
  // The press hits the card, and with the scroll rectangle off the drag start climbs past the view
  // to the canvas.
  EXPECT_NE(std::find(events.begin(), events.end(), "canvas:begin@card"), events.end());
  scroll->SetEnabled(true);
  Drag({0, -40}, {0, 10});
  EXPECT_EQ(content->anchoredPosition(), (Vec2{0, 40}));
}

TEST_F(ScrollTest, AFlungListGlidesOnAndSlowsDown) {
  scroll->inertia = true;
  input().InjectPointerDown(Screen({0, -40}));
  StepFrames(1);
  // One move per frame gives the scroll rectangle a speed to carry on with: 15 up each time,
  // ending at 5.
  for (int i = 1; i <= 3; ++i) {
    input().InjectPointerMove(Screen({0, -40.f + 15 * i}));
    StepFrames(1);
  }
  input().InjectPointerUp(Screen({0, 5}));
  StepFrames(1);
  float atRelease = content->anchoredPosition().y;
  StepFrames(3);
  float later = content->anchoredPosition().y;
  EXPECT_GT(later, atRelease);
  // Long enough for the glide to stop fully, since the speed must be exactly zero and not just
  // small.
  StepFrames(240);
  EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));
  EXPECT_LE(content->anchoredPosition().y, 200);
}

}  // namespace
}  // namespace dusk::test
