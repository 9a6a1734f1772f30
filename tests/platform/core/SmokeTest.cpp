// SPDX-License-Identifier: MIT
#include "support/EngineFixture.h"

#include "platform/core/GameObject.h"

namespace dusk::test {
namespace {

// Creates an object, steps three frames and checks that a lookup by name still finds it.
class Smoke : public EngineFixture {};

TEST_F(Smoke, Steps) {
  auto* go = engine::GameObject::Create("a");
  StepFrames(3);
  EXPECT_EQ(engine::GameObject::Find("a"), go);
}

}  // namespace
}  // namespace dusk::test
