// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>

#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

namespace engine {

class Object;
namespace detail {
class TweenCore;
}

/// How a tween with several loops plays them: from the start each time, or back and forth.
enum class LoopType { Restart, Yoyo };

/// A handle to a tween (or a sequence, see Sequence.h). Handles are shared: copies control the
/// same tween, and an empty handle ignores every call. The TweenSystem subsystem runs the tweens
/// after the frame's routines; a tween keeps running when every handle is gone.
///
/// Making one: `Tween::To(getter, setter, endValue, durationSeconds)`, or the shorthands of
/// TransformTweens.h (DOMove, DOScale, DOPunchPosition...). A new tween plays at once (its first
/// step is the frame it was made in) with the ease OutQuad; every setter returns the handle so
/// calls chain:
///
///   engine::Tween::To([img] { return img->alpha(); }, [img](float a) { img->SetAlpha(a); },
///                     0.f, 0.7f)
///       .SetTarget(img).SetEase(engine::Ease::Linear).OnComplete([] { ... });
///
/// Bind the tween to the object it changes with SetTarget: once that object (or component) is
/// destroyed, the tween is killed before it next runs and none of its callbacks ever runs again.
/// The shorthands bind their transform's GameObject themselves.
///
/// Start values are read when the tween starts (after its delay), end values are absolute unless
/// SetRelative. A completed tween stays restartable through its handles (Restart); a killed one
/// is gone for good. A tween placed in a Sequence is driven by the sequence: its own play
/// controls (Play, Pause, Restart, Kill...) and SetUpdate are then ignored.
class Tween {
 public:
  Tween() = default;

  /// Generic tweens over a getter and a setter. `duration` in seconds of scaled time (unless
  /// SetUpdate(true)); a duration of 0 sets the end value at the first step.
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                  float duration);
  static Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue,
                  float duration);
  static Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 endValue,
                  float duration);
  static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                  float duration);
  /// A tween that changes nothing: a timer for OnComplete (or a gap in a sequence).
  static Tween Wait(float duration);

  // Settings (before the tween starts; the ease and loops may also change later).
  /// Kills the tween with `target` (a GameObject or a component); nullptr unbinds.
  Tween& SetTarget(const Object* target);
  Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
  /// Seconds before the first loop starts (also waited again by Restart()).
  Tween& SetDelay(float seconds);
  /// Number of loops (1 by default; -1 loops for ever, and then OnComplete never runs).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// True: runs in unscaled time, so it plays while the time scale is 0.
  Tween& SetUpdate(bool unscaled);
  /// The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  /// Rounds every value set to whole numbers.
  Tween& SetSnapping(bool snapping = true);
  /// Plays from the end value to the current one: sets the end value at once, then goes back.
  Tween& From();

  // Callbacks (each replaces the previous one of its kind).
  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  /// At the end of every loop.
  Tween& OnStepComplete(std::function<void()> fn);
  /// Once, when the last loop ends (and again after each Restart that plays it to the end).
  Tween& OnComplete(std::function<void()> fn);
  /// When killed by Kill() or KillTweensOf(); not when its target was destroyed.
  Tween& OnKill(std::function<void()> fn);

  // Play controls.
  void Play();
  void Pause();
  /// Back to the start values and playing again (a completed tween too).
  void Restart(bool includeDelay = true);
  /// Back to the start values, paused.
  void Rewind();
  /// Jumps to the end values and runs OnComplete.
  void Complete();
  /// Stops the tween for good; with `complete` it first jumps to the end (OnComplete runs).
  void Kill(bool complete = false);
  /// Jumps to `seconds` after the start (the delay not counted), playing or paused.
  void Goto(float seconds, bool andPlay = false);

  // State.
  bool valid() const { return core_ != nullptr; }
  explicit operator bool() const { return valid(); }
  /// Started or waiting to start, playing or paused: neither complete nor killed.
  bool IsActive() const;
  /// Active and not paused.
  bool IsPlaying() const;
  bool IsComplete() const;
  bool IsKilled() const;
  /// One loop's length in seconds, or all loops' (infinite loops: -1); the delay not counted.
  float Duration(bool includeLoops = true) const;
  /// Seconds played since the start (the delay not counted), all loops or in this loop.
  float Elapsed(bool includeLoops = true) const;
  int CompletedLoops() const;
  /// The bound object, or nullptr (also once it is destroyed).
  Object* target() const;

  bool operator==(const Tween& o) const { return core_ == o.core_; }

  /// The shared state (for modules that build their own tween kinds).
  const std::shared_ptr<detail::TweenCore>& core() const { return core_; }
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

 protected:
  std::shared_ptr<detail::TweenCore> core_;
};

/// A tween of one property of `owner` through its getter and setter (member functions), bound to
/// `owner`; an empty tween when `owner` is null.
template <class Owner, class Get, class Set, class T>
Tween TweenMember(Owner* owner, Get get, Set set, T to, float duration) {
  if (!owner) return {};
  return Tween::To([owner, get]() -> T { return (owner->*get)(); },
                   [owner, set](T v) { (owner->*set)(v); }, to, duration)
      .SetTarget(owner);
}

}  // namespace engine
