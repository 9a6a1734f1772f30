// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace engine {
class GameObject;
}
namespace game {
class BulletCtr;
class RoleControl;
}  // namespace game

namespace bench {

/// A seeded headless engine's options; its files go to `dir` (empty: the temp folder's
/// "dusktown-bench").
engine::EngineOptions SeededOptions(std::uint32_t seed = 0, std::filesystem::path dir = {});

/// The temp folder's "dusktown-bench-<name>-<process id>", emptied (and removed when the
/// process ends), with the log's echo turned off.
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

/// `go` (and its path agent) put down at `at`.
void MoveRole(engine::GameObject* go, engine::Vec2 at);

/// `count` survivors of the role table's kinds in turn, standing at `at` with the survivors'
/// tag and layer (a frame or two later they meet the hero and join); fewer when templates lack.
std::vector<game::RoleControl*> PlaceSurvivors(int count, engine::Vec2 at);

/// A zombie of kind `id` at `at` with the zombies' tag and layer; the common kind 5001 in its
/// look `look` (0 to 4). nullptr when there is no such template.
game::RoleControl* PlaceZombie(int id, int look, engine::Vec2 at);

/// Every `every`-th member of the band, from the first, picks up a rifle from the pool.
void ArmWithRifles(const std::vector<game::RoleControl*>& band, std::size_t every);

/// Keeps `count` bullets in flight: those of `flying` that hit or flew out are taken from the
/// pool again and fired from `from` at the angle `angleOf(i)` in degrees.
void KeepBulletsFlying(std::vector<game::BulletCtr*>& flying, int count, engine::Vec2 from,
                       const std::function<float(int)>& angleOf);

}  // namespace bench
