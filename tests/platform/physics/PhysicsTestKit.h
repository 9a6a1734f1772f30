// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace dusk::test {

/// Counts trigger contacts with colliders whose object carries `tag`, the way the game's spawn
/// boxes and refresh points do, and logs every call it gets.
struct ContactCounter : engine::Component {
  std::string tag = "Player";
  int inside = 0;
  int lowest = 0;
  int enters = 0;
  int exits = 0;
  std::vector<std::string> log;
  std::function<void(engine::Collider2D&)> onEnter;

  void OnTriggerEnter2D(engine::Collider2D& other) override {
    log.push_back("enter " + other.gameObject()->name());
    if (other.gameObject()->CompareTag(tag)) {
      ++inside;
      ++enters;
    }
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit2D(engine::Collider2D& other) override {
    log.push_back("exit " + other.gameObject()->name());
    if (other.gameObject()->CompareTag(tag)) {
      --inside;
      ++exits;
      lowest = std::min(lowest, inside);
    }
  }
};

inline engine::GameObject* MakeObject(const std::string& name, engine::Vec2 at,
                                      const std::string& layer = "Default",
                                      const std::string& tag = "Untagged",
                                      engine::GameObject* parent = nullptr) {
  auto* go = engine::GameObject::Create(name, parent);
  go->SetLayer(engine::Layers::NameToLayer(layer));
  go->SetTag(tag);
  go->transform().SetPosition({at.x, at.y, 0});
  return go;
}

/// The hero's physics: a dynamic body with two solid colliders tagged "Player".
inline engine::GameObject* MakeHero(engine::Vec2 at) {
  auto* go = MakeObject("Hero", at, "Player", "Player");
  go->AddComponent<engine::Rigidbody2D>();
  auto* capsule = go->AddComponent<engine::CapsuleCollider2D>();
  capsule->size = {0.6f, 1.2f};
  auto* box = go->AddComponent<engine::BoxCollider2D>();
  box->size = {0.6f, 0.4f};
  box->offset = {0, -0.4f};
  return go;
}

/// A static trigger box on the "Trigger" layer with a counter.
inline engine::GameObject* MakeTriggerBox(engine::Vec2 at, engine::Vec2 size) {
  auto* go = MakeObject("Box", at, "Trigger");
  auto* box = go->AddComponent<engine::BoxCollider2D>();
  box->size = size;
  box->isTrigger = true;
  go->AddComponent<ContactCounter>();
  return go;
}

inline engine::CircleCollider2D* AddCircle(engine::GameObject* go, float radius,
                                           bool trigger = false) {
  auto* c = go->AddComponent<engine::CircleCollider2D>();
  c->radius = radius;
  c->isTrigger = trigger;
  return c;
}

/// Names of the objects of some colliders, sorted.
inline std::vector<std::string> NamesOf(const std::vector<engine::Collider2D*>& cs) {
  std::vector<std::string> out;
  for (auto* c : cs) out.push_back(c->gameObject()->name());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace dusk::test
