// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

class ComponentRegistry;

/// Registers SpriteRenderer, Camera, Light2D, ParticleSystem and Tilemap for templates.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
