// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace engine {

/// A multicast callback. Listeners run in the order they were added; each is added under an
/// owner (any pointer) so it can be removed again. Adding or removing during a call is safe:
/// a listener removed mid-call is not called afterwards; one added mid-call runs from the next
/// call.
template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  void Add(const void* owner, Fn fn) { listeners_.push_back({owner, std::move(fn), true}); }
  /// Removes every listener of `owner`.
  void Remove(const void* owner) {
    for (auto& l : listeners_)
      if (l.owner == owner) l.live = false;
    if (depth_ == 0) Compact();
  }
  /// Removes only the first listener of `owner` (like removing one delegate).
  void RemoveOne(const void* owner) {
    for (auto& l : listeners_)
      if (l.owner == owner && l.live) {
        l.live = false;
        break;
      }
    if (depth_ == 0) Compact();
  }
  bool HasListeners() const {
    return std::any_of(listeners_.begin(), listeners_.end(), [](const auto& l) { return l.live; });
  }
  bool Has(const void* owner) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [owner](const auto& l) { return l.live && l.owner == owner; });
  }
  void Clear() {
    for (auto& l : listeners_) l.live = false;
    if (depth_ == 0) Compact();
  }
  std::size_t Count() const {
    return std::count_if(listeners_.begin(), listeners_.end(),
                         [](const auto& l) { return l.live; });
  }

  void Invoke(Args... args) {
    ++depth_;
    const std::size_t n = listeners_.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (!listeners_[i].live) continue;
      Fn fn = listeners_[i].fn;  // the listener may remove itself while running
      fn(args...);
    }
    if (--depth_ == 0) Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Listener {
    const void* owner;
    Fn fn;
    bool live;
  };
  void Compact() {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [](const auto& l) { return !l.live; }),
        listeners_.end());
  }
  std::vector<Listener> listeners_;
  int depth_ = 0;
};

}  // namespace engine
