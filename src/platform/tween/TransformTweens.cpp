// SPDX-License-Identifier: MIT
#include "platform/tween/TransformTweens.h"

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/ValueTween.h"

namespace engine {
namespace {

// Builds tweens that move, scale, rotate or punch a Transform. Plain ones go through Bound, which
// wraps a getter and a setter around Tween::To; punches go through Punch, which fills a PunchTween
// with precomputed swings and hands it to the engine's TweenSystem. Both routes hold a Ref to the
// game object rather than the Transform, test it on every read and write, and set that object as
// the tween's target, the same object DOKill passes on to find them.
Vec3 ClampMagnitude(Vec3 v, float maxLength) {
  float l = v.Length();
  // Only shortens: a vector already within maxLength comes back unchanged.
  return l > maxLength && l > 0 ? v * (maxLength / l) : v;
}

/// A spring: a row of eased swings around the start value, the last one back to it.
class PunchTween : public detail::TweenCore {
 public:
  std::function<Vec3()> getter;
  std::function<void(Vec3)> setter;
  std::vector<Vec3> offsets;     // relative to the start
  std::vector<double> portions;  // of the duration, adding up to 1
  Vec3 start{};

  // Reads `duration`, so that has to be set first.
  void Build(Vec3 direction, int vibrato, float elasticity) {
    // At 0 the backward swings stop at the start value; at 1 they go as far as the decaying
    // strength allows.
    elasticity = std::clamp(elasticity, 0.f, 1.f);
    float strength = direction.Length();
    // vibrato counts swings per second, rounded down: 10 over 0.5 s gives 5. At least two are
    // needed, one out and one back.
    int count = static_cast<int>(static_cast<float>(vibrato) * duration);
    if (count < 2) count = 2;
    const float decay = strength / static_cast<float>(count);
    // Later swings last longer: swing i takes a share (i + 1) of the total.
    double sum = 0;
    portions.resize(count);
    // For 5 swings the shares are 0.2, 0.4, 0.6, 0.8 and 1, adding up to 3; dividing by that sum
    // leaves 1/15 to 5/15 of the duration.
    for (int i = 0; i < count; ++i) sum += portions[i] = static_cast<double>(i + 1) / count;
    for (auto& p : portions) p /= sum;
    offsets.resize(count);
    // Even swings go along the direction, odd ones against it, and only the odd ones are scaled by
    // elasticity. A punch of length 10 with 5 swings and elasticity 0.5 reaches 10, -4, 6, -2 and
    // then 0.
    for (int i = 0; i < count; ++i) {
      if (i == count - 1) {
        // A zero offset makes the punch end exactly on the start value.
        offsets[i] = Vec3{};
        break;
      }
      if (i == 0)
        offsets[i] = direction;
      else if (i % 2 != 0)
        offsets[i] = -ClampMagnitude(direction, strength * elasticity);
      else
        offsets[i] = ClampMagnitude(direction, strength);
      strength -= decay;
    }
  }

 protected:
  void Startup() override {
    if (getter) start = getter();
  }
  void Apply(int loop, double fraction, bool) override {
    double f = fraction;
    // Odd loops of a Yoyo play the swings backwards, so they too end on the start value.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) f = 1 - f;
    f = std::clamp(f, 0.0, 1.0);
    // Finds the swing that holds f. With 5 swings, f = 0.3 passes the first two (1/15 + 2/15 =
    // 0.2) and lands halfway through the third, which lasts 0.2. Stopping at the last index keeps
    // f = 1 in range even if the portions add up to slightly less than 1.
    std::size_t i = 0;
    double segStart = 0;
    while (i + 1 < portions.size() && f > segStart + portions[i]) segStart += portions[i++];
    const double local = portions[i] > 0 ? (f - segStart) / portions[i] : 1.0;
    const Vec3 from = i == 0 ? start : start + offsets[i - 1];
    const Vec3 to = start + offsets[i];
    // The ease shapes each swing by itself, not the punch as a whole.
    const float k = EaseValue(EffectiveEase(), static_cast<float>(local), overshoot);
    Vec3 v = from + (to - from) * k;
    if (snapping) v = detail::Snap(v);
    if (setter) setter(v);
  }
};

void Register(const std::shared_ptr<detail::TweenCore>& core) {
  if (Engine::Exists())
    Engine::Instance().Service<TweenSystem>().Add(core);
  else
    Log::Error("Tween: made without an engine; it will never run");
}

// Brings an angle difference into [-180, 180], so 270 becomes -90. fmod leaves it strictly between
// -360 and 360, which is why one correction is enough.
float WrapAngle(float d) {
  d = std::fmod(d, 360.f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

// A tween of one value of the transform, bound to its object: get and set take the transform.
// `local`: it writes only a local value of the transform.
template <class T, class Get, class Set>
Tween Bound(Transform& t, Get get, Set set, T to, float duration, bool local) {
  Ref<GameObject> go = t.gameObject();
  Tween tw = Tween::To([go, get]() -> T { return go ? get(go->transform()) : T{}; },
                       [go, set](T v) {
                         if (go) set(go->transform(), v);
                       },
                       to, duration);
  tw.SetTarget(go.get());
  if (local) tw.core()->localOf = go;
  return tw;
}

// One axis of the position, in the world or local to the parent; the other axes stay free.
Tween MoveAxis(Transform& t, float Vec3::*axis, bool local, float to, float duration) {
  return Bound(
      t,
      [axis, local](Transform& tr) { return (local ? tr.localPosition() : tr.position()).*axis; },
      [axis, local](Transform& tr, float v) {
        // Reads the whole position afresh at each step and replaces one component, so an X and a Y
        // tween can run on the same transform together.
        Vec3 p = local ? tr.localPosition() : tr.position();
        p.*axis = v;
        if (local)
          tr.SetLocalPosition(p);
        else
          tr.SetPosition(p);
      },
      to, duration, local);
}

Tween RotateTween(Transform& t, Vec3 to, float duration, RotateMode mode, bool world) {
  Tween tw = Bound(
      t, [world](Transform& tr) { return world ? tr.eulerAngles() : tr.localEulerAngles(); },
      [world](Transform& tr, Vec3 v) {
        if (world)
          tr.SetEulerAngles(v);
        else
          tr.SetLocalEulerAngles(v);
      },
      to, duration, !world);
  // Fast turns the short way round on each axis by moving the end angle to its nearest equivalent:
  // from 350 to 10 the end becomes 370, a turn of 20 rather than -340.
  if (mode == RotateMode::Fast) {
    auto* core = static_cast<detail::ValueTween<Vec3>*>(tw.core().get());
    // The lambda is stored in the core it points to, so a raw pointer suffices; a shared_ptr would
    // make the core own itself and never be freed.
    core->adjust = [core](Vec3& s, Vec3& e) {
      // Tested when the adjustment runs, not here, because the caller can still change the tween
      // after it is returned. Relative ends are not wrapped, as that would cut down turns of more
      // than half a circle.
      if (core->relative) return;
      e = {s.x + WrapAngle(e.x - s.x), s.y + WrapAngle(e.y - s.y), s.z + WrapAngle(e.z - s.z)};
    };
  }
  return tw;
}

// `scale` takes precedence over `rotation`; with neither set the local position is punched.
Tween PunchOn(Transform& t, bool scale, bool rotation, Vec3 punch, float duration, int vibrato,
              float elasticity, bool snapping) {
  Ref<GameObject> go = t.gameObject();
  auto get = [go, scale, rotation]() -> Vec3 {
    if (!go) return {};
    if (scale) return go->transform().localScale();
    if (rotation) return go->transform().localEulerAngles();
    return go->transform().localPosition();
  };
  auto set = [go, scale, rotation](Vec3 v) {
    if (!go) return;
    if (scale)
      go->transform().SetLocalScale(v);
    else if (rotation)
      go->transform().SetLocalEulerAngles(v);
    else
      go->transform().SetLocalPosition(v);
  };
  Tween tw = Punch(get, set, punch, duration, vibrato, elasticity);
  tw.SetSnapping(snapping).SetTarget(go.get());
  return tw;
}

}  // namespace

Tween Punch(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 direction,
            float duration, int vibrato, float elasticity) {
  auto core = std::make_shared<PunchTween>();
  core->getter = std::move(getter);
  core->setter = std::move(setter);
  // A negative duration counts as 0, and Build then still makes its minimum of two swings.
  core->duration = duration > 0 ? duration : 0;
  core->Build(direction, vibrato, elasticity);
  Register(core);
  return Tween(core);
}

Tween DOMove(Transform& t, Vec3 to, float duration) {
  return Bound(
      t, [](Transform& tr) { return tr.position(); },
      [](Transform& tr, Vec3 v) { tr.SetPosition(v); }, to, duration, false);
}

Tween DOMoveX(Transform& t, float to, float duration) {
  return MoveAxis(t, &Vec3::x, false, to, duration);
}

Tween DOMoveY(Transform& t, float to, float duration) {
  return MoveAxis(t, &Vec3::y, false, to, duration);
}

Tween DOLocalMove(Transform& t, Vec3 to, float duration) {
  return Bound(
      t, [](Transform& tr) { return tr.localPosition(); },
      [](Transform& tr, Vec3 v) { tr.SetLocalPosition(v); }, to, duration, true);
}

Tween DOLocalMoveX(Transform& t, float to, float duration) {
  return MoveAxis(t, &Vec3::x, true, to, duration);
}

Tween DOLocalMoveY(Transform& t, float to, float duration) {
  return MoveAxis(t, &Vec3::y, true, to, duration);
}

Tween DOScale(Transform& t, Vec3 to, float duration) {
  return Bound(
      t, [](Transform& tr) { return tr.localScale(); },
      [](Transform& tr, Vec3 v) { tr.SetLocalScale(v); }, to, duration, true);
}

Tween DOScale(Transform& t, float to, float duration) {
  return DOScale(t, Vec3{to, to, to}, duration);
}

Tween DORotate(Transform& t, Vec3 to, float duration, RotateMode mode) {
  return RotateTween(t, to, duration, mode, true);
}

Tween DOLocalRotate(Transform& t, Vec3 to, float duration, RotateMode mode) {
  return RotateTween(t, to, duration, mode, false);
}

Tween DOPunchPosition(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity,
                      bool snapping) {
  return PunchOn(t, false, false, punch, duration, vibrato, elasticity, snapping);
}

Tween DOPunchScale(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
  return PunchOn(t, true, false, punch, duration, vibrato, elasticity, false);
}

Tween DOPunchRotation(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
  return PunchOn(t, false, true, punch, duration, vibrato, elasticity, false);
}

int DOKill(Transform& t, bool complete) { return KillTweensOf(t.gameObject(), complete); }
int DOKill(GameObject& go, bool complete) { return KillTweensOf(&go, complete); }

}  // namespace engine
