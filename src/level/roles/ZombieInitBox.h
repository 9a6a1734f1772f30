// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/Object.h"

namespace engine {
class Collider2D;
class GameObject;
class Routine;
}  // namespace engine

namespace game {

/// A zombie spawn box of a map: a trigger area whose children are its spawn points. While the
/// hero stands inside (both its "Player" colliders in the box), presence time adds up; after
/// RefreshAllTime seconds of it a filling run puts a common zombie on every empty point, one
/// every RefreshTime seconds. The first visit fills at once. A room's box also refills when the
/// room is entered more than RefreshAllTime seconds of wall-clock time after it was last left.
class ZombieInitBox : public engine::Component {
 public:
  /// The spawn points: every child, in child order.
  std::vector<engine::Ref<engine::GameObject>> pointList;
  /// Seconds between two zombies of one run (default 1).
  float RefreshTime = 1;
  /// Seconds of presence before a run; for a room box, seconds of absence before a refill.
  float RefreshAllTime = 30;
  /// The box belongs to a room that is shown and hidden as a whole.
  bool IsRoom = false;
  /// Presence time; starts high so the first visit fills at once.
  float TimeLerp = 10000;
  /// Wall-clock time the room was last left after a refill.
  engine::DateTime dateTimeDisAble = engine::DateTime::MinValue();
  /// A refill ran during the current visit of the room.
  bool IsFresh = false;
  /// Colliders tagged "Player" inside the box.
  int PlayerInNumber = 0;

  /// Common zombie templates a run chooses from ("5001-0" .. "5001-4").
  static constexpr int kLooks = 5;
  /// The hero brings two "Player" colliders: a count of 2 means it stands inside.
  static constexpr int kHeroInside = 2;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void Fields(engine::FieldVisitor& f) override;

  /// One filling run: every empty point gets a zombie, RefreshTime seconds apart.
  engine::Routine InitZombie();
};

}  // namespace game
