// SPDX-License-Identifier: MIT
#include "platform/physics/ContactLedger.h"

#include <algorithm>

namespace engine {

// Counts fixture contacts per pair of colliders and queues the pairs whose count moved until
// TakeChanged hands their keys over. Each record sits in pairs_ under a key that ignores the order
// of the ids, and byCollider_ lists that key under both ids, so Begin and Erase must change the
// two maps together.
void ContactLedger::Begin(std::uint32_t a, std::uint32_t b, bool trigger) {
  std::uint64_t key = Key(a, b);
  auto [it, added] = pairs_.try_emplace(key);
  Pair& p = it->second;
  if (added) {
    p.a = std::min(a, b);
    p.b = std::max(a, b);
    p.trigger = trigger;
    byCollider_[p.a].push_back(key);
    byCollider_[p.b].push_back(key);
  }
  ++p.count;
  Touch(key, p);
}

void ContactLedger::End(std::uint32_t a, std::uint32_t b) {
  std::uint64_t key = Key(a, b);
  auto it = pairs_.find(key);
  if (it == pairs_.end()) return;  // the pair was already settled by a removal
  Pair& p = it->second;
  if (p.count > 0) --p.count;
  Touch(key, p);
}

void ContactLedger::Touch(std::uint64_t key, Pair& p) {
  // A capsule may change one pair's count several times in a step; the flag queues it once.
  if (p.queued) return;
  p.queued = true;
  changed_.push_back(key);
}

std::vector<std::uint64_t> ContactLedger::TakeChanged() {
  std::vector<std::uint64_t> out;
  out.swap(changed_);
  // Erase leaves changed_ alone, so a key here may have no pair any more.
  for (auto key : out)
    if (auto* p = Find(key)) p->queued = false;
  return out;
}

ContactLedger::Pair* ContactLedger::Find(std::uint64_t key) {
  auto it = pairs_.find(key);
  return it == pairs_.end() ? nullptr : &it->second;
}

void ContactLedger::Erase(std::uint64_t key) {
  auto it = pairs_.find(key);
  if (it == pairs_.end()) return;
  Unlink(it->second.a, key);
  Unlink(it->second.b, key);
  pairs_.erase(it);
}

void ContactLedger::Unlink(std::uint32_t id, std::uint64_t key) {
  auto it = byCollider_.find(id);
  if (it == byCollider_.end()) return;
  std::erase(it->second, key);
  // Without this, ids of colliders long gone would keep empty lists.
  if (it->second.empty()) byCollider_.erase(it);
}

std::vector<std::uint64_t> ContactLedger::PairsOf(std::uint32_t id) const {
  auto it = byCollider_.find(id);
  // Returned as a copy, so the caller may erase pairs while walking it.
  return it == byCollider_.end() ? std::vector<std::uint64_t>{} : it->second;
}

}  // namespace engine
