// SPDX-License-Identifier: MIT
#include "platform/render/RegisterRenderComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Tilemap.h"

namespace engine {

// Pairs render component classes with the strings they are registered under. Each string equals
// its class name, so renaming a class means deciding whether its string changes too.
void RegisterRenderComponents(ComponentRegistry& r) {
  r.Register<SpriteRenderer>("SpriteRenderer");
  r.Register<Camera>("Camera");
  r.Register<Light2D>("Light2D");
  r.Register<ParticleSystem>("ParticleSystem");
  r.Register<Tilemap>("Tilemap");
}

}  // namespace engine
