// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/tween/Tween.h"

namespace engine {

class Engine;
class Object;

/// Runs the tweens of the engine, after the frame's routines (frame step 4): scaled tweens
/// with the frame's scaled time (so they stand still at time scale 0), unscaled ones with the
/// real frame time. Owns every playing tween; a tween whose target is gone is killed here
/// before it runs, without callbacks. Reached with Engine::Service<TweenSystem>().
class TweenSystem : public Subsystem {
 public:
  explicit TweenSystem(Engine& engine);
  ~TweenSystem() override;

  void AfterUpdate(float dt, float unscaledDt) override;

  /// Kills the playing tweens and sequences bound to `target`; returns how many.
  int KillTweensOf(const Object* target, bool complete = false);
  /// Kills every playing tween.
  int KillAll(bool complete = false);
  /// The playing (or paused, or waiting) tweens bound to `target`.
  std::vector<Tween> TweensOf(const Object* target) const;
  /// Number of tweens in play (not counting those inside sequences).
  int ActiveCount() const;

  /// Puts a tween in play (Tween::To and the shorthands do this; so does Restart).
  void Add(const std::shared_ptr<detail::TweenCore>& core);

 private:
  std::vector<std::shared_ptr<detail::TweenCore>> active_;
  std::shared_ptr<char> alive_;
};

/// KillTweensOf on the current engine's TweenSystem (0 when there is no engine).
int KillTweensOf(const Object* target, bool complete = false);

}  // namespace engine
