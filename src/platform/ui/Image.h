// SPDX-License-Identifier: MIT
#pragma once

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ILayoutElement.h"

namespace engine {

/// A picture on a canvas (a plain rectangle of its colour without a sprite). A filled image
/// shows the part `fillAmount` (0..1) of itself: horizontally, vertically or radially around its
/// centre, edge or corner, from `fillOrigin` (see the enums), clockwise by default.
class Image : public Graphic, public ILayoutElement, public FillTweenable {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod {
    Horizontal = 0,
    Vertical = 1,
    Radial90 = 2,
    Radial180 = 3,
    Radial360 = 4
  };
  enum class OriginHorizontal { Left = 0, Right = 1 };
  enum class OriginVertical { Bottom = 0, Top = 1 };
  enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
  enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
  enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

  const Sprite& sprite() const { return sprite_; }
  void SetSprite(Sprite s) {
    if (s == sprite_) return;
    sprite_ = std::move(s);
    SetLayoutDirty();
  }
  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float a) { fillAmount_ = Clamp01(a); }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool cw) { fillClockwise_ = cw; }
  /// One of the origin enums for the fill method, as an int.
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int o) { fillOrigin_ = o; }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }

  float TweenFill() const override { return fillAmount_; }
  void SetTweenFill(float amount) override { SetFillAmount(amount); }

  /// Sizes the rectangle to the sprite's pixels (anchors drawn together, as Unity does).
  void SetNativeSize() override;

  std::shared_ptr<const Pixels> mainTexture() const override;
  void OnPopulateMesh(VertexHelper& vh) override;

  float preferredWidth() const override { return static_cast<float>(sprite_.width()); }
  float preferredHeight() const override { return static_cast<float>(sprite_.height()); }

  void Fields(FieldVisitor& f) override;

 private:
  Rect DrawingRect() const;
  void FillRadial(VertexHelper& vh, Rect r, Color c) const;

  Sprite sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
  bool fillClockwise_ = true;
  int fillOrigin_ = 0;
  bool preserveAspect_ = false;
};

}  // namespace engine
