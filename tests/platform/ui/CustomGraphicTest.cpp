// SPDX-License-Identifier: MIT
#include "UiTestBase.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransformUtility.h"

namespace dusk::test {
namespace {

using engine::RectTransform;
using engine::RectTransformUtility;
using engine::Vec2;

/// A dark overlay with a rectangular hole over a target: drawn as a frame of eight triangles,
/// and hit only outside the hole, so touches in the hole reach what lies below.
class HoleOverlay : public engine::Graphic {
 public:
  engine::Ref<RectTransform> target;
  void OnPopulateMesh(engine::VertexHelper& vh) override {
    vh.Clear();
    RectTransform* own = rectTransform();
    if (!target) {
      Graphic::OnPopulateMesh(vh);
      return;
    }
    engine::Rect r = own->rect();
    auto hole = RectTransformUtility::CalculateRelativeRectTransformBounds(own, target.get());
    engine::Color c = color();
    engine::Vec3 outer[4] = {{r.x, r.y + r.height, 0},
                             {r.x + r.width, r.y + r.height, 0},
                             {r.x + r.width, r.y, 0},
                             {r.x, r.y, 0}};
    engine::Vec3 inner[4] = {{hole.min.x, hole.max.y, 0},
                             {hole.max.x, hole.max.y, 0},
                             {hole.max.x, hole.min.y, 0},
                             {hole.min.x, hole.min.y, 0}};
    for (auto& p : outer) vh.AddVert(p, c, {});
    for (auto& p : inner) vh.AddVert(p, c, {});
    const int tris[8][3] = {{4, 0, 1}, {4, 1, 5}, {5, 1, 2}, {5, 2, 6},
                            {6, 2, 3}, {6, 3, 7}, {7, 3, 0}, {7, 0, 4}};
    for (auto& t : tris) vh.AddTriangle(t[0], t[1], t[2]);
  }
  bool IsRaycastLocationValid(Vec2 screen, engine::Camera* cam) const override {
    return !target ||
           !RectTransformUtility::RectangleContainsScreenPoint(target.get(), screen, cam);
  }
};

class CustomGraphicTest : public UiTestBase {};

TEST_F(CustomGraphicTest, AnOverlayWithAHoleLetsTouchesThroughOnlyInTheHole) {
  int below = 0, overlay = 0;
  auto* button = Panel("ChangeArrayBtn", nullptr, {60, 0}, {40, 40}, {1, 1, 1, 1})
                     ->gameObject()
                     ->AddComponent<engine::Button>();
  button->onClick.Add(nullptr, [&] { ++below; });
  auto* root = Rect("UILobby_Nov(Clone)", nullptr, {0, 0}, {320, 180})->gameObject();
  auto* mask = root->AddComponent<HoleOverlay>();
  mask->SetColor({0, 0, 0.5f, 1});
  auto* trigger = root->AddComponent<PointerLog>();
  trigger->out = &events;
  trigger->label = "overlay";
  auto* hole = Rect("Target", root, {60, 0}, {40, 40});
  (void)overlay;

  // No target yet: the whole screen is covered and takes the touch.
  Click({60, 0});
  EXPECT_EQ(below, 0);
  mask->target = hole;
  Click({60, 0});
  EXPECT_EQ(below, 1);
  Click({-60, 0});
  EXPECT_EQ(below, 1);
  EXPECT_EQ(events.back(), "overlay:click@UILobby_Nov(Clone)");
  // Drawn as a frame: dark around the hole, the white button shows through it.
  EXPECT_EQ(ColorAt({-60, 0}), 0x000080u);
  EXPECT_EQ(ColorAt({60, 0}), 0xffffffu);
  EXPECT_EQ(ColorAt({60, 30}), 0x000080u);
}

}  // namespace
}  // namespace dusk::test
