// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

namespace engine {

/// Work handed in from other threads (SDK callbacks) runs on the main thread at the start of the
/// next frame, in the order posted. Thread-safe.
class MainThread {
 public:
  static void Post(std::function<void()> fn);
};

}  // namespace engine
