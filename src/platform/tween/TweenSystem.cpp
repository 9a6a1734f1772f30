// SPDX-License-Identifier: MIT
#include "platform/tween/TweenSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/tween/TweenCore.h"

namespace engine {

// Holds the tweens in play and steps them once per AfterUpdate through Goto. Killed, complete or
// nested tweens stay in active_ until the end of that pass, so the other methods skip them by
// state. Each enlisted tween keeps a weak reference to alive_, which tells it whether its pointer
// back to the system may still be used.
TweenSystem::TweenSystem(Engine&) : alive_(std::make_shared<char>(0)) {}

TweenSystem::~TweenSystem() {
  // The token goes first, so a tween restarted during the teardown finds it expired and does not
  // enlist.
  alive_.reset();
  // Break the cycles of callbacks that hold handles to their own tween.
  for (auto& t : active_) {
    t->inList = false;
    t->KillSilently();
  }
}

void TweenSystem::Add(const std::shared_ptr<detail::TweenCore>& core) {
  // The inList test prevents a second entry, which would step the tween twice a frame.
  if (!core || core->inList || core->nested || core->killed) return;
  core->inList = true;
  core->system = this;
  core->systemAlive = alive_;
  active_.push_back(core);
}

void TweenSystem::AfterUpdate(float dt, float unscaledDt) {
  // Tweens made while this runs (in callbacks) are appended and start in the next frame.
  const std::size_t n = active_.size();
  for (std::size_t i = 0; i < n; ++i) {
    detail::TweenCore* t = active_[i].get();
    if (t->killed || t->complete || t->nested) continue;
    if (!t->TargetsAlive()) {
      t->KillSilently();
      continue;
    }
    if (!t->playing) continue;
    const float step = t->unscaled ? unscaledDt : dt;
    if (step <= 0) continue;
    if (t->Unseen()) {
      t->GotoUnseen(t->position + step);  // shown, from here, once the object is on again
      continue;
    }
    // Held while it plays: its callbacks may let go of every other handle to it.
    const std::shared_ptr<detail::TweenCore> playing = active_[i];
    playing->Goto(t->position + step, true);
  }
  std::erase_if(active_, [](const std::shared_ptr<detail::TweenCore>& t) {
    const bool drop = t->killed || t->complete || t->nested;
    if (drop) t->inList = false;
    return drop;
  });
}

int TweenSystem::KillTweensOf(const Object* target, bool complete) {
  if (!target) return 0;
  int count = 0;
  // Callbacks run by Kill may change active_, so the loop walks a copy; tweens they create are not
  // in it and survive.
  const auto snapshot = active_;
  for (const auto& t : snapshot) {
    if (t->killed || t->complete || t->nested || !t->hasTarget || t->targetKey != target) continue;
    if (!t->TargetsAlive()) {
      t->KillSilently();  // a dead target whose address was reused
      continue;
    }
    t->Kill(complete);
    ++count;
  }
  return count;
}

int TweenSystem::KillAll(bool complete) {
  int count = 0;
  const auto snapshot = active_;
  for (const auto& t : snapshot) {
    if (t->killed || t->complete || t->nested) continue;
    if (!t->TargetsAlive()) {
      t->KillSilently();
      continue;
    }
    t->Kill(complete);
    ++count;
  }
  return count;
}

std::vector<Tween> TweenSystem::TweensOf(const Object* target) const {
  std::vector<Tween> out;
  for (const auto& t : active_)
    if (!t->killed && !t->complete && !t->nested && t->hasTarget && t->targetKey == target &&
        t->TargetsAlive())
      out.emplace_back(t);
  return out;
}

int TweenSystem::ActiveCount() const {
  return static_cast<int>(std::count_if(active_.begin(), active_.end(), [](const auto& t) {
    return !t->killed && !t->complete && !t->nested;
  }));
}

int KillTweensOf(const Object* target, bool complete) {
  if (!Engine::Exists()) return 0;
  auto* sys = Engine::Instance().FindService<TweenSystem>();
  return sys ? sys->KillTweensOf(target, complete) : 0;
}

}  // namespace engine
