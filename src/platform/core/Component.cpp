// SPDX-License-Identifier: MIT
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

namespace detail {

// Passes a component's lifetime, switch, routines and delayed calls on to the engine, and keeps
// the answers ComponentCast reuses. For a cast, KnownCast finds the row of the component's dynamic
// type; on -1 the caller runs dynamic_cast and stores the result with RememberCast. That order
// matters, because RememberCast relies on the typeSlot_ that KnownCast fills in.
int NextComponentQuery() {
  static int next = 0;  // numbers for type pairs only: the same in every engine, never reset
  return next++;
}

int KnownCast(const Component& c, int query) {
  ComponentCastCache& cache = Engine::Instance().componentCasts();
  if (c.typeSlot_ < 0) {
    // The new slot number is the current row count, so slots and known must grow together: the
    // first type gets 0, the next 1.
    auto [it, fresh] =
        cache.slots.emplace(std::type_index(typeid(c)), static_cast<int>(cache.known.size()));
    if (fresh) cache.known.emplace_back();
    c.typeSlot_ = it->second;
  }
  const auto& row = cache.known[static_cast<std::size_t>(c.typeSlot_)];
  return query < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(query)] : -1;
}

void RememberCast(const Component& c, int query, bool isA) {
  auto& row = Engine::Instance().componentCasts().known[static_cast<std::size_t>(c.typeSlot_)];
  // Queries skipped over stay unknown: a row of 2 asked to store query 5 grows to 6, with 2 to 4
  // at -1.
  if (query >= static_cast<int>(row.size())) row.resize(static_cast<std::size_t>(query) + 1, -1);
  row[static_cast<std::size_t>(query)] = isA ? 1 : 0;
}

}  // namespace detail

Component::~Component() {
  // A component may be freed when no engine is left, and Instance() would abort then.
  if (Engine::Exists()) Engine::Instance().UnregisterComponent(this);
}

void Component::OnDestroyFromEngine() {
  if (!IsAlive()) return;
  // The hook runs before MarkDead, so Refs to this component still work inside it.
  if (awoken_) OnDestroy();
  Engine::Instance().UnregisterComponent(this);
  MarkDead();
}

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (owner_) owner_->MarkHierarchyChanged();
  if (!owner_ || !awoken_ || !owner_->activeInHierarchy()) return;
  // The flag changes before the hook runs, so a SetEnabled call made inside the hook sees the new
  // state and the two hooks stay paired.
  if (on && !enabledCalled_) {
    enabledCalled_ = true;
    OnEnable();
  } else if (!on && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  return Engine::Instance().StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
  if (handle) Engine::Instance().StopRoutine(handle.id());
}

void Component::StopAllCoroutines() { Engine::Instance().StopRoutinesOf(this); }

void Component::Invoke(const std::string& name, float delaySeconds, std::function<void()> fn) {
  // A repeat of -1 makes it a single call, since RunInvokes repeats only above 0.
  Engine::Instance().AddInvoke(this, name, delaySeconds, -1, std::move(fn));
}

void Component::InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds,
                                std::function<void()> fn) {
  Engine::Instance().AddInvoke(this, name, delaySeconds, repeatSeconds, std::move(fn));
}

void Component::CancelInvoke(const std::string& name) {
  Engine::Instance().CancelInvokes(this, &name);
}

void Component::CancelInvoke() { Engine::Instance().CancelInvokes(this, nullptr); }

bool Component::IsInvoking(const std::string& name) const {
  return Engine::Instance().IsInvoking(this, name);
}

}  // namespace engine
