// SPDX-License-Identifier: MIT
#include "platform/render/Renderer.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace engine {

// Enrols each renderer with the RenderSystem on construction, keeping the returned serial, and
// withdraws it on destruction.
Renderer::Renderer() { serial_ = Engine::Instance().Service<RenderSystem>().AddRenderer(this); }

Renderer::~Renderer() {
  // At shutdown the engine or its RenderSystem may already be gone.
  if (Engine::Exists())
    if (auto* rs = Engine::Instance().FindService<RenderSystem>()) rs->RemoveRenderer(this);
}

void Renderer::Fields(FieldVisitor& f) {
  f("sortingOrder", sortingOrder_);
  f("sortingLayer", sortingLayer_);
  f("isLight", isLight_);
}

}  // namespace engine
