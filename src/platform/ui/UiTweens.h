// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Tweens of UI components, bound to them (killed when they go). A null component gives an empty
// tween. Durations in seconds; the tweens play at once, see Tween.h.

/// A graphic's (image's, text's) colour, or only its alpha.
Tween DOColor(Graphic* graphic, Color to, float duration);
Tween DOFade(Graphic* graphic, float to, float duration);
/// A canvas group's alpha.
Tween DOFade(CanvasGroup* group, float to, float duration);
/// An image's fill amount (0..1).
Tween DOFillAmount(Image* image, float to, float duration);
/// A rectangle's anchored position and size.
Tween DOAnchorPos(RectTransform* rect, Vec2 to, float duration);
Tween DOSizeDelta(RectTransform* rect, Vec2 to, float duration);

}  // namespace engine
