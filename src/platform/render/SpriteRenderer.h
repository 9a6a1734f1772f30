// SPDX-License-Identifier: MIT
#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tweenable.h"

namespace engine {

/// Draws one sprite on its object, tinted by `color` and lit by the global light (unless it is
/// unlit). The picture's `pivot` (0..1 of its size, from the bottom left) sits on the object:
/// (0.5, 0.5), the default, centres it; (0, 0.5) makes a bar that shrinks towards its left end
/// when its size shrinks. An additive sprite adds its colour to what lies below, as a glow does.
class SpriteRenderer : public Renderer, public ColorTweenable {
 public:
  const Sprite& sprite() const { return sprite_; }
  void SetSprite(Sprite s) { sprite_ = std::move(s); }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 p) { pivot_ = p; }
  bool additive() const { return additive_; }
  void SetAdditive(bool on) { additive_ = on; }
  /// Drawn size in world units; (0, 0) (the default) is the sprite's own size.
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s) { size_ = s; }
  /// The size actually drawn (before the object's scale).
  Vec2 drawnSize() const;
  bool flipX() const { return flipX_; }
  void SetFlipX(bool f) { flipX_ = f; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool f) { flipY_ = f; }
  /// A flash towards `color` by `phase` (0 none .. 1 solid colour), e.g. when hurt.
  void SetFill(Color color, float phase) {
    fillColor_ = color;
    fillPhase_ = phase;
  }
  Color fillColor() const { return fillColor_; }
  float fillPhase() const { return fillPhase_; }

  Color TweenColor() const override { return color_; }
  void SetTweenColor(Color c) override { color_ = c; }

  void Draw(RenderContext& ctx) override;
  bool WorldBounds(Rect& out) const override;
  void Fields(FieldVisitor& f) override;

 private:
  Rect LocalRect() const;

  Sprite sprite_;
  Color color_ = Color::White();
  Vec2 size_{0, 0};
  Vec2 pivot_{0.5f, 0.5f};
  bool additive_ = false;
  bool flipX_ = false, flipY_ = false;
  Color fillColor_ = Color::White();
  float fillPhase_ = 0;
};

}  // namespace engine
