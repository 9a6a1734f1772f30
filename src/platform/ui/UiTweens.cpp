// SPDX-License-Identifier: MIT
#include "platform/ui/UiTweens.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine {

Tween DOColor(Graphic* g, Color to, float duration) {
  if (!g) return {};
  return Tween::To([g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, to, duration)
      .SetTarget(g);
}

Tween DOFade(Graphic* g, float to, float duration) {
  if (!g) return {};
  return Tween::To([g] { return g->color().a; },
                   [g](float a) {
                     Color c = g->color();
                     c.a = a;
                     g->SetColor(c);
                   },
                   to, duration)
      .SetTarget(g);
}

Tween DOFade(CanvasGroup* cg, float to, float duration) {
  if (!cg) return {};
  return Tween::To([cg] { return cg->alpha(); }, [cg](float a) { cg->SetAlpha(a); }, to, duration)
      .SetTarget(cg);
}

Tween DOFillAmount(Image* img, float to, float duration) {
  if (!img) return {};
  return Tween::To([img] { return img->fillAmount(); }, [img](float f) { img->SetFillAmount(f); },
                   to, duration)
      .SetTarget(img);
}

Tween DOAnchorPos(RectTransform* rt, Vec2 to, float duration) {
  if (!rt) return {};
  return Tween::To([rt] { return rt->anchoredPosition(); },
                   [rt](Vec2 p) { rt->SetAnchoredPosition(p); }, to, duration)
      .SetTarget(rt);
}

Tween DOSizeDelta(RectTransform* rt, Vec2 to, float duration) {
  if (!rt) return {};
  return Tween::To([rt] { return rt->sizeDelta(); }, [rt](Vec2 s) { rt->SetSizeDelta(s); }, to,
                   duration)
      .SetTarget(rt);
}

}  // namespace engine
