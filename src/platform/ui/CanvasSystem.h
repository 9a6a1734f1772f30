// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Subsystem.h"
#include "platform/render/OverlayDrawer.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

class Canvas;
class Engine;
class LayoutSettings;
class GameObject;
class RenderContext;

/// The UI as a whole: the canvases, their layout each frame, drawing them over the world in
/// order, and pointer raycasts against their graphics.
class CanvasSystem : public Subsystem, public OverlayDrawer {
 public:
  explicit CanvasSystem(Engine& engine);
  ~CanvasSystem() override;

  std::uint64_t AddCanvas(Canvas* c);
  void RemoveCanvas(Canvas* c);
  /// Active root canvases in drawing order.
  std::vector<Canvas*> rootCanvases() const;

  /// Fits root canvases to the screen and, for each canvas whose tree changed since it was last
  /// laid out (see GameObject::hierarchyVersion, LayoutSettings), re-places moved rectangles
  /// and runs layout groups and size fitters. Done after LateUpdate, before drawing and before
  /// every raycast; a canvas that did not change costs next to nothing.
  void UpdateLayout();
  /// The whole layout of every canvas now, changed or not.
  void ForceLayout();
  void AddLayoutSettings(LayoutSettings* s) { settings_.push_back(s); }
  void RemoveLayoutSettings(LayoutSettings* s) { std::erase(settings_, s); }
  /// Canvases laid out in the last UpdateLayout (for tests and benchmarks).
  int canvasesLaidOut() const { return canvasesLaidOut_; }
  /// Every raycast-target graphic under a screen point, topmost first. Canvas groups that do
  /// not block, masks and the graphics' own hit tests are honoured.
  std::vector<RaycastResult> RaycastAll(Vec2 screen);

  void DrawOverlay(RenderContext& ctx) override;
  int OverlayOrder() const override { return 100; }
  void AfterLateUpdate() override { UpdateLayout(); }
  /// Graphics drawn in the last frame.
  int graphicsDrawn() const { return graphicsDrawn_; }

 private:
  void Layout(bool force);
  void DrawNode(GameObject* go, float alpha, RenderContext& ctx);
  void RaycastNode(GameObject* go, Vec2 p, bool blocked, Canvas* root, int& depth,
                   std::vector<RaycastResult>& out);

  Engine& engine_;
  std::vector<Canvas*> canvases_;
  std::vector<LayoutSettings*> settings_;
  int canvasesLaidOut_ = 0;
  std::uint64_t nextSerial_ = 1;
  int graphicsDrawn_ = 0;
};

}  // namespace engine
