// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

class ComponentRegistry;

/// Registers the input components for templates (the on-screen joystick adds itself here).
void RegisterInputComponents(ComponentRegistry& registry);

}  // namespace engine
