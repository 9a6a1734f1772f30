// SPDX-License-Identifier: MIT
#include "platform/ui/UiTweens.h"

#include "platform/tween/Tweenable.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// Connects UI components to the general tween functions. The colour, fade and fill overloads
// return a default Tween for a null component and otherwise forward to the overload for the
// matching tween interface, which the cast selects. Position and size go through TweenMember
// instead.
Tween DOColor(Graphic* g, Color to, float duration) {
  return g ? DOColor(static_cast<ColorTweenable&>(*g), to, duration) : Tween();
}

Tween DOFade(Graphic* g, float to, float duration) {
  return g ? DOFade(static_cast<ColorTweenable&>(*g), to, duration) : Tween();
}

Tween DOFade(CanvasGroup* cg, float to, float duration) {
  return cg ? DOFade(static_cast<ColorTweenable&>(*cg), to, duration) : Tween();
}

Tween DOFillAmount(Image* img, float to, float duration) {
  return img ? DOFillAmount(static_cast<FillTweenable&>(*img), to, duration) : Tween();
}

Tween DOAnchorPos(RectTransform* rt, Vec2 to, float duration) {
  // The getter and setter are passed as member pointers, so the animated value goes through
  // SetAnchoredPosition.
  return TweenMember(rt, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, to,
                     duration);
}

Tween DOSizeDelta(RectTransform* rt, Vec2 to, float duration) {
  return TweenMember(rt, &RectTransform::sizeDelta, &RectTransform::SetSizeDelta, to, duration);
}

}  // namespace engine
