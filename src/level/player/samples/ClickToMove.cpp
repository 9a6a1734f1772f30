// SPDX-License-Identifier: MIT
#include "level/player/samples/ClickToMove.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/Camera.h"

namespace game {

// Steers the agent found in Awake: every frame with the button held sets a new destination, so the
// agent follows a dragged pointer.
void ClickToMove::Awake() {
  agent_ = gameObject()->GetComponent<engine::NavAgent>();
  if (agent_)
    agent_->OnDestinationReached.Add(this, [] { engine::Log::Info("Click Destination Reached"); });
}

void ClickToMove::OnDestroy() {
  // The listener was added under `this`, so the same key takes it off before the component is
  // gone.
  if (agent_) agent_->OnDestinationReached.Remove(this);
}

void ClickToMove::Update() {
  engine::Camera* cam = engine::Camera::main();
  if (!agent_ || !cam || !engine::Input::GetMouseButton(0)) return;
  const engine::Vec2 screen = engine::Input::mousePosition();
  const engine::Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  agent_->SetDestination({world.x, world.y});
}

}  // namespace game
