// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

namespace engine {
class Collider2D;
}

namespace game {

/// A door of a map that leads into a room. The room is chosen by weight once, when the door
/// first runs; it is made on the first entry, at the door's position at the top of the scene,
/// and shown again on later entries (the same room every time). The hero enters by a click
/// (press and release) on the door or its picture, or by walking into the door. The room goes
/// with the door, when the map is replaced.
class FreshRoom : public engine::Component {
 public:
  /// The room templates to choose from.
  std::vector<engine::TemplateRef> RoomList;
  /// One weight per room.
  std::vector<int> QuanZhong;
  /// The chosen room.
  int GetIndex = 0;
  /// The room once made.
  engine::Ref<engine::GameObject> go;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void Fields(engine::FieldVisitor& f) override;

  /// Enters the room: makes it the first time, shows it later, and moves the hero inside.
  void EnterRoom();
  /// Whether a world point lies on the door (its trigger or any of its pictures).
  bool Covers(engine::Vec2 world) const;

 private:
  bool chosen_ = false;
  bool pressed_ = false;
};

}  // namespace game
