// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Subsystem.h"

namespace engine {

class Engine;
class Camera;
class Light2D;
class OverlayDrawer;
class RenderBackend;
class RenderContext;
class Renderer;

/// Drawing: the backend (a window or an offscreen software target), the world renderers, the
/// cameras and lights, and the overlays drawn on top (the UI). A frame clears to the main
/// camera's background and draws the world through the main camera, both multiplied by the
/// global light plus the light renderers (lamp glows), then the overlays, unlit. In a window every
/// engine frame is drawn; headless, a frame is drawn only for a screenshot.
class RenderSystem : public Subsystem {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;

  /// Opens a resizable window of `width` x `height`; drawing uses the largest 16:9 logical size
  /// that fits it and is letterboxed when the window is resized. Sets the engine to render every
  /// frame. False (with a logged error) when SDL cannot open it.
  bool OpenWindow(int width = kDefaultWidth, int height = kDefaultHeight,
                  const std::string& title = "Dusktown", bool vsync = true);
  /// The largest 16:9 size that fits `width` x `height`: what a window of that size draws.
  static std::pair<int, int> LogicalSize(int width, int height);
  /// An offscreen software target of exactly `width` x `height` (headless runs).
  bool OpenOffscreen(int width = kDefaultWidth, int height = kDefaultHeight);
  void CloseBackend();
  RenderBackend* backend() const { return backend_.get(); }
  bool hasWindow() const;
  /// Set once the player closed the window (reported by the input pump).
  bool windowClosed() const { return windowClosed_; }
  /// The window was closed: remembered, and the engine is asked to quit.
  void NotifyWindowClosed();

  /// The logical drawing size in pixels.
  int width() const { return width_; }
  int height() const { return height_; }

  /// Writes a PNG of the current frame as the window shows it (without letterbox bars). Headless
  /// the frame is drawn now on the offscreen target (opened at the default size if needed).
  /// False (with a logged error naming the file) when it cannot be written.
  bool SaveScreenshot(const std::filesystem::path& file);
  /// Draws a frame on the backend now (and shows it in a window).
  void RenderFrame();
  /// Draws the world and the overlays into `ctx`.
  void DrawFrame(RenderContext& ctx);

  Camera* mainCamera() const;
  /// The colour that multiplies the world: the enabled global lights' colour x intensity.
  Color globalLight() const;

  // Registration, done by the components themselves.
  std::uint64_t AddRenderer(Renderer* r);
  void RemoveRenderer(Renderer* r);
  void AddCamera(Camera* c);
  void RemoveCamera(Camera* c);
  void AddLight(Light2D* l);
  void RemoveLight(Light2D* l);
  void AddOverlay(OverlayDrawer* o);
  void RemoveOverlay(OverlayDrawer* o);
  /// `fn` runs at the start of every drawn frame (figures put their parts in their poses).
  void AddBeforeDraw(const void* owner, std::function<void()> fn);
  void RemoveBeforeDraw(const void* owner);
  std::size_t rendererCount() const { return renderers_.size(); }

  struct FrameStats {
    int renderersDrawn = 0;
    int drawCalls = 0;
  };
  const FrameStats& lastFrame() const { return stats_; }

  void Render() override;
  int Order() const override { return 100; }

 private:
  Engine& engine_;
  std::unique_ptr<RenderBackend> backend_;
  int width_ = kDefaultWidth, height_ = kDefaultHeight;
  bool windowClosed_ = false;
  std::vector<Renderer*> renderers_;
  std::unordered_map<Renderer*, std::size_t> rendererIndex_;
  std::uint64_t nextSerial_ = 1;
  std::vector<Camera*> cameras_;
  std::vector<Light2D*> lights_;
  std::vector<OverlayDrawer*> overlays_;
  std::vector<std::pair<const void*, std::function<void()>>> beforeDraw_;
  void SortForDrawing(std::vector<Renderer*>& list);

  std::vector<Renderer*> drawList_;
  std::vector<Renderer*> lightList_;
  std::vector<std::pair<float, Renderer*>> keyed_;
  FrameStats stats_;
  long framesDrawn_ = 0;
};

}  // namespace engine
