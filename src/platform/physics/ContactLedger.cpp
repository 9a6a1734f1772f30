// SPDX-License-Identifier: MIT
#include "platform/physics/ContactLedger.h"

#include <algorithm>

namespace engine {

// Counts the fixture contacts of each collider pair and queues the pairs whose count moved. Begin
// and End adjust the count and pass the key to Touch; TakeChanged hands the queue over. A pair
// whose count falls to zero stays stored until Erase, which also releases its links from both
// colliders.
void ContactLedger::Begin(std::uint32_t a, std::uint32_t b, bool trigger) {
  std::uint64_t key = Key(a, b);
  auto [it, added] = pairs_.try_emplace(key);
  Pair& p = it->second;
  if (added) {
    p.a = std::min(a, b);
    p.b = std::max(a, b);
    p.trigger = trigger;
    p.generation = nextGeneration_++;
    for (std::uint32_t id : {p.a, p.b}) {
      Links& links = byCollider_[id];
      links.entries.emplace_back(key, p.generation);
      ++links.live;
    }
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
  // Begin, Begin, End on one pair between two calls of TakeChanged queue its key once.
  if (p.queued) return;
  p.queued = true;
  changed_.push_back(key);
}

std::vector<std::uint64_t> ContactLedger::TakeChanged() {
  std::vector<std::uint64_t> out;
  out.swap(changed_);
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
  const std::uint32_t a = it->second.a, b = it->second.b;
  pairs_.erase(it);
  Unlink(a);
  Unlink(b);
}

bool ContactLedger::Current(const std::pair<std::uint64_t, std::uint64_t>& entry) const {
  auto it = pairs_.find(entry.first);
  // A key returns when the same colliders touch again: an entry of generation 5 is stale once the
  // pair has generation 9.
  return it != pairs_.end() && it->second.generation == entry.second;
}

// Called once the pair is out of pairs_, so its entry no longer counts.
void ContactLedger::Unlink(std::uint32_t id) {
  auto it = byCollider_.find(id);
  if (it == byCollider_.end()) return;
  Links& links = it->second;
  if (links.live > 0) --links.live;
  if (links.live == 0) {
    byCollider_.erase(it);
  } else if (links.entries.size() > 2 * links.live + 16) {
    // Sweeping waits until stale entries outweigh live ones: with 4 live, it runs from 25 entries
    // on, which spreads its cost over many endings.
    std::erase_if(links.entries, [this](const auto& e) { return !Current(e); });
  }
}

std::vector<std::uint64_t> ContactLedger::PairsOf(std::uint32_t id) const {
  std::vector<std::uint64_t> out;
  auto it = byCollider_.find(id);
  if (it == byCollider_.end()) return out;
  out.reserve(it->second.live);
  for (const auto& e : it->second.entries)
    if (Current(e)) out.push_back(e.first);
  return out;
}

}  // namespace engine
