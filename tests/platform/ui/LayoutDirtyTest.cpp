// SPDX-License-Identifier: MIT
#include "UiTestBase.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace dusk::test {
namespace {

using engine::RectTransform;
using engine::Vec2;

// The layout runs only for a canvas whose tree changed, and every kind of change is seen.
class LayoutDirty : public UiTestBase {
 protected:
  engine::CanvasSystem& canvases() { return engine().Service<engine::CanvasSystem>(); }
  /// Steps a frame and tells whether the canvas was laid out in it.
  bool LaidOut() {
    StepFrames(1);
    return canvases().canvasesLaidOut() > 0;
  }
  void Settle() {
    for (int i = 0; i < 3 && LaidOut();) ++i;
  }
  float Top(RectTransform* rt) { return rt->anchoredPosition().y; }
};

TEST_F(LayoutDirty, AStillCanvasIsNotLaidOutAgainButEachChangeIs) {
  auto* col = Rect("col", nullptr, {0, 0}, {100, 200});
  auto* group = col->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  group->childControlWidth = group->childControlHeight = false;
  group->childForceExpandWidth = group->childForceExpandHeight = false;
  std::vector<RectTransform*> items;
  for (int i = 0; i < 3; ++i) items.push_back(Rect("item", col->gameObject(), {0, 0}, {50, 20}));
  Settle();
  EXPECT_FALSE(LaidOut());
  EXPECT_FALSE(LaidOut());
  EXPECT_FLOAT_EQ(Top(items[2]) - Top(items[1]), -20);

  // A field set straight on the group.
  group->spacing = 10;
  EXPECT_TRUE(LaidOut());
  EXPECT_FLOAT_EQ(Top(items[2]) - Top(items[1]), -30);
  Settle();
  // A child's new size.
  items[0]->SetSizeDelta({50, 40});
  EXPECT_TRUE(LaidOut());
  EXPECT_FLOAT_EQ(Top(items[1]) - Top(items[0]), -40);  // centres: 20 + 10 + 10 apart
  Settle();
  // A child hidden, then a new child.
  items[1]->gameObject()->SetActive(false);
  EXPECT_TRUE(LaidOut());
  EXPECT_FLOAT_EQ(Top(items[2]) - Top(items[0]), -40);
  Settle();
  auto* extra = Rect("extra", col->gameObject(), {0, 0}, {50, 20});
  EXPECT_TRUE(LaidOut());
  EXPECT_FLOAT_EQ(Top(extra) - Top(items[2]), -30);
  Settle();
  // A move alone changes no layout.
  items[0]->gameObject()->transform().SetLocalEulerAngles({0, 0, 10});
  EXPECT_FALSE(LaidOut());
}

TEST_F(LayoutDirty, ANewTextResizesItsFitter) {
  auto* rt = Rect("label", nullptr, {0, 0}, {10, 10});
  auto* text = rt->gameObject()->AddComponent<engine::Text>();
  if (!text->hasFont()) GTEST_SKIP() << "no font on this machine";
  text->SetFontSize(20);
  text->SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Overflow);
  auto* fit = rt->gameObject()->AddComponent<engine::ContentSizeFitter>();
  fit->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  text->SetText("ab");
  Settle();
  const float shortWidth = rt->sizeDelta().x;
  EXPECT_FALSE(LaidOut());
  text->SetText("abababab");
  EXPECT_TRUE(LaidOut());
  EXPECT_GT(rt->sizeDelta().x, shortWidth * 2);
}

}  // namespace
}  // namespace dusk::test
