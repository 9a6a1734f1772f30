// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace engine {
class GameObject;
class TweenSystem;
}  // namespace engine

namespace engine::detail {

/// The state behind a Tween handle: timing, loops, callbacks and the target binding. Kinds of
/// tween derive and say how to read start values (Startup) and how to show a point of a loop
/// (Apply). Positions are seconds since the start, the delay included.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
 public:
  virtual ~TweenCore() = default;

  // Settings.
  float duration = 0;  ///< one loop, seconds
  float delay = 0;
  Ease ease = Ease::Unset;
  float overshoot = kDefaultOvershoot;
  int loops = 1;  ///< -1: endless
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool relative = false;
  bool snapping = false;

  // Binding.
  bool hasTarget = false;
  Ref<Object> target;
  const Object* targetKey = nullptr;  ///< for look-ups by target (never dereferenced)
  /// Set when the tween writes nothing but a local value (position, rotation, scale) of this
  /// object's own transform.
  Ref<GameObject> localOf;

  // Callbacks.
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // State.
  double position = 0;
  int completedLoops = 0;
  bool started = false;
  bool playing = true;
  bool complete = false;
  bool killed = false;
  bool nested = false;      ///< driven by a sequence
  bool inList = false;      ///< in the TweenSystem's list
  std::uint32_t epoch = 0;  ///< bumped by every outside jump (restart, kill...)
  TweenSystem* system = nullptr;
  std::weak_ptr<char> systemAlive;

  /// Loops as played: inside a sequence an endless tween plays once.
  int EffectiveLoops() const { return nested && loops < 0 ? 1 : loops; }
  bool Endless() const { return EffectiveLoops() < 0; }
  /// An endless tween, past its start, with no callbacks along the way, that only moves an
  /// object switched off: nobody sees its values until the object is on again, and whatever
  /// it shows then depends on its position alone, so its playhead may run on without showing.
  bool Unseen() const;
  /// Moves an unseen tween's playhead, counting the loops it passes as Goto would.
  void GotoUnseen(double newPosition);
  /// The delay and every loop; a large number for endless tweens.
  double FullLength() const;
  /// Length inside a sequence: the delay and the loops (an endless tween counts once).
  double NestedLength() const;
  /// False once the own target (or, for a sequence, any nested target) is destroyed.
  virtual bool TargetsAlive() const;

  /// Moves the playhead to `newPosition`, applying values and (with `fire`) running callbacks.
  void Goto(double newPosition, bool fire);
  /// Kill without callbacks (the target is gone).
  void KillSilently();
  /// Kill from a handle: optional jump to the end, then OnKill.
  void Kill(bool complete);
  void Restart(bool includeDelay, bool play);
  void CompleteNow();
  /// Back to the very start without callbacks (a sequence rewinding this child).
  void RewindNested();
  /// Tween::From(): implemented by the value tweens.
  virtual void MakeFrom() {}
  /// Runs a callback unless the tween or its target died; false when the caller must stop.
  bool Fire(const std::function<void()>& fn, std::uint32_t atEpoch);
  /// Enters the TweenSystem's list (not for nested or killed tweens).
  void Enlist();

  Ease EffectiveEase() const { return ease == Ease::Unset ? DefaultEase() : ease; }
  virtual Ease DefaultEase() const { return Ease::OutQuad; }
  /// Eased fraction of a loop, reversed for the backward loops of a Yoyo.
  float Shape(int loop, double fraction) const;

 protected:
  /// Reads start values; runs once, when the playhead first passes the delay.
  virtual void Startup() {}
  /// Shows `fraction` (0..1) of loop `loop`. Sequences also run their callbacks when `fire`.
  virtual void Apply(int loop, double fraction, bool fire) = 0;
  /// A new loop begins (after `completedLoops` loops); sequences rewind their children.
  virtual void BeginLoop(int /*loop*/) {}
  /// Back before the first loop (Restart, Rewind, a sequence rewinding this one).
  virtual void ResetToStart() { Apply(0, 0, false); }
  /// Releases callbacks and captured state once killed.
  virtual void Release();

  friend class engine::TweenSystem;
};

/// A tween that only takes time.
class WaitTween : public TweenCore {
 protected:
  void Apply(int, double, bool) override {}
};

}  // namespace engine::detail
