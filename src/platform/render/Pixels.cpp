// SPDX-License-Identifier: MIT
#include "platform/render/Pixels.h"

#include <SDL.h>

#include <atomic>

namespace engine {
namespace {

// Owns decoded ARGB pictures and derives their grey and silhouette versions. Blank and MakeVariant
// both finish in Adopt, which settles format and blend mode, so a variant is a full Pixels with
// its own id.
std::uint64_t NextPixelsId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

}  // namespace

Pixels::Pixels(SDL_Surface* s) : surface_(s), id_(NextPixelsId()) {}

Pixels::~Pixels() { SDL_FreeSurface(surface_); }

std::shared_ptr<Pixels> Pixels::Adopt(SDL_Surface* surface) {
  if (!surface) return nullptr;
  SDL_Surface* s = surface;
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // The source is freed even when the conversion failed, so the caller must not touch it after
    // this call.
    SDL_FreeSurface(surface);
    if (!s) return nullptr;
  }
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
  return std::shared_ptr<Pixels>(new Pixels(s));
}

std::shared_ptr<Pixels> Pixels::Blank(int w, int h) {
  // Sizes below 1 become 1: a 0 x 5 request gives 1 x 5.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, w < 1 ? 1 : w, h < 1 ? 1 : h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, 0);
  return Adopt(s);
}

int Pixels::width() const { return surface_->w; }
int Pixels::height() const { return surface_->h; }

std::shared_ptr<const Pixels> Pixels::Get(Variant v) const {
  if (v == Variant::Normal) return shared_from_this();
  // The lock keeps two threads from building the same variant at once.
  std::lock_guard lock(variantMutex_);
  auto& slot = v == Variant::Grey ? grey_ : silhouette_;
  // A failed build leaves the slot empty, so the next call tries again.
  if (!slot) slot = MakeVariant(v);
  return slot;
}

std::shared_ptr<Pixels> Pixels::MakeVariant(Variant v) const {
  // Converting to the same format serves as a copy; the original stays unchanged.
  SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!copy) return nullptr;
  SDL_LockSurface(copy);
  for (int y = 0; y < copy->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch);
    for (int x = 0; x < copy->w; ++x) {
      Uint32 p = row[x];
      Uint32 a = p & 0xff000000u;
      if (v == Variant::Silhouette) {
        row[x] = a | 0x00ffffffu;
      } else {
        Uint32 r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        // The weights add up to 256, so the shift divides them out: white stays 255 and pure red
        // becomes 76.
        Uint32 l = (r * 77 + g * 150 + b * 29) >> 8;
        row[x] = a | (l << 16) | (l << 8) | l;
      }
    }
  }
  SDL_UnlockSurface(copy);
  return Adopt(copy);
}

}  // namespace engine
