// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/core/Fields.h"
#include "platform/core/Math.h"
#include "platform/render/Pixels.h"

namespace engine {

/// The shared description of one picture: its resource name and pixels. A picture read from a
/// file is decoded the first time it is drawn (Decoded()); until then only its size is known.
struct SpriteData {
  std::string name;
  /// The decoded pixels (empty until Decoded() for a picture read from a file).
  mutable std::shared_ptr<Pixels> pixels;
  /// Pixels per world unit (100, as the art is drawn): a 100 px picture is 1 unit wide.
  float pixelsPerUnit = 100;
  /// A picture not decoded yet: its file and its size in pixels.
  std::filesystem::path file;
  int width = 0, height = 0;

  /// The pixels, decoded now if need be; empty (after one logged error naming the picture)
  /// when the file cannot be read.
  const std::shared_ptr<Pixels>& Decoded() const;
  bool usable() const { return pixels || (!file.empty() && !failed_); }

 private:
  mutable std::mutex decodeMutex_;
  mutable bool failed_ = false;
};

/// A picture by resource name ("UITexture/UiPanel/RoleImg/1000"), a cheap shared handle. An
/// empty Sprite draws nothing. Pictures come from assets/resources/<name>.svg or .png, decoded
/// once per engine (see SpriteCache).
class Sprite {
 public:
  Sprite() = default;
  explicit Sprite(std::shared_ptr<const SpriteData> data) : data_(std::move(data)) {}
  /// The picture of that resource name; empty (after one logged error naming it) when missing.
  static Sprite Load(std::string_view name);
  /// A sprite over pixels made at run time (not cached by name).
  static Sprite FromPixels(std::string name, std::shared_ptr<Pixels> pixels,
                           float pixelsPerUnit = 100);

  explicit operator bool() const { return data_ && data_->usable(); }
  /// The resource name ("" when empty).
  const std::string& name() const;
  /// Size in pixels.
  int width() const;
  int height() const;
  Rect rect() const { return {0, 0, static_cast<float>(width()), static_cast<float>(height())}; }
  float pixelsPerUnit() const { return data_ ? data_->pixelsPerUnit : 100.f; }
  /// Size in world units (pixels / pixelsPerUnit).
  Vec2 worldSize() const;
  /// The pixels, decoded on first use.
  const Pixels* pixels() const { return data_ ? data_->Decoded().get() : nullptr; }
  const std::shared_ptr<const SpriteData>& data() const { return data_; }

  bool operator==(const Sprite& o) const { return data_ == o.data_; }

 private:
  std::shared_ptr<const SpriteData> data_;
};

/// Sprite fields are written in templates as the resource name string (null: none).
template <>
struct FieldCodec<Sprite> {
  static bool Read(const Json& j, Sprite& v, FieldContext& ctx);
  static Json Write(const Sprite& v, FieldContext&) {
    if (!v) return nullptr;
    return v.name();
  }
};

}  // namespace engine
