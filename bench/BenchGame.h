// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace engine {
class GameObject;
}

namespace bench {

/// A seeded headless engine's options; its files go to `dir` (empty: the temp folder's
/// "dusktown-bench").
engine::EngineOptions SeededOptions(std::uint32_t seed = 0, std::filesystem::path dir = {});

/// The temp folder's "dusktown-bench-<name>", emptied, with the log's echo turned off.
std::filesystem::path FreshBenchDir(const std::string& name);

/// The whole game on a seeded headless engine: every game component registered, the store open
/// in `dir` and sound recorded instead of played. Closes the store and clears the scene when it
/// goes. Each step below returns false, with `error` saying why, when it does not get there.
class BenchGame {
 public:
  explicit BenchGame(const std::filesystem::path& dir, std::uint32_t seed = 3);
  ~BenchGame();
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  /// The log-in scene and its first frame (the main manager has started).
  bool OpenLogin();
  /// On the log-in scene: a new player with hero `hero` picks stage `stage` of the campaign.
  void ChooseStage(int hero, int stage);
  /// The level scene, loaded after ChooseStage.
  bool LoadLevel();
  /// OpenLogin, ChooseStage and LoadLevel.
  bool EnterStage(int hero, int stage);

  engine::Engine engine;
  bool ok = false;  ///< the store opened
  std::string error;
};

/// An object from the template `templateName` standing at `at` (its path agent moved there
/// too); nullptr when there is no such template.
engine::GameObject* PlaceRole(const std::string& templateName, engine::Vec2 at);

}  // namespace bench
