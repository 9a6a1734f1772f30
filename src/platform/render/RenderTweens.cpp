// SPDX-License-Identifier: MIT
#include "platform/render/RenderTweens.h"

#include "platform/render/Light2D.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

// Starts tweens on sprites and lights: the sprite versions forward to the ColorTweenable
// overloads, the light versions hand a getter and setter pair to TweenMember. The null test must
// come before the sprite pointer is dereferenced.
Tween DOColor(SpriteRenderer* r, Color to, float duration) {
  return r ? DOColor(static_cast<ColorTweenable&>(*r), to, duration) : Tween();
}

Tween DOFade(SpriteRenderer* r, float to, float duration) {
  return r ? DOFade(static_cast<ColorTweenable&>(*r), to, duration) : Tween();
}

Tween DOColor(Light2D* l, Color to, float duration) {
  return TweenMember(l, &Light2D::color, &Light2D::SetColor, to, duration);
}

Tween DOIntensity(Light2D* l, float to, float duration) {
  return TweenMember(l, &Light2D::intensity, &Light2D::SetIntensity, to, duration);
}

}  // namespace engine
