// SPDX-License-Identifier: MIT
#include "app/AppDisplay.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace dusk {
namespace {

constexpr const char* kDisplayVariables[] = {"DISPLAY", "WAYLAND_DISPLAY"};

}  // namespace

bool HasDisplay() {
  for (const char* var : kDisplayVariables)
    if (const char* v = std::getenv(var); v && *v) return true;
  return false;
}

std::string DisplayName() {
  std::string named;
  for (const char* var : kDisplayVariables) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    if (!named.empty()) named += " or ";
    named += std::string(var) + "=\"" + v + "\"";
  }
  return named.empty() ? "no display (DISPLAY is not set)" : "the display " + named;
}

std::string DriverWithoutWindows() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return {};
  const std::string_view d = driver;
  return d == "offscreen" || d == "dummy" ? std::string(d) : std::string();
}

}  // namespace dusk
