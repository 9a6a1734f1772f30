// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/render/Sprite.h"

namespace engine {

class Engine;

/// Pictures by resource name, decoded once per engine with SDL2_image (SVG first, then PNG).
/// A missing or unreadable picture is logged once, naming it, and reads as an empty Sprite.
class SpriteCache : public Subsystem {
 public:
  explicit SpriteCache(Engine&) {}
  Sprite Load(std::string_view name);
  /// Every picture under a folder, in name order (see Resources::ListAll).
  std::vector<Sprite> LoadAll(std::string_view folder);
  /// True when a picture of that name exists (nothing is decoded or logged).
  static bool Exists(std::string_view name);
  std::size_t size() const { return cache_.size(); }

 private:
  std::map<std::string, Sprite, std::less<>> cache_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
