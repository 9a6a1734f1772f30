// SPDX-License-Identifier: MIT
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/RenderContext.h"

namespace engine {

// Places a sprite's rectangle around its object and passes it to the render context. Drawing and
// bounds both start from LocalRect, which builds on drawnSize, so a change of size or pivot moves
// both together.
Vec2 SpriteRenderer::drawnSize() const {
  if (size_.x != 0 || size_.y != 0) return size_;
  return sprite_.worldSize();
}

void SpriteRenderer::Draw(RenderContext& ctx) {
  if (!sprite_ || color_.a <= 0) return;
  ctx.DrawWorldQuad(sprite_.pixels(), transform().LocalToWorld(), LocalRect(), color_, flipX_,
                    flipY_, fillColor_, fillPhase_,
                    additive_ ? BlendMode::Additive : BlendMode::Alpha);
}

Rect SpriteRenderer::LocalRect() const {
  Vec2 s = drawnSize();
  // The pivot lands on the local origin: size (2, 1) with pivot (0.5, 0.5) gives the corner (-1,
  // -0.5).
  return {-s.x * pivot_.x, -s.y * pivot_.y, s.x, s.y};
}

bool SpriteRenderer::WorldBounds(Rect& out) const {
  Rect r = LocalRect();
  Affine2 m = transform().LocalToWorld();
  Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}),
               m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x, r.y + r.height})};
  // A rotated rectangle needs the extremes of its four corners: a unit square turned 45 degrees is
  // about 1.41 wide.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

void SpriteRenderer::Fields(FieldVisitor& f) {
  Renderer::Fields(f);
  f("sprite", sprite_);
  f("color", color_);
  f("size", size_);
  f("pivot", pivot_);
  f("additive", additive_);
  f("flipX", flipX_);
  f("flipY", flipY_);
}

}  // namespace engine
