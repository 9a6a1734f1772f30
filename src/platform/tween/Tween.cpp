// SPDX-License-Identifier: MIT
#include "platform/tween/Tween.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/ValueTween.h"

namespace engine {
namespace {

// Builds tweens and steers them through shared handles. The factories fill a core, register it
// with the TweenSystem when an engine exists, and return a handle to it; setters then write into
// that core, and the play controls change its state or forward to it. An empty handle does nothing
// and reports zero, false or null. The core's position counts the delay as well as the loops, so
// code that deals in seconds since the start has to add or subtract the delay.
template <class T>
Tween MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue,
                     float duration) {
  auto core = std::make_shared<detail::ValueTween<T>>();
  core->getter = std::move(getter);
  core->setter = std::move(setter);
  core->endArg = endValue;
  core->duration = duration > 0 ? duration : 0;
  // Without an engine the caller still gets a valid handle, so chained setters keep working on a
  // core that nothing steps.
  if (Engine::Exists())
    Engine::Instance().Service<TweenSystem>().Add(core);
  else
    Log::Error("Tween: made without an engine; it will never run");
  return Tween(core);
}

}  // namespace

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                float duration) {
  return MakeValueTween<float>(std::move(getter), std::move(setter), endValue, duration);
}
Tween Tween::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue,
                float duration) {
  return MakeValueTween<Vec2>(std::move(getter), std::move(setter), endValue, duration);
}
Tween Tween::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 endValue,
                float duration) {
  return MakeValueTween<Vec3>(std::move(getter), std::move(setter), endValue, duration);
}
Tween Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                float duration) {
  return MakeValueTween<Color>(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tween::Wait(float duration) {
  auto core = std::make_shared<detail::WaitTween>();
  core->duration = duration > 0 ? duration : 0;
  core->ease = Ease::Linear;
  if (Engine::Exists()) Engine::Instance().Service<TweenSystem>().Add(core);
  return Tween(core);
}

// hasTarget is kept apart from target because target reads null once the object is destroyed: the
// flag tells a lost target from a tween that was never bound. Passing null clears both.
Tween& Tween::SetTarget(const Object* target) {
  if (!core_) return *this;
  core_->hasTarget = target != nullptr;
  core_->target = const_cast<Object*>(target);
  core_->targetKey = target;
  return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
  if (core_) {
    core_->ease = ease;
    core_->overshoot = overshoot;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Fixed once the tween has started, because position, Goto and Elapsed all measure from the end
  // of the delay.
  if (core_ && !core_->started) core_->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (core_) {
    // Any negative count means endless and is stored as -1, and 0 becomes one loop: -3 gives -1, 0
    // gives 1, 4 gives 4.
    core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    core_->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  if (core_) core_->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (core_ && !core_->started) core_->relative = relative;
  return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
  if (core_) core_->snapping = snapping;
  return *this;
}

Tween& Tween::From() {
  if (core_) core_->MakeFrom();
  return *this;
}

// Like the other callback setters, this ignores a killed tween, so the function and whatever it
// captures are not stored there. An empty function removes the callback.
Tween& Tween::OnStart(std::function<void()> fn) {
  if (core_ && !core_->killed) core_->onStart = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (core_ && !core_->killed) core_->onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
  if (core_ && !core_->killed) core_->onStepComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (core_ && !core_->killed) core_->onComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
  if (core_ && !core_->killed) core_->onKill = std::move(fn);
  return *this;
}

void Tween::Play() {
  if (!core_ || core_->killed || core_->nested) return;
  core_->playing = true;
  core_->Enlist();
}

// Clears the flag and leaves the position alone, so Play carries on from the same point. A nested
// tween is left to its sequence.
void Tween::Pause() {
  if (core_ && !core_->nested) core_->playing = false;
}

void Tween::Restart(bool includeDelay) {
  if (core_) core_->Restart(includeDelay, true);
}

// Shares the core's Restart with the method above but leaves the tween paused, with the delay
// included again.
void Tween::Rewind() {
  if (core_) core_->Restart(true, false);
}

void Tween::Complete() {
  if (core_) core_->CompleteNow();
}

void Tween::Kill(bool complete) {
  if (core_) core_->Kill(complete);
}

void Tween::Goto(float seconds, bool andPlay) {
  if (!core_ || core_->killed || core_->nested) return;
  // Checked before the jump, which would otherwise call a getter or setter on a destroyed object.
  if (!core_->TargetsAlive()) {
    core_->KillSilently();
    return;
  }
  // With a delay of 0.5, Goto(2) aims at position 2.5. Negative seconds land on the start of the
  // first loop, not inside the delay.
  const double to = core_->delay + (seconds > 0 ? seconds : 0);
  // Only a jump backwards, or out of a completed tween, rewinds the nested tweens first. At
  // position 2.5 with a delay of 0.5, Goto(1) aims at 1.5 and rewinds, while Goto(3) aims at 3.5
  // and does not.
  if (to < core_->position || core_->complete) {
    ++core_->epoch;
    core_->RewindNested();
  }
  core_->Goto(to, true);
  // Set after the jump, so andPlay decides the final state whatever the core left in the flag.
  core_->playing = andPlay;
  core_->Enlist();
}

bool Tween::IsActive() const { return core_ && !core_->killed && !core_->complete; }
bool Tween::IsPlaying() const { return IsActive() && core_->playing; }
bool Tween::IsComplete() const { return core_ && !core_->killed && core_->complete; }
bool Tween::IsKilled() const { return core_ && core_->killed; }

float Tween::Duration(bool includeLoops) const {
  if (!core_) return 0;
  // Tested before the endless case, so an endless tween still reports the length of one loop here
  // and -1 for the total.
  if (!includeLoops) return core_->duration;
  if (core_->Endless()) return -1;
  return core_->duration * core_->EffectiveLoops();
}

float Tween::Elapsed(bool includeLoops) const {
  if (!core_) return 0;
  double e = core_->position - core_->delay;
  if (e < 0) e = 0;
  if (includeLoops) return static_cast<float>(e);
  // Subtracting the finished loops would give 0 at the very end, so a completed tween reports a
  // full loop. While running, delay 1, duration 2, position 6 and two finished loops give 5 - 4 =
  // 1 second.
  if (core_->complete) return core_->duration;
  return static_cast<float>(e - core_->completedLoops * static_cast<double>(core_->duration));
}

int Tween::CompletedLoops() const { return core_ ? core_->completedLoops : 0; }

Object* Tween::target() const { return core_ ? core_->target.get() : nullptr; }

}  // namespace engine
