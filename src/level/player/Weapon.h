// SPDX-License-Identifier: MIT
#pragma once

#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

/// An item lying on the ground (food, ammunition, money, medicine or a weapon). When the hero or
/// a survivor touches it, it announces the touch through ActionCallBack::GetWeaponAction; the
/// hero takes consumables (ids below 100), survivors take weapons (ids from 100). A toucher
/// brings two colliders; it is announced once per touch, when the first of them comes in.
class Weapon : public engine::Component {
 public:
  /// The item id (default 100).
  int id = 100;

  /// Sets the id and shows the item's picture (named by the id).
  void SetDaoJuId(int ID);

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& f) override;

 private:
  /// Objects touching the item and how many of their colliders do.
  std::vector<std::pair<engine::Ref<engine::GameObject>, int>> touching_;
};

}  // namespace game
