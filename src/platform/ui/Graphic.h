// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Pixels.h"
#include "platform/tween/Tweenable.h"
#include "platform/ui/VertexHelper.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;
class RenderContext;

/// Base of everything drawn on a canvas. A graphic builds its mesh in OnPopulateMesh (a plain
/// rectangle by default) and is hit by the pointer where Raycast says; subclasses override
/// either for custom geometry or hit tests. Adds a RectTransform to its object when missing.
/// Fades and colour tweens (also a template's TweenAnimation) drive its colour.
class Graphic : public Component, public ColorTweenable {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  /// Whether the pointer can hit this graphic (true by default).
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }
  const Material& material() const { return material_; }
  void SetMaterial(Material m) { material_ = std::move(m); }

  RectTransform* rectTransform() const;
  /// The nearest canvas above (or on) this object.
  Canvas* canvas() const;

  /// The picture the mesh samples (none: plain colour).
  virtual std::shared_ptr<const Pixels> mainTexture() const { return nullptr; }
  /// Fills `vh` with the mesh in local coordinates; the default is the rectangle in `color`.
  virtual void OnPopulateMesh(VertexHelper& vh);
  /// A further hit test after the rectangle test (e.g. a hole in an overlay).
  virtual bool IsRaycastLocationValid(Vec2 screenPoint, Camera* eventCamera) const;
  /// True when the screen point hits this graphic: inside its rectangle and valid.
  bool Raycast(Vec2 screenPoint, Camera* eventCamera) const;
  /// Asks for the mesh to be built again (it is rebuilt for every drawn frame anyway).
  void SetVerticesDirty() { dirty_ = true; }
  void SetAllDirty() { dirty_ = true; }
  /// Tells the canvas that this graphic's preferred size changed (a new text or picture), so
  /// layout groups and size fitters around it run again.
  void SetLayoutDirty();
  virtual void SetNativeSize() {}

  /// Colour multiplier of the selectable states (not saved).
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  /// Alpha multiplier like a canvas renderer's (toggles fade their check mark with it).
  void CrossFadeAlpha(float alpha, float duration = 0, bool ignoreTimeScale = true);
  float crossFadeAlpha() const { return crossFadeAlpha_; }

  Color TweenColor() const override { return color(); }
  void SetTweenColor(Color c) override { SetColor(c); }

  /// Draws this graphic with the alpha of the canvas groups above; called by the canvas.
  virtual void DrawGraphic(RenderContext& ctx, float groupAlpha);

  void Awake() override;
  void Fields(FieldVisitor& f) override;

 protected:
  /// The rectangle's vertices: `r` in local units, uv from (0, 0) bottom left to (1, 1).
  void AddQuad(VertexHelper& vh, Rect r, Color c, Rect uv = {0, 0, 1, 1}) const;

 private:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
  Material material_;
  Color tint_ = Color::White();
  float crossFadeAlpha_ = 1;
  bool dirty_ = true;
  VertexHelper mesh_;
};

}  // namespace engine
