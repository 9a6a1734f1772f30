// SPDX-License-Identifier: MIT
#include "platform/render/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace engine {

Sprite SpriteCache::Load(std::string_view name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  if (reported_.count(name)) return {};
  auto file = Resources::Resolve(name, {".svg", ".png"});
  if (!file) {
    reported_.emplace(name);
    if (Resources::IsSafeName(name))
      Log::Error("picture not found: \"" + std::string(name) +
                 "\" (no .svg or .png under assets/resources)");
    return {};
  }
  auto pixels = Pixels::Adopt(IMG_Load(file->string().c_str()));
  if (!pixels) {
    reported_.emplace(name);
    Log::Error("picture \"" + std::string(name) + "\" (" + file->string() +
               ") cannot be read: " + IMG_GetError());
    return {};
  }
  Sprite s = Sprite::FromPixels(std::string(name), std::move(pixels));
  cache_.emplace(std::string(name), s);
  return s;
}

std::vector<Sprite> SpriteCache::LoadAll(std::string_view folder) {
  std::vector<Sprite> out;
  for (const auto& name : Resources::ListAll(folder, {".svg", ".png"}))
    if (Sprite s = Load(name)) out.push_back(std::move(s));
  return out;
}

bool SpriteCache::Exists(std::string_view name) {
  return Resources::IsSafeName(name) && Resources::Resolve(name, {".svg", ".png"}).has_value();
}

}  // namespace engine
