// SPDX-License-Identifier: MIT
#include "platform/tween/Tweenable.h"

#include "platform/core/Object.h"

namespace engine {
namespace {

/// Calls `fn(p)` only while the implementing component (if it is one) is alive.
template <class I>
struct Guarded {
  // Builds tweens that fade, recolour or fill a component through its interface. Each getter and
  // setter carries its own copy of a Guarded, which withholds the pointer once the component is
  // destroyed: the getter then gives a default value and the setter does nothing. The tween is
  // also bound to the same object as its target.
  I* p;
  Ref<Object> object;
  // Tells an object that has since been destroyed from an implementer that never was an Object; in
  // both cases the reference is empty.
  bool bound;
  explicit Guarded(I& i)
      : p(&i), object(dynamic_cast<Object*>(&i)), bound(object.get() != nullptr) {}
  // With an implementer that is not an Object the pointer is always handed out, so the caller must
  // keep it alive as long as the tween.
  I* get() const { return !bound || object ? p : nullptr; }
};

}  // namespace

Tween DOFade(ColorTweenable& c, float to, float duration) {
  Guarded<ColorTweenable> g(c);
  Tween tw = Tween::To([g] { return g.get() ? g.get()->TweenColor().a : 0.f; },
                       [g](float a) {
                         if (auto* p = g.get()) {
                           Color col = p->TweenColor();
                           col.a = a;
                           p->SetTweenColor(col);
                         }
                       },
                       to, duration);
  return tw.SetTarget(g.object.get());
}

Tween DOColor(ColorTweenable& c, Color to, float duration) {
  Guarded<ColorTweenable> g(c);
  Tween tw = Tween::To([g] { return g.get() ? g.get()->TweenColor() : Color{}; },
                       [g](Color col) {
                         if (auto* p = g.get()) p->SetTweenColor(col);
                       },
                       to, duration);
  return tw.SetTarget(g.object.get());
}

Tween DOFillAmount(FillTweenable& f, float to, float duration) {
  Guarded<FillTweenable> g(f);
  Tween tw = Tween::To([g] { return g.get() ? g.get()->TweenFill() : 0.f; },
                       [g](float v) {
                         if (auto* p = g.get()) p->SetTweenFill(v);
                       },
                       to, duration);
  return tw.SetTarget(g.object.get());
}

}  // namespace engine
