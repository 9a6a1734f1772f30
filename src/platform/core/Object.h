// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

namespace engine {

/// Base of everything that lives in the scene graph (objects and components). Each carries an
/// alive token; `Ref<T>` watches it, so a handle reads empty once its target is destroyed.
class Object {
 public:
  Object() : alive_(std::make_shared<char>(0)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  /// The token a Ref watches; reset when the object is destroyed.
  std::weak_ptr<void> AliveToken() const { return alive_; }
  bool IsAlive() const { return alive_ != nullptr; }

 protected:
  /// Called by the engine when the object is destroyed (before its memory goes).
  void MarkDead() { alive_.reset(); }

 private:
  std::shared_ptr<char> alive_;
  friend class GameObject;
  friend class Engine;
};

/// A handle to an Object that never dangles: it reads empty (nullptr) once the target is
/// destroyed. Copyable and cheap.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) : ptr_(p) {   // NOLINT: handles are made from plain pointers all over the game
    if (p) token_ = static_cast<const Object*>(p)->AliveToken();
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o)
      : Ref(static_cast<T*>(o.get())) {}  // NOLINT

  T* get() const { return ptr_ && !token_.expired() ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    ptr_ = nullptr;
    token_.reset();
  }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  /// A Ref to a derived type, empty when the target is not a U.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<void> token_;
};

}  // namespace engine
