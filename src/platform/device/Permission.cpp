// SPDX-License-Identifier: MIT
#include "platform/device/Permission.h"

namespace engine {

// Both calls answer at once without a prompt; a request with no granted callback does nothing, and
// the two denial callbacks are never called.
bool Permission::HasUserAuthorizedPermission(const std::string&) { return true; }

void Permission::RequestUserPermissions(const std::vector<std::string>& names,
                                        const PermissionCallbacks& callbacks) {
  for (const auto& name : names)
    if (callbacks.granted) callbacks.granted(name);
}

}  // namespace engine
