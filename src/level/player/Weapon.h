// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"

namespace engine {
class Collider2D;
}

namespace game {

/// An item lying on the ground (food, ammunition, money, medicine or a weapon). When the hero or
/// a survivor touches it, it announces the touch through ActionCallBack::GetWeaponAction; the
/// hero takes consumables (ids below 100), survivors take weapons (ids from 100).
class Weapon : public engine::Component {
 public:
  /// The item id (default 100).
  int id = 100;

  /// Sets the id and shows the item's picture (named by the id).
  void SetDaoJuId(int ID);

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void Fields(engine::FieldVisitor& f) override;
};

}  // namespace game
