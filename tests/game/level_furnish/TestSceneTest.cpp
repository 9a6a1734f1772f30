// SPDX-License-Identifier: MIT
// The test scene's sample components, each doing its one thing.
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Tilemap.h"
#include "platform/ui/Text.h"
#include "support/SceneFixture.h"

namespace dusk::test {
namespace {

// Loads the sample scene with an offscreen renderer, opened before the load so that camera and
// canvas have a target. Two frames then run, which gives the components time to start and write
// the log lines the tests look for.
class TestScene : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine().Service<engine::RenderSystem>().OpenOffscreen();
    ASSERT_TRUE(engine().LoadSceneNow("TestScene"));
    StepFrames(2);
  }
  engine::Input& input() { return engine().Service<engine::Input>(); }
  // A missing object is reported with its path, but the test goes on and gets null, so the failure
  // message comes before any crash in the caller.
  static engine::GameObject* Find(const char* path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    EXPECT_NE(go, nullptr) << path;
    return go;
  }
};

TEST_F(TestScene, TheBlockTheGreetingTheMapAndTheArrowAreInPlace) {
  EXPECT_FALSE(engine::Log::Contains("[error]"));
  EXPECT_EQ(Find("Ground")->GetComponent<engine::Tilemap>()->tileCount(), 100);
  EXPECT_EQ(Find("Canvas")->FindPath("Greeting")->GetComponent<engine::Text>()->text(),
            "<color=#7EB840>你好</color>");
  const auto& mesh = engine().Service<engine::NavSystem>().activeMesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_TRUE(mesh->Contains({-7.5f, -7.5f}));
  EXPECT_FALSE(mesh->Contains({0, 0})) << "the square hole";
  EXPECT_FALSE(mesh->Contains({11, 0})) << "outside the square";
  // The canvas (1920 x 1080) less the arrow's 160 x 160, then its turn towards Square1.
  EXPECT_TRUE(engine::Log::Contains("1760"));
  EXPECT_TRUE(engine::Log::Contains("920"));
  // The arrow turns by minus atan2(4, 16), about -14.04 degrees; 57.29578 converts radians to
  // degrees.
  const float turn = Find("Canvas")->FindPath("Arrow")->transform().localEulerAngles().z;
  EXPECT_NEAR(turn, -std::atan2(4.f, 16.f) * 57.29578f, 0.01f);
}

TEST_F(TestScene, HoldingThePointerWalksTheFigureThereAroundTheHole) {
  engine::GameObject* walker = Find("Walker");
  // Input takes screen points, so the world target is projected through the main camera first.
  const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint({7.5f, 7.5f, 0});
  input().InjectPointerDown({s.x, s.y});
  // The pointer stays down for three frames, so the walker's update sees it held before it is
  // released.
  StepFrames(3);
  input().InjectPointerUp({s.x, s.y});
  StepSeconds(8);
  // The agent may stop a little short, so arrival means within 0.3 units; the log line shows that
  // the walker noticed it too.
  EXPECT_LT(engine::Vec2::Distance(walker->transform().position(), {7.5f, 7.5f}), 0.3f);
  EXPECT_TRUE(engine::Log::Contains("Click Destination Reached"));
}

}  // namespace
}  // namespace dusk::test
