// SPDX-License-Identifier: MIT
#include "platform/core/ComponentRegistry.h"

namespace engine {

// Finds the factory stored under the name and runs it, giving the caller a new component to own.
std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
  auto it = factories_.find(name);
  if (it == factories_.end()) return nullptr;
  auto c = it->second();
  return c;
}

}  // namespace engine
