// SPDX-License-Identifier: MIT
#include "platform/input/RegisterInputComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/input/Joystick.h"

namespace engine {

// Makes Joystick available to templates under the name "Joystick"; further input components would
// be added here.
void RegisterInputComponents(ComponentRegistry& registry) {
  registry.Register<Joystick>("Joystick");
}

}  // namespace engine
