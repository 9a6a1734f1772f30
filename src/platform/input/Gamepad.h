// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

/// Buttons of a game controller in SDL's game-controller layout (A at the bottom of the four face
/// buttons, B right, X left, Y top), whatever the make of the pad.
enum class GamepadButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  Count,
};

/// Axes of a game controller: sticks from -1 to 1 (x to the right, y upwards), triggers 0 to 1.
enum class GamepadAxis {
  LeftX,
  LeftY,
  RightX,
  RightY,
  LeftTrigger,
  RightTrigger,
  Count,
};

}  // namespace engine
