// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class Routine;
class RoutineHandle;
class Scene;

class Component;

namespace detail {

/// What GetComponent has learnt about the component types of one engine: a small number per
/// dynamic type, and per type whether it is a T for every T asked for so far. So a look-up is a
/// table read, and RTTI (which compares type names) runs once per pair of types.
struct ComponentCastCache {
  std::unordered_map<std::type_index, int> slots;
  std::vector<std::vector<std::int8_t>> known;  // [slot][query]: 1 is a, 0 is not, -1 unknown
};

/// A small number for each type asked for (the T of GetComponent<T>), the same in every engine.
int NextComponentQuery();
template <class T>
int ComponentQuery() {
  static const int id = NextComponentQuery();
  return id;
}
/// 1 or 0 when known for `c`'s dynamic type, else -1.
int KnownCast(const Component& c, int query);
void RememberCast(const Component& c, int query, bool isA);

}  // namespace detail

/// A piece of behaviour or data attached to a GameObject. The engine calls the lifecycle hooks:
/// Awake and OnEnable on creation (or first activation), Start before the first Update,
/// FixedUpdate in each fixed step, Update and LateUpdate each frame, OnDisable when the object
/// or the component is switched off, OnDestroy when it goes. Owned by its GameObject.
class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  /// The component's own switch; a disabled component gets no Update and no OnEnable.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  /// Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  /// The type name this component was registered under ("" when not registered).
  const std::string& TypeName() const { return typeName_; }

  /// Serialised fields, read from templates and written when an object is cloned.
  virtual void Fields(FieldVisitor&) {}

  /// Routines (C++20 coroutines) hosted by this component; they stop when its object is
  /// deactivated or the component is destroyed (disabling the component alone keeps them).
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  /// Delayed calls by name, in scaled time. A second Invoke with the same name adds a second call.
  void Invoke(const std::string& name, float delaySeconds, std::function<void()> fn);
  void InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds,
                       std::function<void()> fn);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The frame hooks of a type that does not override them tell the engine so on their first
  // call, and the engine calls them no more.
  virtual void FixedUpdate() { noHooks_ |= kFixedHook; }
  virtual void Update() { noHooks_ |= kUpdateHook; }
  virtual void LateUpdate() { noHooks_ |= kLateHook; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// Trigger contacts, delivered to the components of both colliders' objects and of their
  /// bodies' objects.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  /// Solid contacts.
  virtual void OnCollisionEnter2D(Collider2D& /*other*/) {}
  virtual void OnCollisionExit2D(Collider2D& /*other*/) {}

 private:
  friend class GameObject;
  friend class Engine;
  friend GameObject* BuildNode(const Json& node, GameObject* parent, Scene* scene,
                               FieldContext& ctx);
  friend void ActivateBuiltTree(GameObject* root);
  friend int detail::KnownCast(const Component& c, int query);
  friend void detail::RememberCast(const Component& c, int query, bool isA);
  /// OnDestroy (when it had woken), then the component reads as dead to every Ref.
  void OnDestroyFromEngine();
  GameObject* owner_ = nullptr;
  std::string typeName_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool destroyQueued_ = false;
  static constexpr std::uint8_t kFixedHook = 1, kUpdateHook = 2, kLateHook = 4;
  std::uint8_t noHooks_ = 0;                // frame hooks found not overridden
  std::array<std::size_t, 3> hookIndex_{};  // slots in the engine's hook lists
  mutable int typeSlot_ = -1;  // in the engine's ComponentCastCache, found on first look-up
};

/// `c` as a T (a component class or an interface it implements), or nullptr: dynamic_cast's
/// answer, remembered per pair of types (see detail::ComponentCastCache).
template <class T>
T* ComponentCast(Component* c) {
  if (!c) return nullptr;
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else {
    const int query = detail::ComponentQuery<T>();
    int known = detail::KnownCast(*c, query);
    if (known < 0) {
      known = dynamic_cast<T*>(c) != nullptr ? 1 : 0;
      detail::RememberCast(*c, query, known == 1);
    }
    if (!known) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<T*>(c);
    else
      return dynamic_cast<T*>(c);
  }
}

/// Unity-style name for scripted components; the same as Component here.
using Behaviour = Component;
using MonoBehaviour = Component;

}  // namespace engine
