// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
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
/// Loading reads only a picture's size (from its header); it is decoded the first time it is
/// drawn, so building a scene or listing a folder rasterises nothing. A missing picture is
/// logged once, naming it, and reads as an empty Sprite; one that cannot be decoded is logged
/// when first drawn and draws nothing.
class SpriteCache : public Subsystem {
 public:
  explicit SpriteCache(Engine&) {}
  Sprite Load(std::string_view name);
  /// Every picture under a folder, in name order (see Resources::ListAll).
  std::vector<Sprite> LoadAll(std::string_view folder);
  /// True when a picture of that name exists (nothing is decoded or logged).
  static bool Exists(std::string_view name);
  std::size_t size() const { return cache_.size(); }
  /// False: decode every picture as it is loaded (to compare the two, or to fail early).
  void SetLazy(bool on) { lazy_ = on; }
  /// A PNG's or an SVG's size in pixels from the first bytes of its file; false when the
  /// header does not say it in whole pixels.
  static bool ReadPictureSize(const std::filesystem::path& file, int& width, int& height);

 private:
  std::map<std::string, Sprite, std::less<>> cache_;
  std::set<std::string, std::less<>> reported_;
  bool lazy_ = true;
};

}  // namespace engine
