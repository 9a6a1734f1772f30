// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/render/Pixels.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

/// One SDL renderer and the textures made on it: a resizable window (vsync, letterboxed to its
/// logical size) or an offscreen software renderer drawing into a surface (headless runs and
/// screenshots). A window draws each frame into a texture of its logical size and shows that
/// scaled as one picture between black bars, so the frame's pixels are the same at every window
/// size. Owned by the RenderSystem.
class RenderBackend {
 public:
  /// Nothing (with `error` set) when SDL cannot make the window or renderer.
  static std::unique_ptr<RenderBackend> OpenWindow(int width, int height, int logicalWidth,
                                                   int logicalHeight, const std::string& title,
                                                   bool vsync, std::string& error);
  static std::unique_ptr<RenderBackend> OpenOffscreen(int width, int height, std::string& error);
  ~RenderBackend();
  RenderBackend(const RenderBackend&) = delete;
  RenderBackend& operator=(const RenderBackend&) = delete;

  bool isWindow() const { return window_ != nullptr; }
  /// The logical drawing size in pixels (what Screen reports).
  int width() const { return width_; }
  int height() const { return height_; }
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  /// The offscreen target (nullptr for a window).
  SDL_Surface* surface() const { return surface_; }

  /// The texture for these pixels on this renderer, made on first use (nullptr on failure).
  SDL_Texture* TextureFor(const Pixels& pixels);
  /// Frees textures whose pixels are gone.
  void SweepTextures();
  std::size_t textureCount() const { return textures_.size(); }

  /// Points drawing at the frame (the window's frame texture, or the offscreen surface).
  void BeginFrame();
  /// Points drawing at the light map (a texture of the frame's size, made on first use) cleared
  /// to `light`; false when the renderer cannot draw into textures.
  bool BeginLightMap(std::uint8_t r, std::uint8_t g, std::uint8_t b);
  /// Back to the frame, which the light map then multiplies.
  void EndLightMap();
  /// Shows the frame: a window clears to black (the letterbox bars) and draws the frame texture
  /// scaled into its 16:9 area.
  void Present();
  /// Offscreen only: writes the target as PNG.
  bool SavePng(const std::filesystem::path& file, std::string& error) const;
  /// Offscreen only: the ARGB colour at (x, y), y downwards from the top; 0 outside.
  std::uint32_t PixelAt(int x, int y) const;

 private:
  RenderBackend() = default;
  struct Entry {
    std::weak_ptr<const Pixels> source;
    SDL_Texture* texture;
  };
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Texture* frame_ = nullptr;  // a window's frame, at the logical size
  SDL_Texture* lightMap_ = nullptr;
  bool lightMapFailed_ = false;
  bool videoInit_ = false;
  int width_ = 0, height_ = 0;
  std::map<std::uint64_t, Entry> textures_;
};

}  // namespace engine
