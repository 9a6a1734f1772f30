// SPDX-License-Identifier: MIT
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/tween/TweenSystem.h"

namespace engine::detail {
namespace {
// Slack in seconds for summed frame steps, so a playhead a hair short of a loop's end counts as
// having reached it.
constexpr double kEps = 1e-6;
}

double TweenCore::FullLength() const {
  if (Endless()) return std::numeric_limits<double>::max();
  return delay + static_cast<double>(duration) * EffectiveLoops();
}

double TweenCore::NestedLength() const {
  return delay + static_cast<double>(duration) * (loops < 0 ? 1 : loops);
}

// An unstarted tween is refused so that Goto still runs Startup and onStart, and a zero duration
// because GotoUnseen's loop would then never end.
bool TweenCore::Unseen() const {
  if (!started || !Endless() || duration <= 0 || onUpdate || onStepComplete) return false;
  const GameObject* go = localOf.get();
  return go && !go->activeInHierarchy();
}

void TweenCore::GotoUnseen(double newPosition) {
  position = newPosition;
  const double e = std::max(0.0, newPosition - delay);
  const double d = duration;
  while (e + kEps >= completedLoops * d + d) ++completedLoops;
}

bool TweenCore::TargetsAlive() const { return !hasTarget || target.get() != nullptr; }

// The fraction is flipped before easing, so a backward loop retraces the same curve: loop 1 at
// 0.25 is eased at 0.75.
float TweenCore::Shape(int loop, double fraction) const {
  double f = fraction;
  if (loopType == LoopType::Yoyo && loop % 2 == 1) f = 1 - f;
  return EaseValue(EffectiveEase(), static_cast<float>(f), overshoot);
}

// Callers pass the epoch they began with; a restart or kill made by the callback changes it, and
// false tells them to leave the new state alone.
bool TweenCore::Fire(const std::function<void()>& fn, std::uint32_t atEpoch) {
  if (killed || epoch != atEpoch) return false;
  if (!fn) return true;
  if (!TargetsAlive()) {
    KillSilently();
    return false;
  }
  auto copy = fn;  // the callback may kill the tween, which releases the original
  copy();
  return !killed && epoch == atEpoch;
}

// Going forward, each loop end passed is shown and reported in turn. With a duration of 1, 3 loops
// and no delay, a step from 0.8 to 2.3 shows the ends of loops 0 and 1, each with onStepComplete,
// then loop 2 at 0.3 with one onUpdate.
void TweenCore::Goto(double newPosition, bool fire) {
  if (killed) return;
  const std::uint32_t ep = epoch;
  const double old = position;
  position = newPosition;

  if (newPosition + kEps < delay) {
    // Inside the delay: a started tween that comes back here shows its start.
    if (started && (completedLoops > 0 || complete || old > newPosition)) {
      completedLoops = 0;
      complete = false;
      ResetToStart();
    }
    return;
  }
  if (!started) {
    started = true;
    Startup();
    if (fire && !Fire(onStart, ep)) return;
  }

  const double e = std::max(0.0, newPosition - delay);
  const int total = EffectiveLoops();
  const double d = duration;

  if (newPosition + kEps >= old) {
    if (complete) return;
    for (;;) {
      const double loopStart = completedLoops * d;
      // Compared with >= because the loop count may be lowered while the tween plays.
      const bool last = total >= 0 && completedLoops >= total - 1;
      if (d <= 0 || e + kEps >= loopStart + d) {
        Apply(completedLoops, 1.0, fire);
        if (killed || epoch != ep) return;
        ++completedLoops;
        if (fire && !Fire(onStepComplete, ep)) return;
        if (last) {
          // Set before onComplete runs, so a Restart made in that callback can clear it and is not
          // undone here.
          complete = true;
          if (fire) Fire(onComplete, ep);
          return;
        }
        BeginLoop(completedLoops);
        if (killed || epoch != ep) return;
        if (d <= 0) return;  // an endless loop of no length: one loop per step
        continue;
      }
      Apply(completedLoops, (e - loopStart) / d, fire);
      if (killed || epoch != ep) return;
      if (fire) Fire(onUpdate, ep);
      return;
    }
  }

  // Backwards (a sequence playing a Yoyo loop back): no callbacks.
  complete = false;
  if (d <= 0) {
    completedLoops = 0;
    ResetToStart();
    return;
  }
  int loop = static_cast<int>(std::floor(e / d));
  double fraction = (e - loop * d) / d;
  // Landing on or past the end shows the last loop's end: 2 loops of 1 s at 2 s give loop 1,
  // fraction 1.
  if (total >= 0 && loop >= total) {
    loop = total - 1;
    fraction = 1;
  }
  completedLoops = loop;
  Apply(loop, fraction, false);
}

void TweenCore::Release() {
  onStart = nullptr;
  onUpdate = nullptr;
  onStepComplete = nullptr;
  onComplete = nullptr;
  onKill = nullptr;
}

void TweenCore::KillSilently() {
  if (killed) return;
  killed = true;
  playing = false;
  ++epoch;
  Release();
}

void TweenCore::Kill(bool completeFirst) {
  if (killed || nested) return;
  if (completeFirst) CompleteNow();
  if (killed) return;
  // Taken out first because KillSilently releases every callback; onKill then runs on a tween
  // already killed.
  auto onKilled = std::move(onKill);
  const bool alive = TargetsAlive();
  KillSilently();
  if (onKilled && alive) onKilled();
}

void TweenCore::RewindNested() {
  position = 0;
  completedLoops = 0;
  complete = false;
  if (started) ResetToStart();
}

// Leaves `started` set, so the first start values are kept and onStart does not run again.
void TweenCore::Restart(bool includeDelay, bool play) {
  if (killed || nested) return;
  if (!TargetsAlive()) {
    KillSilently();
    return;
  }
  ++epoch;
  completedLoops = 0;
  complete = false;
  if (started) ResetToStart();
  position = includeDelay ? 0 : delay;
  playing = play;
  Enlist();
}

void TweenCore::CompleteNow() {
  if (killed || complete || nested) return;
  if (!TargetsAlive()) {
    KillSilently();
    return;
  }
  ++epoch;
  const std::uint32_t ep = epoch;
  // An endless tween has no final position for Goto to reach, so it ends on the current loop's end
  // value instead.
  if (!Endless()) {
    Goto(FullLength(), true);
    return;
  }
  if (!started) {
    started = true;
    Startup();
  }
  Apply(completedLoops, 1.0, true);
  if (killed || epoch != ep) return;
  complete = true;
  Fire(onComplete, ep);
}

void TweenCore::Enlist() {
  // `systemAlive` expires when the system is destroyed, so it is tested before the raw pointer is
  // used.
  if (nested || killed || inList || systemAlive.expired() || !system) return;
  system->Add(shared_from_this());
}

}  // namespace engine::detail
