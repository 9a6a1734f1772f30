// SPDX-License-Identifier: MIT
#include "platform/render/RenderTweens.h"

#include "platform/render/Light2D.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

Tween DOColor(SpriteRenderer* r, Color to, float duration) {
  if (!r) return {};
  return Tween::To([r] { return r->color(); }, [r](Color c) { r->SetColor(c); }, to, duration)
      .SetTarget(r);
}

Tween DOFade(SpriteRenderer* r, float to, float duration) {
  if (!r) return {};
  return Tween::To([r] { return r->color().a; },
                   [r](float a) {
                     Color c = r->color();
                     c.a = a;
                     r->SetColor(c);
                   },
                   to, duration)
      .SetTarget(r);
}

Tween DOColor(Light2D* l, Color to, float duration) {
  if (!l) return {};
  return Tween::To([l] { return l->color(); }, [l](Color c) { l->SetColor(c); }, to, duration)
      .SetTarget(l);
}

Tween DOIntensity(Light2D* l, float to, float duration) {
  if (!l) return {};
  return Tween::To([l] { return l->intensity(); }, [l](float i) { l->SetIntensity(i); }, to,
                   duration)
      .SetTarget(l);
}

}  // namespace engine
