// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "support/EngineFixture.h"

namespace engine {
class GameObject;
}

namespace dusk::test {

/// The log-in scene (main manager, server client, ad manager) started with some settings of
/// the test's choosing already in place.
class OnlineFixture : public EngineFixture {
 protected:
  /// Opens the store, sets `settings`, loads the log-in scene and steps two frames.
  void StartGame(const std::map<std::string, std::string>& settings = {},
                 const std::string& scene = "LoginScene");
  /// A new engine on the same data directory and store, as the next start of the game.
  void Restart();
  /// Presses and releases at the centre of a UI object, then steps two frames.
  bool Click(engine::GameObject* go);
  bool Click(const std::string& nameOrPath);
  /// The text of the message box on top, or nothing.
  std::optional<std::string> TipsText();
};

}  // namespace dusk::test
