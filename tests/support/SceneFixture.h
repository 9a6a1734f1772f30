// SPDX-License-Identifier: MIT
#pragma once

#include "platform/input/Input.h"
#include "support/EngineFixture.h"

namespace engine {
class GameObject;
}

namespace dusk::test {

/// The game from its log-in scene: a store in the temporary data directory, an offscreen
/// screen, sounds recorded, and the main manager with its launch panel up.
class LoginSceneFixture : public EngineFixture {
 protected:
  void SetUp() override;

  /// The novice tour's step saved before the log-in scene loads: past the tour by default, so
  /// the panels under test open without its overlays; -1 leaves a new player's empty store.
  int tourStepAtStart = 7;

  engine::Input& input() { return engine().Service<engine::Input>(); }
  /// Presses and releases at the centre of an active UI object found by name or path, then steps
  /// two frames. False when there is no such object.
  bool Click(const std::string& nameOrPath);
  void PressKey(engine::KeyCode key);
};

}  // namespace dusk::test
