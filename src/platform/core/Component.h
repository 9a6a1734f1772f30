// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class Routine;
class RoutineHandle;
class Scene;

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
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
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
  /// OnDestroy (when it had woken), then the component reads as dead to every Ref.
  void OnDestroyFromEngine();
  GameObject* owner_ = nullptr;
  std::string typeName_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool destroyQueued_ = false;
  std::size_t registryIndex_ = 0;
};

/// Unity-style name for scripted components; the same as Component here.
using Behaviour = Component;
using MonoBehaviour = Component;

}  // namespace engine
