// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

struct SDL_Surface;

namespace engine {

/// Decoded pixels (always 32-bit ARGB) that a backend turns into a texture. Shared by sprites
/// and by text; a backend keeps its texture only as long as the Pixels live.
class Pixels : public std::enable_shared_from_this<Pixels> {
 public:
  enum class Variant { Normal, Grey, Silhouette };

  /// Takes ownership of `surface` (converted to ARGB8888); nullptr when it is null or fails.
  static std::shared_ptr<Pixels> Adopt(SDL_Surface* surface);
  /// A blank (transparent) picture of w x h pixels.
  static std::shared_ptr<Pixels> Blank(int w, int h);
  ~Pixels();
  Pixels(const Pixels&) = delete;
  Pixels& operator=(const Pixels&) = delete;

  SDL_Surface* surface() const { return surface_; }
  int width() const;
  int height() const;
  /// Unique per process; a backend caches textures by it.
  std::uint64_t id() const { return id_; }
  /// The same picture in grey (luminance) or as a white silhouette (alpha kept); made once.
  std::shared_ptr<const Pixels> Get(Variant v) const;

 private:
  explicit Pixels(SDL_Surface* s);
  std::shared_ptr<Pixels> MakeVariant(Variant v) const;
  SDL_Surface* surface_;
  std::uint64_t id_;
  mutable std::mutex variantMutex_;
  mutable std::shared_ptr<Pixels> grey_, silhouette_;
};

}  // namespace engine
