// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

/// Development overlay: frames per second and the number of roles the hero sees, shown in the
/// Text on its object (when it has one).
class test : public engine::Component {
 public:
  float updateInterval = 0.5f;
  int cnt = 0;
  float accum = 0;
  std::string stringFps;
  /// How many roles the hero sees; set by the level once it exists.
  static std::function<int()> SeenRoles;

  void Update() override;
};

/// The frame-rate overlay of a run: a small strip at the bottom centre of the screen, over every
/// panel and kept across scene loads, that F3 shows and hides (hidden at first). It takes no
/// touches.
class DebugOverlay : public engine::Component {
 public:
  /// The overlay's object "DebugOverlay" with its own canvas, the strip "DebugOverlay/Fps" and
  /// on it the counter's text "DebugOverlay/Fps/Text".
  static DebugOverlay* Create();

  bool Shown() const;
  void Toggle();
  void Update() override;

 private:
  engine::Ref<engine::GameObject> fps_;
};

}  // namespace game
