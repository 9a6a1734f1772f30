// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {

class Camera;

/// The root of a UI tree, drawn over the world and never lit. A root canvas (one with no canvas
/// above it) fills the screen: its rectangle is the screen size divided by the scale factor of
/// its CanvasScaler, and its object is placed so that UI world coordinates are screen pixels
/// (origin bottom left) whatever the render mode. Root canvases draw in order of sorting order,
/// then creation; inside a canvas, hierarchy order is drawing order (later siblings on top).
class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

  Canvas();
  ~Canvas() override;

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode m) { renderMode_ = m; }
  /// The camera of a camera-space canvas; kept for the event data, the canvas stays screen-space.
  Camera* worldCamera() const { return worldCamera_.get(); }
  void SetWorldCamera(Camera* c);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int o) { sortingOrder_ = o; }
  float planeDistance() const { return planeDistance_; }
  void SetPlaneDistance(float d) { planeDistance_ = d; }

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  /// Screen pixels per canvas unit.
  float scaleFactor() const;
  std::uint64_t serial() const { return serial_; }

  /// Runs the layout of every canvas now (it runs each frame after LateUpdate anyway).
  static void ForceUpdateCanvases();
  /// Sizes and places a root canvas for the current screen (done every frame by the UI).
  void FitScreen();
  /// Screen pixels to the canvas's own units (origin at its pivot, the screen centre) and back.
  Vec2 ScreenToCanvasPoint(Vec2 screen) const;
  Vec2 CanvasToScreenPoint(Vec2 canvas) const;

  /// The hierarchy version of the canvas's object when it was last laid out.
  std::uint64_t laidOutVersion() const { return laidOutVersion_; }
  void SetLaidOutVersion(std::uint64_t v) { laidOutVersion_ = v; }

  void Awake() override;
  void OnEnable() override;
  void Fields(FieldVisitor& f) override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
  int sortingOrder_ = 0;
  float planeDistance_ = 100;
  std::uint64_t serial_ = 0;
  std::uint64_t laidOutVersion_ = ~std::uint64_t{0};
};

}  // namespace engine
