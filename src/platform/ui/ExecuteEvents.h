// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace engine {

/// Sends an event to the handler components of an object, as the event system does.
class ExecuteEvents {
 public:
  /// True when the object has an active, enabled component implementing H.
  template <class H>
  static bool CanHandle(const GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    for (auto& c : go->components())
      if (dynamic_cast<H*>(c.get()) && c->enabled() && c->IsAlive()) return true;
    return false;
  }

  /// The object itself or its nearest ancestor that can handle H, or nullptr.
  template <class H>
  static GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent())
      if (CanHandle<H>(g)) return g;
    return nullptr;
  }

  /// Calls `fn(handler)` on every handler component of `go`; true when there was one.
  template <class H, class Fn>
  static bool Execute(GameObject* go, Fn&& fn) {
    if (!go || !go->activeInHierarchy()) return false;
    std::vector<Ref<Component>> comps;
    for (auto& c : go->components())
      if (dynamic_cast<H*>(c.get())) comps.emplace_back(c.get());
    bool any = false;
    for (auto& ref : comps) {
      Component* c = ref.get();
      if (!c || !c->isActiveAndEnabled()) continue;
      fn(*dynamic_cast<H*>(c));
      any = true;
    }
    return any;
  }

  /// Execute on the nearest handler up the hierarchy; returns the object that handled it.
  template <class H, class Fn>
  static GameObject* ExecuteHierarchy(GameObject* go, Fn&& fn) {
    GameObject* target = GetEventHandler<H>(go);
    if (!target) return nullptr;
    Execute<H>(target, fn);
    return target;
  }
};

}  // namespace engine
