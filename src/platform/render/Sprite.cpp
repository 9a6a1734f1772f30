// SPDX-License-Identifier: MIT
#include "platform/render/Sprite.h"

#include "platform/core/Engine.h"
#include "platform/render/SpriteCache.h"

namespace engine {

Sprite Sprite::Load(std::string_view name) {
  if (!Engine::Exists()) return {};
  return Engine::Instance().Service<SpriteCache>().Load(name);
}

Sprite Sprite::FromPixels(std::string name, std::shared_ptr<Pixels> pixels, float pixelsPerUnit) {
  auto data = std::make_shared<SpriteData>();
  data->name = std::move(name);
  data->pixels = std::move(pixels);
  data->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.f;
  return Sprite(std::move(data));
}

const std::string& Sprite::name() const {
  static const std::string none;
  return data_ ? data_->name : none;
}

int Sprite::width() const { return *this ? data_->pixels->width() : 0; }
int Sprite::height() const { return *this ? data_->pixels->height() : 0; }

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
  if (!v) ctx.errors.push_back(ctx.where + ": picture \"" + name + "\" not found");
  return true;
}

}  // namespace engine
