// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

/// The drawing surface's logical size in pixels (1280 x 720 until a backend says otherwise).
/// Screen points have their origin at the bottom left, y upwards.
class Screen {
 public:
  static int width();
  static int height();
};

}  // namespace engine
