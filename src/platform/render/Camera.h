// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

/// An orthographic camera looking down the z axis at its object's position. Screen points are
/// pixels of the drawing surface with the origin at the bottom left; viewport points run 0..1.
/// The z of a screen or viewport point is the distance in front of the camera.
class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  /// The camera drawn and used for conversions: the first enabled camera tagged "MainCamera",
  /// else the first enabled camera; nullptr when there is none.
  static Camera* main();

  /// Half the visible height in world units; default 5.
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size > 1e-4f ? size : 1e-4f; }
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color c) { backgroundColor_ = c; }
  /// Width over height of the screen.
  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  /// The world rectangle in view.
  Rect WorldRect() const;

  void Fields(FieldVisitor& f) override;

 private:
  float orthographicSize_ = 5;
  Color backgroundColor_ = Color::Black();
};

}  // namespace engine
