// SPDX-License-Identifier: MIT
#include "platform/render/Light2D.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace engine {

// A light enters the render system's list when it is built and leaves it when destroyed, provided
// the engine and that service still exist then.
Light2D::Light2D() { Engine::Instance().Service<RenderSystem>().AddLight(this); }

Light2D::~Light2D() {
  if (Engine::Exists())
    if (auto* rs = Engine::Instance().FindService<RenderSystem>()) rs->RemoveLight(this);
}

void Light2D::Fields(FieldVisitor& f) {
  f("lightType", lightType_);
  f("color", color_);
  f("intensity", intensity_);
}

}  // namespace engine
