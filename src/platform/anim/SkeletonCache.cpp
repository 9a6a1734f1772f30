// SPDX-License-Identifier: MIT
#include "platform/anim/SkeletonCache.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace engine {

// Turns a resource name into shared, parsed skeleton data and keeps each success in a map, so
// later requests return the same object. A failure is not stored: the next Load of that name
// searches again, though only its first failure is logged.
SkeletonDataPtr SkeletonCache::Load(std::string_view name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  auto report = [&](const std::string& what) {
    if (reported_.insert(std::string(name)).second) Log::Error(what);
  };
  auto file = Resources::Resolve(name, {".json"});
  if (!file) {
    report("skeleton data \"" + std::string(name) + "\" not found (looked for assets/resources/" +
           std::string(name) + ".json)");
    return nullptr;
  }
  auto text = Resources::ReadFile(*file);
  std::string error;
  auto data = text ? SkeletonData::Parse(*text, std::string(name), error) : nullptr;
  if (!data) {
    report("skeleton data " + (text ? error : std::string(name) + ": cannot be read"));
    return nullptr;
  }
  cache_.emplace(std::string(name), data);
  return data;
}

void SkeletonCache::Add(std::string name, SkeletonDataPtr data) {
  // Replaces data already stored under the name; holders of the earlier pointer keep it alive.
  // Null is ignored.
  if (data) cache_[std::move(name)] = std::move(data);
}

}  // namespace engine
