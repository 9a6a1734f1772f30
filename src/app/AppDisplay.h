// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace dusk {

/// Whether the environment names a display a window could open on (DISPLAY or WAYLAND_DISPLAY).
bool HasDisplay();
/// That display as the environment names it, for messages: `the display DISPLAY=":1"`, or
/// `no display (DISPLAY is not set)`.
std::string DisplayName();
/// Starts SDL's video for a look at the driver it picks, and stops it again: the driver's name
/// when it shows nothing (SDL falls back to its "offscreen" or "dummy" driver when the display
/// does not answer), else empty (also when the video cannot start: opening the window says why).
std::string DriverWithoutWindows();

}  // namespace dusk
