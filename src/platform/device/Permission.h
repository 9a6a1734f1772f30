// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// The three answers a runtime-permission request can get, one callback each.
struct PermissionCallbacks {
  std::function<void(const std::string&)> granted;
  std::function<void(const std::string&)> denied;
  std::function<void(const std::string&)> deniedForGood;
};

/// Runtime permissions. The desktop asks nobody: every permission is granted, and a request
/// answers "granted" for each name, in order, before it returns.
class Permission {
 public:
  static bool HasUserAuthorizedPermission(const std::string& name);
  static void RequestUserPermissions(const std::vector<std::string>& names,
                                     const PermissionCallbacks& callbacks);
};

}  // namespace engine
