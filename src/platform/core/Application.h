// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

class Application {
 public:
  /// Asks the main loop to stop after this frame.
  static void Quit();
  static bool quitRequested();
  static void SetKeepScreenAwake(bool awake);
  static bool keepScreenAwake();
  /// Focus changes arrive through this flag (set by the window backend).
  static bool isFocused();
};

}  // namespace engine
