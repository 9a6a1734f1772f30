// SPDX-License-Identifier: MIT
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light2D.h"
#include "platform/render/OverlayDrawer.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"

namespace engine {
namespace {

// Draws each frame from registered raw pointers to renderers, cameras, lights and overlays, which
// must be unregistered before they die. Render and SaveScreenshot both end in DrawFrame, which
// runs the before-draw callbacks, picks a camera and light, culls and sorts the renderers, draws
// them, then lays the overlays on top. The open functions replace the backend and set the size
// that later screenshots use. The draw, light and key lists are members refilled per frame, so
// their storage is reused and DrawFrame must not be re-entered.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height &&
         b.y <= a.y + a.height;
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) {}

// Members die in reverse order of declaration, which would keep the backend until nearly last; the
// reset frees it first.
RenderSystem::~RenderSystem() { backend_.reset(); }

bool RenderSystem::OpenWindow(int width, int height, const std::string& title, bool vsync) {
  // Checked before the old backend is dropped, so a rejected size leaves the current one working.
  if (width <= 0 || height <= 0) {
    Log::Error("OpenWindow: the size " + std::to_string(width) + "x" + std::to_string(height) +
               " is not valid");
    return false;
  }
  auto [lw, lh] = LogicalSize(width, height);
  backend_.reset();
  std::string error;
  backend_ = RenderBackend::OpenWindow(width, height, lw, lh, title, vsync, error);
  if (!backend_) {
    Log::Error("cannot open the window: " + error);
    return false;
  }
  // Stored only on success: after a failed open the backend is gone but the previous size remains,
  // and SaveScreenshot opens its offscreen target with it.
  width_ = lw;
  height_ = lh;
  windowClosed_ = false;
  engine_.renderThisFrame = true;
  return true;
}

// Cross-multiplying compares the ratios without fractions. 2560x1080 gives 23040 > 17280, so it is
// too wide and becomes 1920x1080; 1920x1200 gives 17280 < 19200, so the width stays and the height
// becomes 1080.
std::pair<int, int> RenderSystem::LogicalSize(int width, int height) {
  if (width * 9 > height * 16) return {height * 16 / 9, height};
  return {width, width * 9 / 16};
}

bool RenderSystem::OpenOffscreen(int width, int height) {
  backend_.reset();
  std::string error;
  backend_ = RenderBackend::OpenOffscreen(width, height, error);
  if (!backend_) {
    Log::Error("cannot open the offscreen target: " + error);
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

void RenderSystem::CloseBackend() { backend_.reset(); }

bool RenderSystem::hasWindow() const { return backend_ && backend_->isWindow(); }

void RenderSystem::NotifyWindowClosed() {
  windowClosed_ = true;
  engine_.Quit();
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file) {
  if (!backend_ && !OpenOffscreen(width_, height_)) return false;
  std::string error;
  bool ok;
  if (backend_->isWindow()) {
    // A window's frame is drawn again into a temporary offscreen target of the logical size, so
    // the before-draw callbacks run once more and the frame statistics are replaced.
    auto shot = RenderBackend::OpenOffscreen(width_, height_, error);
    if (!shot) {
      Log::Error("screenshot " + file.string() + ": " + error);
      return false;
    }
    {
      RenderContext ctx(*shot);
      DrawFrame(ctx);
    }
    ok = shot->SavePng(file, error);
  } else {
    RenderFrame();
    ok = backend_->SavePng(file, error);
  }
  if (!ok)
    Log::Error("screenshot " + file.string() + " cannot be written: " + error);
  else
    Log::Info("screenshot written: " + file.string());
  return ok;
}

void RenderSystem::RenderFrame() {
  if (!backend_) return;
  {
    RenderContext ctx(*backend_);
    DrawFrame(ctx);
  }
  backend_->Present();
  // Every 120th frame drops textures whose pixels are gone, so they do not pile up.
  if (++framesDrawn_ % 120 == 0) backend_->SweepTextures();
}

void RenderSystem::DrawFrame(RenderContext& ctx) {
  // Runs before culling and sorting, so transforms moved here count in this same frame. A callback
  // must not add or remove before-draw entries, as that would invalidate this loop.
  for (auto& [owner, fn] : beforeDraw_) fn();
  stats_ = {};
  Camera* cam = mainCamera();
  const Color light = globalLight();
  if (!cam) ctx.Clear(Color::Black());
  if (cam) {
    Vec3 c = cam->transform().position();
    ctx.SetView({c.x, c.y}, cam->orthographicSize());
    Rect view = ctx.visibleWorld();
    drawList_.clear();
    lightList_.clear();
    for (Renderer* r : renderers_) {
      if (!r->gameObject() || !r->isActiveAndEnabled()) continue;
      Rect b;
      if (r->WorldBounds(b) && !Overlaps(b, view)) continue;
      (r->isLight() ? lightList_ : drawList_).push_back(r);
    }
    SortForDrawing(drawList_);
    SortForDrawing(lightList_);
    // With lights in view the world is drawn as it is and then multiplied by a light map: the
    // global light plus every light renderer. Otherwise the global light tints each draw. Either
    // way the background, the ground beyond every picture, darkens with the rest.
    const bool lightMap = !lightList_.empty();
    // With a light map the global light enters through BeginLightMap, so tinting here too would
    // apply it twice. At light 0.5 a background of 0.8 is cleared to 0.8 and later multiplied to
    // 0.4; without the map it is cleared to 0.4 directly.
    ctx.SetLight(lightMap ? Color::White() : light);
    ctx.Clear(lightMap ? cam->backgroundColor() : cam->backgroundColor() * light);
    for (Renderer* r : drawList_) r->Draw(ctx);
    if (lightMap) {
      if (ctx.BeginLightMap(light)) {
        for (Renderer* r : lightList_) r->Draw(ctx);
        ctx.EndLightMap();
      } else {
        for (Renderer* r : lightList_) r->Draw(ctx);  // no light map here: drawn as glows
      }
    }
    stats_.renderersDrawn = static_cast<int>(drawList_.size() + lightList_.size());
  }
  // Sorting a copy keeps the registration order intact, and the stable sort lets overlays of equal
  // order draw in that order.
  std::vector<OverlayDrawer*> overlays = overlays_;
  std::stable_sort(overlays.begin(), overlays.end(), [](OverlayDrawer* a, OverlayDrawer* b) {
    return a->OverlayOrder() < b->OverlayOrder();
  });
  for (OverlayDrawer* o : overlays) o->DrawOverlay(ctx);
  stats_.drawCalls = ctx.drawCalls();
}

// Reads each z once instead of in every comparison. Within one layer and order, z 5 draws before z
// 1, so the nearer picture lands on top. The serial settles the remaining ties, since
// RemoveRenderer shuffles the list and its order says nothing about age.
void RenderSystem::SortForDrawing(std::vector<Renderer*>& list) {
  keyed_.clear();
  keyed_.reserve(list.size());
  for (Renderer* r : list) keyed_.emplace_back(r->transform().position().z, r);
  std::sort(keyed_.begin(), keyed_.end(), [](const auto& a, const auto& b) {
    const Renderer* x = a.second;
    const Renderer* y = b.second;
    if (x->sortingLayer() != y->sortingLayer()) return x->sortingLayer() < y->sortingLayer();
    if (x->sortingOrder() != y->sortingOrder()) return x->sortingOrder() < y->sortingOrder();
    if (a.first != b.first) return a.first > b.first;
    return x->serial() < y->serial();
  });
  for (std::size_t i = 0; i < list.size(); ++i) list[i] = keyed_[i].second;
}

Camera* RenderSystem::mainCamera() const {
  Camera* first = nullptr;
  for (Camera* c : cameras_) {
    if (!c->gameObject() || !c->isActiveAndEnabled()) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

// Sums the enabled global lights, then clamps: two white ones at intensity 0.7 add up to 1.4 and
// give 1. The flag separates no global light, which gives white, from one at intensity 0, which
// gives black.
Color RenderSystem::globalLight() const {
  bool any = false;
  Color sum{0, 0, 0, 1};
  for (Light2D* l : lights_) {
    if (!l->gameObject() || !l->isActiveAndEnabled()) continue;
    if (l->lightType() != Light2D::LightType::Global) continue;
    Color c = l->color();
    float i = l->intensity();
    sum = {sum.r + c.r * i, sum.g + c.g * i, sum.b + c.b * i, 1};
    any = true;
  }
  if (!any) return Color::White();
  return {Clamp01(sum.r), Clamp01(sum.g), Clamp01(sum.b), 1};
}

// The index is taken before the push, so it is the new slot. A renderer must be added only once,
// or its first slot loses its index entry.
std::uint64_t RenderSystem::AddRenderer(Renderer* r) {
  rendererIndex_[r] = renderers_.size();
  renderers_.push_back(r);
  return nextSerial_++;
}

void RenderSystem::RemoveRenderer(Renderer* r) {
  auto it = rendererIndex_.find(r);
  if (it == rendererIndex_.end()) return;
  std::size_t i = it->second;
  rendererIndex_.erase(it);
  // Fills the gap with the last renderer to avoid shifting the rest: removing B from A, B, C, D
  // leaves A, D, C, with D's index now 1.
  if (i + 1 != renderers_.size()) {
    renderers_[i] = renderers_.back();
    rendererIndex_[renderers_[i]] = i;
  }
  renderers_.pop_back();
}

void RenderSystem::AddCamera(Camera* c) { cameras_.push_back(c); }
void RenderSystem::RemoveCamera(Camera* c) { std::erase(cameras_, c); }
void RenderSystem::AddLight(Light2D* l) { lights_.push_back(l); }
void RenderSystem::RemoveLight(Light2D* l) { std::erase(lights_, l); }
void RenderSystem::AddOverlay(OverlayDrawer* o) { overlays_.push_back(o); }
void RenderSystem::RemoveOverlay(OverlayDrawer* o) { std::erase(overlays_, o); }
void RenderSystem::AddBeforeDraw(const void* owner, std::function<void()> fn) {
  beforeDraw_.emplace_back(owner, std::move(fn));
}
// Removes every callback registered under this owner; the pointer is only compared, never
// dereferenced.
void RenderSystem::RemoveBeforeDraw(const void* owner) {
  std::erase_if(beforeDraw_, [owner](const auto& e) { return e.first == owner; });
}

void RenderSystem::Render() { RenderFrame(); }

}  // namespace engine
