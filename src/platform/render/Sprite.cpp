// SPDX-License-Identifier: MIT
#include "platform/render/Sprite.h"

#include <SDL_image.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteCache.h"

namespace engine {

// Gives sprites their pixels and size. Load goes through the engine's SpriteCache, while
// FromPixels wraps pixels already in memory; copies of a Sprite share one SpriteData, so a picture
// decoded through one is decoded for all.
Sprite Sprite::Load(std::string_view name) {
  if (!Engine::Exists()) return {};
  return Engine::Instance().Service<SpriteCache>().Load(name);
}

Sprite Sprite::FromPixels(std::string name, std::shared_ptr<Pixels> pixels, float pixelsPerUnit) {
  auto data = std::make_shared<SpriteData>();
  data->name = std::move(name);
  data->pixels = std::move(pixels);
  // Zero or negative falls back to 100, as worldSize divides by this.
  data->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.f;
  return Sprite(std::move(data));
}

const std::string& Sprite::name() const {
  static const std::string none;
  return data_ ? data_->name : none;
}

int Sprite::width() const {
  if (!data_) return 0;
  // The recorded size stands in until the pixels exist.
  return data_->pixels ? data_->pixels->width() : data_->width;
}
int Sprite::height() const {
  if (!data_) return 0;
  return data_->pixels ? data_->pixels->height() : data_->height;
}

const std::shared_ptr<Pixels>& SpriteData::Decoded() const {
  if (pixels || file.empty()) return pixels;
  std::lock_guard lock(decodeMutex_);
  // Another thread may have decoded the file, or failed to, during the wait for the lock. Checking
  // again keeps it to one attempt and one logged error.
  if (pixels || failed_) return pixels;
  pixels = Pixels::Adopt(IMG_Load(file.string().c_str()));
  if (!pixels) {
    failed_ = true;
    Log::Error("picture \"" + name + "\" (" + file.string() +
               ") cannot be read: " + IMG_GetError());
  } else if (pixels->width() != width || pixels->height() != height) {
    // The decoded size takes over from here: a 100 px header over a 200 px picture turns 1 unit
    // into 2.
    Log::Warning("picture \"" + name + "\" is " + std::to_string(pixels->width()) + "x" +
                 std::to_string(pixels->height()) + " px, its header said " +
                 std::to_string(width) + "x" + std::to_string(height));
  }
  return pixels;
}

Vec2 Sprite::worldSize() const {
  float ppu = pixelsPerUnit();
  return {static_cast<float>(width()) / ppu, static_cast<float>(height()) / ppu};
}

bool FieldCodec<Sprite>::Read(const Json& j, Sprite& v, FieldContext& ctx) {
  if (j.is_null()) {
    v = {};
    return true;
  }
  if (!j.is_string()) return false;
  std::string name = j.get<std::string>();
  if (name.empty()) {
    v = {};
    return true;
  }
  v = Sprite::Load(name);
  // A missing picture is reported through ctx.errors yet still counts as read; false is kept for
  // values of the wrong type.
  if (!v) ctx.errors.push_back(ctx.where + ": picture \"" + name + "\" not found");
  return true;
}

}  // namespace engine
