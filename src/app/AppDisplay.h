// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace dusk {

/// Whether the environment names a display a window could open on (DISPLAY or WAYLAND_DISPLAY).
bool HasDisplay();
/// That display as the environment names it, for messages: `the display DISPLAY=":1"`, or
/// `no display (DISPLAY is not set)`.
std::string DisplayName();
/// The video driver SDL started when it shows nothing: its "offscreen" or "dummy" driver, which
/// SDL falls back to when the display does not answer. Empty for a driver that shows windows
/// (and before SDL's video has started).
std::string DriverWithoutWindows();

}  // namespace dusk
