// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

class RenderContext;

/// Something drawn over the world each frame, unlit (the UI canvases). Registered with the
/// RenderSystem by its owner, which removes it again before it goes.
class OverlayDrawer {
 public:
  virtual ~OverlayDrawer() = default;
  virtual void DrawOverlay(RenderContext& ctx) = 0;
  /// Lower draws first.
  virtual int OverlayOrder() const { return 0; }
};

}  // namespace engine
