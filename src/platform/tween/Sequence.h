// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "platform/tween/Tween.h"

namespace engine {

/// A timeline of tweens, pauses and callbacks, itself a tween (loops, unscaled time, OnComplete,
/// Kill, Restart). Tweens put into a sequence leave the TweenSystem and play on the sequence's
/// clock; their own delay and (finite) loops count towards their length, an endless loop counts
/// once. Callbacks run when the playhead reaches them going forwards (so in a Yoyo loop only on
/// the way out). A sequence is bound to its own target and to the target of every tween in it:
/// when any of them is destroyed the whole sequence is killed without a callback. Build it
/// before its first step (the frame it was made in); the default ease is Linear.
///
///   auto s = engine::Sequence::Create();
///   s.Append(engine::DOScale(hand, 0.8f, 0.5f))
///       .Append(engine::DOLocalMoveY(hand, 80.f, 1.5f))
///       .SetLoops(-1);
class Sequence : public Tween {
 public:
  Sequence() = default;
  /// An empty sequence, playing.
  static Sequence Create();

  /// At the end of what is there.
  Sequence& Append(const Tween& tween);
  /// At the start of the last tween appended (or inserted), alongside it.
  Sequence& Join(const Tween& tween);
  /// At `atSeconds` from the sequence's start, alongside anything already there.
  Sequence& Insert(float atSeconds, const Tween& tween);
  /// Before everything, pushing the rest later.
  Sequence& Prepend(const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

  // The Tween settings, returning the sequence.
  Sequence& SetTarget(const Object* target);
  Sequence& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
  Sequence& SetDelay(float seconds);
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
  Sequence& SetUpdate(bool unscaled);
  Sequence& OnStart(std::function<void()> fn);
  Sequence& OnUpdate(std::function<void()> fn);
  Sequence& OnStepComplete(std::function<void()> fn);
  Sequence& OnComplete(std::function<void()> fn);
  Sequence& OnKill(std::function<void()> fn);

 private:
  explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
};

}  // namespace engine
