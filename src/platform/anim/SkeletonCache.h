// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/anim/SkeletonData.h"
#include "platform/core/Subsystem.h"

namespace engine {

class Engine;

/// Skeleton data by resource name, read once per engine. A missing or malformed file is logged
/// once, naming it (and the place of the fault), and reads as nothing.
class SkeletonCache : public Subsystem {
 public:
  explicit SkeletonCache(Engine&) {}
  SkeletonDataPtr Load(std::string_view name);
  /// Makes data (built in code, or from elsewhere) loadable under `name`.
  void Add(std::string name, SkeletonDataPtr data);

 private:
  std::map<std::string, SkeletonDataPtr, std::less<>> cache_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
