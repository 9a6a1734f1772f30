// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Pixels.h"

namespace engine {

class RenderBackend;

/// A corner of a drawn triangle: position (world units or screen pixels, see the draw call),
/// colour (multiplies the texture) and texture coordinate (0..1, v downwards from the top).
struct Vertex {
  Vec2 position;
  Color color;
  Vec2 uv;
};

enum class BlendMode { Alpha, Additive };

/// Drawing for one frame on one backend. World draws go through the camera view and are
/// multiplied by the light colour; screen draws (the UI) use screen pixels with the origin at
/// the bottom left and are never lit.
class RenderContext {
 public:
  explicit RenderContext(RenderBackend& backend);
  ~RenderContext();
  RenderContext(const RenderContext&) = delete;
  RenderContext& operator=(const RenderContext&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  void Clear(Color c);

  /// The world view: the centre in world units and half the visible height.
  void SetView(Vec2 center, float halfHeight);
  void SetLight(Color light) { light_ = light; }
  Color light() const { return light_; }
  /// World point to screen pixels (origin bottom left).
  Vec2 WorldToScreen(Vec2 world) const;
  /// The world rectangle the view shows.
  Rect visibleWorld() const;

  /// Triangles in world units (`indices` may be empty for a plain triangle list).
  void DrawWorld(const Pixels* texture, const std::vector<Vertex>& vertices,
                 const std::vector<int>& indices, BlendMode blend = BlendMode::Alpha,
                 bool lit = true);
  /// A textured rectangle `local` (units) placed by `m`; uv flipped on request. A non-zero
  /// `flashPhase` blends the picture towards `flash` (a hurt flash), alpha kept.
  void DrawWorldQuad(const Pixels* texture, const Affine2& m, Rect local, Color color,
                     bool flipX = false, bool flipY = false, Color flash = Color::White(),
                     float flashPhase = 0, BlendMode blend = BlendMode::Alpha);
  /// Triangles in screen pixels.
  void DrawScreen(const Pixels* texture, const std::vector<Vertex>& vertices,
                  const std::vector<int>& indices, BlendMode blend = BlendMode::Alpha);

  /// Between these, world draws go into the light map (cleared to `light`): they add their
  /// colour times alpha, untinted, and the map then multiplies everything drawn before. False
  /// (nothing changes) when the backend has no light map.
  bool BeginLightMap(Color light);
  void EndLightMap();

  /// Clipping in screen pixels; nested clips intersect.
  void PushClip(Rect screen);
  void PopClip();
  bool clipEmpty() const { return clipEmpty_; }

  int drawCalls() const { return drawCalls_; }

 private:
  void Submit(const Pixels* texture, const std::vector<Vertex>& vertices,
              const std::vector<int>& indices, BlendMode blend, bool world, bool lit);
  void ApplyClip();

  struct Scratch;
  RenderBackend& backend_;
  std::unique_ptr<Scratch> scratch_;
  int width_, height_;
  Vec2 center_{0, 0};
  float pixelsPerUnit_ = 72;
  Color light_ = Color::White();
  std::vector<Rect> clips_;
  bool clipEmpty_ = false;
  bool lightPass_ = false;
  int drawCalls_ = 0;
};

}  // namespace engine
