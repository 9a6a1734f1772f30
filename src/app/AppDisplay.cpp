// SPDX-License-Identifier: MIT
#include "app/AppDisplay.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace dusk {
namespace {

// Tells from the environment whether a window could open and names the display for messages, with
// a variable set to empty text counting as unset. When both are set, they are joined in this
// order. A separate probe starts SDL to learn which driver it really picks.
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
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {};
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view d = driver ? driver : "";
  // The name is copied before SDL's video stops, as the view points at memory SDL owns.
  std::string out = d == "offscreen" || d == "dummy" ? std::string(d) : std::string();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return out;
}

}  // namespace dusk
