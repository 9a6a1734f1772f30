// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace engine {

class Scene;

/// A node of the scene graph: a name, a tag, a layer, an active flag, a transform, components
/// and ordered children. A parent owns its children; a scene owns its root objects. Never delete
/// one yourself: call Destroy, which takes effect at the end of the frame.
class GameObject : public Object {
 public:
  /// A new active object, at the top level of the active scene or under `parent`.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  /// A new top-level object of a given scene (used while a scene is built).
  static GameObject* CreateInScene(std::string name, Scene* scene);
  /// The first active object with this name in the loaded scenes (depth-first), or nullptr.
  static GameObject* Find(std::string_view name);
  /// Every active object with this tag in the loaded scenes.
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    ++layerChanges_;
  }
  /// Counts every change of any object's layer (physics re-sorts its colliders when it moves).
  static std::uint64_t LayerChanges() { return layerChanges_; }

  /// The layers of colliders in this object's subtree, as the physics has told it (it may hold
  /// layers no longer there). A move of the object counts as a move on each of them.
  unsigned colliderLayers() const { return colliderLayers_; }
  /// Adds `layers` to this object's colliderLayers and its ancestors'.
  void AddColliderLayers(unsigned layers);
  /// Counts the moves (transform changes) of objects with colliders on the layers of the mask;
  /// it stays the same while none of them moves.
  static std::uint64_t MovesOn(unsigned layerMask);
  static void NoteMoved(unsigned layers);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  /// Shows or hides the object; OnEnable/OnDisable run for the components whose effective
  /// state changes, and deactivation stops the routines they host.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  Scene* scene() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int index) const;
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  /// Re-parent (nullptr: to the top level of this object's scene). With worldPositionStays the
  /// world position, rotation and scale are kept; otherwise the local values are.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const GameObject* ancestor) const;

  /// The first active descendant (this object included) named `name`, depth-first in hierarchy
  /// order; inactive objects and their subtrees are skipped.
  GameObject* FindChild(std::string_view name);
  /// A descendant by path "A/B/C" from this object (inactive objects included), or nullptr.
  GameObject* FindPath(std::string_view path);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  /// Attaches an already made component (used by the template loader).
  Component* Attach(std::unique_ptr<Component> c);

  /// The first component that is a T (a component class or an interface), skipping those
  /// queued for destruction. A table look-up per component (see ComponentCast).
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyQueued_)
        if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyQueued_)
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() {
    for (GameObject* g = this; g; g = g->parent_)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* GetOrAddComponent() {
    if (auto* t = GetComponent<T>()) return t;
    return AddComponent<T>();
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Changes whenever this object or one below it is added, removed, re-ordered, shown or
  /// hidden, gains, loses, enables or disables a component, or reports a change of its layout
  /// (MarkHierarchyChanged). The UI lays a canvas out again only when its version moved.
  std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  /// Moves the version of this object and of every ancestor.
  void MarkHierarchyChanged() {
    for (GameObject* g = this; g; g = g->parent_) ++g->hierarchyVersion_;
  }

  /// True once Destroy was asked for (the object still exists until the frame ends).
  bool destroyQueued() const { return destroyQueued_; }

 private:
  friend class Engine;
  friend class Scene;
  friend GameObject* BuildNode(const Json& node, GameObject* parent, Scene* scene,
                               FieldContext& ctx);
  friend void ActivateBuiltTree(GameObject* root);
  friend class Transform;
  friend class Component;
  GameObject(std::string name);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }
  void PropagateActivation(bool nowActive);
  /// The list that owns this object: its parent's children or its scene's roots.
  std::vector<std::unique_ptr<GameObject>>& Siblings();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  static std::uint64_t layerChanges_;
  unsigned colliderLayers_ = 0;
  static std::uint64_t movesByLayer_[32];
  bool activeSelf_ = true;
  // activeInHierarchy as last worked out, good while activations_ has not moved since: any
  // SetActive or SetParent anywhere moves it, so a frame's many reads of an unchanged tree
  // walk each chain of parents once.
  mutable bool activeCache_ = false;
  mutable std::uint64_t activeCacheAt_ = 0;
  static std::uint64_t activations_;
  bool destroyQueued_ = false;
  std::uint64_t hierarchyVersion_ = 0;
  Transform transform_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // the owning scene, for top-level objects
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

/// Deferred destruction: the object (with its children) or component goes at the end of the
/// frame, or `delaySeconds` of scaled time later.
void Destroy(GameObject* object, float delaySeconds = 0);
void Destroy(Component* component);
/// Marks a top-level object to survive scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
