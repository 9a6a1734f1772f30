// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

/// A 2D light. Only the global kind lights anything: its colour times its intensity multiplies
/// every world renderer (never the UI). With no global light the world is drawn as it is.
class Light2D : public Component {
 public:
  enum class LightType { Parametric = 0, Freeform = 1, Sprite = 2, Point = 3, Global = 4 };

  Light2D();
  ~Light2D() override;

  LightType lightType() const { return lightType_; }
  void SetLightType(LightType t) { lightType_ = t; }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float intensity() const { return intensity_; }
  void SetIntensity(float i) { intensity_ = i < 0 ? 0 : i; }

  void Fields(FieldVisitor& f) override;

 private:
  LightType lightType_ = LightType::Global;
  Color color_ = Color::White();
  float intensity_ = 1;
};

}  // namespace engine
