// SPDX-License-Identifier: MIT
#include "platform/render/RenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

// Opens an SDL target, a window or a surface in memory, caches textures for Pixels and switches
// targets during a frame. A frame runs from BeginFrame, through an optional BeginLightMap and
// EndLightMap pair, to Present. A window normally draws into frame_; offscreen frame_ stays null,
// which SDL takes as the default target, here the surface. If opening fails halfway, the
// destructor releases whatever was already made.
std::unique_ptr<RenderBackend> RenderBackend::OpenWindow(int width, int height, int logicalWidth,
                                                         int logicalHeight,
                                                         const std::string& title, bool vsync,
                                                         std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<RenderBackend> b(new RenderBackend());
  // Set straight after the subsystem starts, so each later failure also shuts it down through the
  // destructor.
  b->videoInit_ = true;
  // SDL reads this hint when a texture is created, so it has to come before the frame texture and
  // the cached ones.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  b->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height, SDL_WINDOW_RESIZABLE);
  if (!b->window_) {
    error = std::string("SDL window: ") + SDL_GetError();
    return nullptr;
  }
  Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  b->renderer_ = SDL_CreateRenderer(b->window_, -1, flags);
  // The fallback asks for a software renderer alone, without the vsync flag.
  if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!b->renderer_) {
    error = std::string("SDL renderer: ") + SDL_GetError();
    return nullptr;
  }
  // SDL now scales and centres the logical area in the window and keeps its proportions when the
  // window is resized.
  SDL_RenderSetLogicalSize(b->renderer_, logicalWidth, logicalHeight);
  SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
  // Without target textures the frame is drawn straight into the window (scaled by SDL).
  b->frame_ = SDL_CreateTexture(b->renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                logicalWidth, logicalHeight);
  b->width_ = logicalWidth;
  b->height_ = logicalHeight;
  return b;
}

std::unique_ptr<RenderBackend> RenderBackend::OpenOffscreen(int width, int height,
                                                            std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "offscreen size must be positive";
    return nullptr;
  }
  std::unique_ptr<RenderBackend> b(new RenderBackend());
  b->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!b->surface_) {
    error = std::string("SDL surface: ") + SDL_GetError();
    return nullptr;
  }
  // The renderer draws into surface_ without owning it, so the surface must outlive the renderer.
  b->renderer_ = SDL_CreateSoftwareRenderer(b->surface_);
  if (!b->renderer_) {
    error = std::string("SDL software renderer: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
  b->width_ = width;
  b->height_ = height;
  return b;
}

RenderBackend::~RenderBackend() {
  // Order matters: destroying a renderer also frees its textures, so they go first, while their
  // handles are still valid. The window and the surface follow the renderer that draws on them,
  // and the video subsystem goes last.
  if (frame_) SDL_DestroyTexture(frame_);
  if (lightMap_) SDL_DestroyTexture(lightMap_);
  for (auto& [id, e] : textures_) SDL_DestroyTexture(e.texture);
  textures_.clear();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SDL_Texture* RenderBackend::TextureFor(const Pixels& pixels) {
  auto it = textures_.find(pixels.id());
  if (it != textures_.end()) return it->second.texture;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, pixels.surface());
  // A failure is not remembered, so the next draw tries again.
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // The weak pointer lets the picture die while its texture is cached. Ids count upwards, so a
  // leftover entry is not mistaken for a newer picture before SweepTextures removes it.
  textures_.emplace(pixels.id(), Entry{pixels.weak_from_this(), t});
  return t;
}

void RenderBackend::SweepTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      SDL_DestroyTexture(it->second.texture);
      // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void RenderBackend::BeginFrame() {
  if (frame_) SDL_SetRenderTarget(renderer_, frame_);
}

bool RenderBackend::BeginLightMap(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  if (!lightMap_ && !lightMapFailed_) {
    lightMap_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  width_, height_);
    // Remembers the failure so that creation is not attempted again every frame.
    lightMapFailed_ = !lightMap_;
    // MOD multiplies what lies below: a white map changes nothing, and a map value of 128 turns a
    // frame value of 200 into about 100.
    if (lightMap_) SDL_SetTextureBlendMode(lightMap_, SDL_BLENDMODE_MOD);
  }
  if (!lightMap_ || SDL_SetRenderTarget(renderer_, lightMap_) != 0) return false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
  SDL_RenderClear(renderer_);
  return true;
}

void RenderBackend::EndLightMap() {
  SDL_SetRenderTarget(renderer_, frame_);
  // The copy obeys the clip, so a leftover one would leave part of the frame unlit.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderCopy(renderer_, lightMap_, nullptr, nullptr);
}

void RenderBackend::Present() {
  if (frame_) {
    // A null target is the window itself; until here drawing went into the frame texture.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // The null destination means the whole logical area, so the black just cleared stays visible
    // as bars around it.
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  }
  SDL_RenderPresent(renderer_);
}

bool RenderBackend::SavePng(const std::filesystem::path& file, std::string& error) const {
  if (!surface_) {
    error = "only an offscreen target can be saved directly";
    return false;
  }
  std::error_code ec;
  // The error code is not looked at: if the folder could not be made, the save below fails and
  // reports it.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (IMG_SavePNG(surface_, file.string().c_str()) != 0) {
    error = IMG_GetError();
    return false;
  }
  return true;
}

std::uint32_t RenderBackend::PixelAt(int x, int y) const {
  // 0 is also the value of a fully transparent black pixel, so it does not prove that the point
  // was outside.
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) +
                                                    y * surface_->pitch);
  return row[x];
}

}  // namespace engine
