// SPDX-License-Identifier: MIT
#include <cmath>

#include "RenderTestBase.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace dusk::test {
namespace {

using engine::Camera;
using engine::GameObject;
using engine::Vec3;

// Checks how a camera maps points between world, screen and viewport, and which camera counts as
// the main one. The cases place cameras through the fixture's helper and compare the results with
// numbers worked out for the 320 x 180 target. Screen y grows upwards here, and z carries the
// distance from the camera, which is what lets a screen point be turned back into a world point.
class CameraTest : public RenderTestBase {
 protected:
  Camera* MakeCamera(Vec3 at, float size, const char* tag = "MainCamera") {
    auto* go = GameObject::Create("cam");
    go->SetTag(tag);
    go->transform().SetPosition(at);
    auto* cam = go->AddComponent<Camera>();
    cam->SetOrthographicSize(size);
    return cam;
  }
};

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(CameraTest, ScreenIsTheOffscreenSize) {
  EXPECT_EQ(engine::Screen::width(), kW);
  EXPECT_EQ(engine::Screen::height(), kH);
}

TEST_F(CameraTest, WorldScreenAndViewportConversions) {
  // Half height 2 units over 180 px: 45 px per unit; half width 2 * 16/9 units.
  Camera* cam = MakeCamera({2, 1, -10}, 2);
  struct Case {
    Vec3 world, screen, viewport;
  } cases[] = {
      {{2, 1, 0}, {160, 90, 10}, {0.5f, 0.5f, 10}},
      {{2 + 32.f / 9, 3, 0}, {320, 180, 10}, {1, 1, 10}},
      {{2 - 32.f / 9, -1, 0}, {0, 0, 10}, {0, 0, 10}},
      {{3, 1.5f, 5}, {205, 112.5f, 15}, {205.f / 320, 112.5f / 180, 15}},
  };
  // Each row is run forwards and back. In the last one the point lies 1 right of, 0.5 above and 15
  // ahead of the camera: 160 + 45 = 205, 90 + 22.5 = 112.5 and 5 - (-10) = 15.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "world " << c.world.x << "," << c.world.y);
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
    ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport);
    ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
    ExpectNear(cam->ViewportToWorldPoint(c.viewport), c.world);
    ExpectNear(cam->ScreenToViewportPoint(c.screen), c.viewport);
  }
  EXPECT_NEAR(cam->aspect(), 16.f / 9, 1e-5f);
  engine::Rect view = cam->WorldRect();
  EXPECT_NEAR(view.height, 4, 1e-5f);
  EXPECT_NEAR(view.width, 64.f / 9, 1e-4f);
}

TEST_F(CameraTest, ConversionsFollowTheCameraAndItsZoom) {
  Camera* cam = MakeCamera({0, 0, -10}, 1);
  Vec3 p{0.5f, 0.5f, 0};
  ExpectNear(cam->WorldToScreenPoint(p), {160 + 45, 90 + 45, 10});
  cam->transform().SetPosition({0.5f, 0.5f, -10});
  ExpectNear(cam->WorldToScreenPoint(p), {160, 90, 10});
  // Doubling the half height halves the scale from 90 to 45 px per unit, so one unit to the right
  // is now 45 px.
  cam->SetOrthographicSize(2);
  ExpectNear(cam->WorldToScreenPoint({1.5f, 0.5f, 0}), {160 + 45, 90, 10});
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
  Camera* plain = MakeCamera({0, 0, -10}, 5, "Untagged");
  EXPECT_EQ(Camera::main(), plain);
  Camera* tagged = MakeCamera({0, 0, -10}, 5);
  EXPECT_EQ(Camera::main(), tagged);
  // The untagged camera must take over again, so the answer has to follow later changes.
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), plain);
  plain->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace dusk::test
