// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/DateTime.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

class RefreshData;

/// DaoJuFresh: DaoJu "item", Fresh "refresh" (an item refresh point).
/// A refresh point of a map or a room: now and then it puts down an item, a survivor or a
/// zombie, chosen from its row of the refresh table ("刷新点配置表") by `ID`. A map point tries
/// while the hero stands inside it (both of the hero's "Player" colliders in its trigger), first
/// at once and then every RreshTime seconds of game time once the last thing it put down is
/// gone; a room point tries once per visit, when its room is shown and RreshTime seconds of wall
/// clock have passed since the room was left after a visit that refreshed. What it puts down
/// lies as its child until it is taken, killed or walks away.
class DaoJuFresh : public engine::Component {
 public:
  /// The hero brings two "Player" colliders: a count of 2 means it stands inside.
  static constexpr int kHeroInside = 2;
  /// Ids from here to kLastRole are survivor roles, from kFirstZombie up zombies; the rest are
  /// items on the ground ("WeaponDaoJu").
  static constexpr int kFirstRole = 1000;
  static constexpr int kLastRole = 4999;
  static constexpr int kFirstZombie = 5001;

  /// The refresh point's number: its row in the refresh table.
  int ID = 0;
  /// The point lies in a room (refreshed by the wall clock, once per visit).
  bool IsRoom = false;
  /// The refresh row, looked up once (shared with the table); none when the table lacks it.
  const RefreshData* Data = nullptr;
  /// Seconds to wait: 0 until the point first runs, then the row's RreshTime.
  float TimeToRefresh = 0;
  /// Time since the point became empty; starts high so the first try is due at once.
  float TimeLerp = 100000;
  /// Something put down here still lies here.
  bool OReadyFresh = false;
  /// Colliders tagged "Player" touching the point.
  int PlayerInNumber = 0;
  /// A room point refreshed during the current visit.
  bool IsFresh = false;
  /// Wall-clock time the room was last left after a visit that refreshed.
  engine::DateTime dateTimeDisAble = engine::DateTime::MinValue();
  /// Wall-clock time of the last entry into the room.
  engine::DateTime Curretnable;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void Fields(engine::FieldVisitor& f) override;

  /// One try: by the row's chance, one of its ids (equal chances) is put down at the point.
  void FreshDaoJu();
  /// Whether something lies at the point (it has a child).
  bool Occupied() const;

 private:
  void LookUpRow();
  engine::GameObject* PutDown(int id);
  bool rowLookedUp_ = false;
};

}  // namespace game
