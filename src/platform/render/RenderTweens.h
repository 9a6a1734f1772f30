// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace engine {

class Light2D;
class SpriteRenderer;

// Tweens of render components, bound to them (killed when they go). A null component gives an
// empty tween. Durations in seconds; the tweens play at once, see Tween.h.

/// The sprite's colour to `to`.
Tween DOColor(SpriteRenderer* renderer, Color to, float duration);
/// The sprite's alpha to `to` (colour kept).
Tween DOFade(SpriteRenderer* renderer, float to, float duration);
/// The light's colour to `to` (the day/night ramp).
Tween DOColor(Light2D* light, Color to, float duration);
Tween DOIntensity(Light2D* light, float to, float duration);

}  // namespace engine
