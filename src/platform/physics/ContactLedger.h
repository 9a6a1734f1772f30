// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

/// Touching pairs of colliders, counted from Box2D's begin/end calls (a capsule is three
/// fixtures, so one pair may have several contacts). A pair is "reported" once its enter has been
/// delivered; its exit is due when the count is back at zero. Changes are only recorded here;
/// the PhysicsWorld decides and delivers after the step. Colliders are named by their ids.
class ContactLedger {
 public:
  struct Pair {
    std::uint32_t a = 0, b = 0;
    int count = 0;
    bool reported = false;
    bool trigger = false;
    bool queued = false;
    std::uint64_t generation = 0;  // tells this pair from an earlier one of the same colliders
  };

  static std::uint64_t Key(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | b;
  }

  void Begin(std::uint32_t a, std::uint32_t b, bool trigger);
  void End(std::uint32_t a, std::uint32_t b);
  /// The pairs whose count changed since the last call, each once.
  std::vector<std::uint64_t> TakeChanged();
  Pair* Find(std::uint64_t key);
  void Erase(std::uint64_t key);
  /// Keys of every pair that involves collider `id`.
  std::vector<std::uint64_t> PairsOf(std::uint32_t id) const;
  std::size_t size() const { return pairs_.size(); }

 private:
  void Touch(std::uint64_t key, Pair& p);
  void Unlink(std::uint32_t id);

  // A collider's pairs in the order they began; entries of pairs that went are dropped lazily
  // (a pair's entry counts while its generation is the pair's), so ending a pair costs nothing
  // however many the collider has.
  struct Links {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> entries;  // key, generation
    std::size_t live = 0;
  };
  bool Current(const std::pair<std::uint64_t, std::uint64_t>& entry) const;

  std::unordered_map<std::uint64_t, Pair> pairs_;
  std::unordered_map<std::uint32_t, Links> byCollider_;
  std::uint64_t nextGeneration_ = 1;
  std::vector<std::uint64_t> changed_;
};

}  // namespace engine
