// SPDX-License-Identifier: MIT
#include "platform/tween/TweenAnimation.h"

#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/Tweenable.h"

namespace engine {
namespace {

// Turns a component's fields into a live tween and rebuilds it when those fields change. Make
// builds the tween for the chosen type on the subject object and records the settings used in
// made_; the restart, play, rewind and complete calls first go through EnsureCurrent, which
// compares that record with the present fields. The values the subject had at the first start are
// kept in origin_ and written back before each rebuild, so remade tweens do not drift. Read and
// Write must use the same Value member for a given type, since one saves what the other restores.
// The codec at the top converts the type to and from template JSON.
struct TypeName {
  TweenAnimationType type;
  const char* name;
};
// Names are matched exactly, including case. A type without a row here cannot be read by name and
// is written as "None".
constexpr TypeName kTypeNames[] = {
    {TweenAnimationType::None, "None"},
    {TweenAnimationType::Move, "Move"},
    {TweenAnimationType::LocalMove, "LocalMove"},
    {TweenAnimationType::LocalMoveY, "LocalMoveY"},
    {TweenAnimationType::Rotate, "Rotate"},
    {TweenAnimationType::LocalRotate, "LocalRotate"},
    {TweenAnimationType::Scale, "Scale"},
    {TweenAnimationType::Color, "Color"},
    {TweenAnimationType::Fade, "Fade"},
    {TweenAnimationType::Fill, "Fill"},
    {TweenAnimationType::PunchPosition, "PunchPosition"},
    {TweenAnimationType::PunchScale, "PunchScale"},
    {TweenAnimationType::PunchRotation, "PunchRotation"},
};

// Returns the first match in component order, so with several matching components the later ones
// are never tweened. Null when there is no object or no match.
template <class I>
I* FindOn(GameObject* go) {
  if (!go) return nullptr;
  for (auto& c : go->components())
    if (auto* i = ComponentCast<I>(c.get())) return i;
  return nullptr;
}

}  // namespace

// On failure v keeps its former value, so the caller's default survives an unknown name, a number
// out of range or another JSON kind.
bool FieldCodec<TweenAnimationType>::Read(const Json& j, TweenAnimationType& v, FieldContext&) {
  if (j.is_string()) {
    const auto s = j.get<std::string>();
    for (const auto& t : kTypeNames)
      if (s == t.name) {
        v = t.type;
        return true;
      }
    return false;
  }
  if (j.is_number_integer()) {
    int n = j.get<int>();
    // PunchRotation has to stay the last enumerator, as it is the upper bound: 0 to 12 are
    // accepted, 13 and -1 are refused.
    if (n < 0 || n > static_cast<int>(TweenAnimationType::PunchRotation)) return false;
    v = static_cast<TweenAnimationType>(n);
    return true;
  }
  return false;
}

Json FieldCodec<TweenAnimationType>::Write(const TweenAnimationType& v, FieldContext&) {
  for (const auto& t : kTypeNames)
    if (t.type == v) return t.name;
  return "None";
}

// The strings are the keys used in templates, so renaming one cuts off the templates that use it,
// even if the member keeps its name.
void TweenAnimation::Fields(FieldVisitor& f) {
  f("animationType", animationType);
  f("target", target);
  f("endValueV3", endValueV3);
  f("endValueFloat", endValueFloat);
  f("endValueColor", endValueColor);
  f("duration", duration);
  f("delay", delay);
  f("easeType", easeType);
  f("loops", loops);
  f("loopType", loopType);
  f("autoPlay", autoPlay);
  f("isRelative", isRelative);
  f("isFrom", isFrom);
  f("isIndependentUpdate", isIndependentUpdate);
  f("vibrato", vibrato);
  f("elasticity", elasticity);
  f("snapping", snapping);
  f("id", id);
}

void TweenAnimation::Awake() {
  // A DORestart or DOPlay that came before waking has already made the tween; making it again
  // would discard that one and apply autoPlay over the caller's choice.
  if (!hasMade_) Make(autoPlay);
}

void TweenAnimation::OnDestroy() {
  // The tween is bound to the subject's GameObject, which can outlive this component, so it has to
  // be ended here explicitly.
  if (tween_.core()) tween_.core()->KillSilently();
}

// The initializer is positional and must follow the member order of Settings. It stores the
// resolved subject, so an unset target and a target naming this same object compare equal.
// autoPlay and id are left out, so changing them does not cause a rebuild.
TweenAnimation::Settings TweenAnimation::Current() const {
  return {animationType,
          Subject(),
          endValueV3,
          endValueFloat,
          endValueColor,
          duration,
          delay,
          easeType,
          loops,
          loopType,
          isRelative,
          isFrom,
          isIndependentUpdate,
          vibrato,
          elasticity,
          snapping};
}

GameObject* TweenAnimation::Subject() const {
  if (GameObject* t = target.get()) return t;
  return gameObject();
}

// Returns false and leaves out untouched when there is no subject or no fitting component, and the
// origin then stays unrecorded. LocalMoveY saves the whole local position and Fade the whole
// colour, which lets them share cases with LocalMove and Color.
bool TweenAnimation::Read(Value& out) const {
  GameObject* go = Subject();
  if (!go) return false;
  Transform& tr = go->transform();
  switch (animationType) {
    case TweenAnimationType::Move:
      out.v3 = tr.position();
      return true;
    case TweenAnimationType::LocalMove:
    case TweenAnimationType::LocalMoveY:
    case TweenAnimationType::PunchPosition:
      out.v3 = tr.localPosition();
      return true;
    case TweenAnimationType::Rotate:
      out.v3 = tr.eulerAngles();
      return true;
    case TweenAnimationType::LocalRotate:
    case TweenAnimationType::PunchRotation:
      out.v3 = tr.localEulerAngles();
      return true;
    case TweenAnimationType::Scale:
    case TweenAnimationType::PunchScale:
      out.v3 = tr.localScale();
      return true;
    case TweenAnimationType::Color:
    case TweenAnimationType::Fade:
      if (auto* c = FindOn<ColorTweenable>(go)) {
        out.c = c->TweenColor();
        return true;
      }
      return false;
    case TweenAnimationType::Fill:
      if (auto* c = FindOn<FillTweenable>(go)) {
        out.f = c->TweenFill();
        return true;
      }
      return false;
    case TweenAnimationType::None:
      return false;
  }
  return false;
}

void TweenAnimation::Write(const Value& v) const {
  GameObject* go = Subject();
  if (!go) return;
  Transform& tr = go->transform();
  switch (animationType) {
    case TweenAnimationType::Move:
      tr.SetPosition(v.v3);
      break;
    case TweenAnimationType::LocalMove:
    case TweenAnimationType::LocalMoveY:
    case TweenAnimationType::PunchPosition:
      tr.SetLocalPosition(v.v3);
      break;
    case TweenAnimationType::Rotate:
      tr.SetEulerAngles(v.v3);
      break;
    case TweenAnimationType::LocalRotate:
    case TweenAnimationType::PunchRotation:
      tr.SetLocalEulerAngles(v.v3);
      break;
    case TweenAnimationType::Scale:
    case TweenAnimationType::PunchScale:
      tr.SetLocalScale(v.v3);
      break;
    case TweenAnimationType::Color:
    case TweenAnimationType::Fade:
      if (auto* c = FindOn<ColorTweenable>(go)) c->SetTweenColor(v.c);
      break;
    case TweenAnimationType::Fill:
      if (auto* c = FindOn<FillTweenable>(go)) c->SetTweenFill(v.f);
      break;
    case TweenAnimationType::None:
      break;
  }
}

void TweenAnimation::Make(bool play) {
  // The old tween has to end before the origin is written back, or it could go on changing the
  // same values beside the new one.
  if (tween_.core()) tween_.core()->KillSilently();
  // Cleared up front so that each early return below leaves an empty handle, which EnsureCurrent
  // takes as a reason to try again on the next call.
  tween_ = Tween();
  made_ = Current();
  hasMade_ = true;
  GameObject* go = Subject();
  if (!go || animationType == TweenAnimationType::None) return;
  // A remade tween starts where the first one did.
  if (hasOrigin_) Write(origin_);

  Transform& tr = go->transform();
  Tween tw;
  switch (animationType) {
    case TweenAnimationType::Move:
      tw = DOMove(tr, endValueV3, duration);
      break;
    case TweenAnimationType::LocalMove:
      tw = DOLocalMove(tr, endValueV3, duration);
      break;
    case TweenAnimationType::LocalMoveY:
      tw = DOLocalMoveY(tr, endValueFloat, duration);
      break;
    case TweenAnimationType::Rotate:
      tw = DORotate(tr, endValueV3, duration);
      break;
    case TweenAnimationType::LocalRotate:
      tw = DOLocalRotate(tr, endValueV3, duration);
      break;
    case TweenAnimationType::Scale:
      tw = DOScale(tr, endValueV3, duration);
      break;
    case TweenAnimationType::PunchPosition:
      tw = DOPunchPosition(tr, endValueV3, duration, vibrato, elasticity, snapping);
      break;
    case TweenAnimationType::PunchScale:
      tw = DOPunchScale(tr, endValueV3, duration, vibrato, elasticity);
      break;
    case TweenAnimationType::PunchRotation:
      tw = DOPunchRotation(tr, endValueV3, duration, vibrato, elasticity);
      break;
    case TweenAnimationType::Color:
    case TweenAnimationType::Fade: {
      auto* c = FindOn<ColorTweenable>(go);
      if (!c) {
        Log::Warning("TweenAnimation: \"" + go->name() + "\" has no colour to tween");
        return;
      }
      tw = animationType == TweenAnimationType::Fade ? DOFade(*c, endValueFloat, duration)
                                                     : DOColor(*c, endValueColor, duration);
      break;
    }
    case TweenAnimationType::Fill: {
      auto* c = FindOn<FillTweenable>(go);
      if (!c) {
        Log::Warning("TweenAnimation: \"" + go->name() + "\" has no fill amount to tween");
        return;
      }
      tw = DOFillAmount(*c, endValueFloat, duration);
      break;
    }
    case TweenAnimationType::None:
      return;
  }
  if (!tw) return;

  // The callbacks hold a Ref and test it, since the tween belongs to the subject and may call them
  // when this component no longer exists.
  Ref<TweenAnimation> self = this;
  tw.SetEase(easeType).SetDelay(delay).SetLoops(loops, loopType).SetUpdate(isIndependentUpdate);
  // Has to come before From below, which applies the end value at once and so needs to know
  // whether it is an offset.
  if (isRelative) tw.SetRelative();
  if (snapping) tw.SetSnapping();
  tw.OnStart([self] {
    // Runs after the delay, so the origin is what the subject had when the motion began. Later
    // starts and remakes keep the first record.
    if (self && !self->hasOrigin_) self->hasOrigin_ = self->Read(self->origin_);
  });
  tw.OnComplete([self] {
    if (self) self->onComplete.Invoke();
  });
  if (isFrom) {
    // Read before From moves the subject to the end value. Fading from 0 on an object with alpha 1
    // must record 1; read afterwards, the origin would be 0.
    if (!hasOrigin_) hasOrigin_ = Read(origin_);
    tw.From();
  }
  // Pausing comes last, so a paused isFrom tween already shows its end value while it waits.
  if (!play) tw.Pause();
  tween_ = tw;
}

// Returns true when it rebuilt the tween, though the handle may still be empty if there was
// nothing to tween. A completed tween with unchanged settings counts as current and is kept.
bool TweenAnimation::EnsureCurrent(bool play) {
  if (!hasMade_ || !(made_ == Current()) || !tween_.valid() || tween_.IsKilled()) {
    Make(play);
    return true;
  }
  return false;
}

void TweenAnimation::DORestart() {
  EnsureCurrent(true);
  tween_.Restart();
}

void TweenAnimation::DOPlay() {
  // A rebuilt tween is already playing, so there is nothing left to do.
  if (EnsureCurrent(true)) return;
  // A finished tween stays finished here; DORestart is the way to run it again.
  if (tween_.IsComplete()) return;
  tween_.Play();
}

void TweenAnimation::DOPause() { tween_.Pause(); }

void TweenAnimation::DORewind() {
  // Rebuilt paused, so the tween does not play before it is rewound.
  EnsureCurrent(false);
  tween_.Rewind();
}

void TweenAnimation::DOComplete() {
  // A missing or outdated tween is built first, so the jump uses the end values now in the fields.
  EnsureCurrent(true);
  tween_.Complete();
}

// Leaves the subject at its present values. With the handle dropped, the next DORestart, DOPlay,
// DORewind or DOComplete builds a new tween, from the recorded origin if there is one.
void TweenAnimation::DOKill() {
  tween_.Kill();
  tween_ = Tween();
}

}  // namespace engine
