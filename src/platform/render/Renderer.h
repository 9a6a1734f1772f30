// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class RenderContext;

/// Base of everything drawn in the world (sprites, particles, tile maps, figures). Drawn in
/// order of sorting layer, then sorting order, then depth (greater z first, as it is farther
/// from the camera), then creation. Registered with the RenderSystem while it exists.
class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  /// Coarse ordering above the sorting order (lower first); 0 by default.
  int sortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(int layer) { sortingLayer_ = layer; }
  /// A light renderer (a street lamp's glow) is not drawn as a picture of the world: what it
  /// draws (colour times alpha) is added to the global light where it falls, so it lights what
  /// lies below it and the night never darkens it. False by default.
  bool isLight() const { return isLight_; }
  void SetIsLight(bool on) { isLight_ = on; }
  /// Creation order, the last tie-breaker.
  std::uint64_t serial() const { return serial_; }

  /// Draws this renderer; called only while it is active and enabled.
  virtual void Draw(RenderContext& ctx) = 0;
  /// The world rectangle it covers, for culling; false when it cannot tell (always drawn).
  virtual bool WorldBounds(Rect& /*out*/) const { return false; }

  void Fields(FieldVisitor& f) override;

 private:
  int sortingOrder_ = 0;
  int sortingLayer_ = 0;
  bool isLight_ = false;
  std::uint64_t serial_ = 0;
};

}  // namespace engine
