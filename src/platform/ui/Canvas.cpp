// SPDX-License-Identifier: MIT
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// Registers canvases with the CanvasSystem, fits root canvases to the screen and converts points
// between screen pixels and canvas units. FitScreen sets scale, size and position together so that
// world units match pixels, which is why the conversions and scaleFactor need only the transform.
// Awake and OnEnable fit the canvas straight away.
Canvas::Canvas() { serial_ = Engine::Instance().Service<CanvasSystem>().AddCanvas(this); }

Canvas::~Canvas() {
  // At shutdown the engine or its CanvasSystem may already be gone, and then there is nothing to
  // leave.
  if (Engine::Exists())
    if (auto* cs = Engine::Instance().FindService<CanvasSystem>()) cs->RemoveCanvas(this);
}

void Canvas::SetWorldCamera(Camera* c) { worldCamera_ = c; }

void Canvas::ForceUpdateCanvases() {
  if (Engine::Exists()) Engine::Instance().Service<CanvasSystem>().ForceLayout();
}

bool Canvas::isRootCanvas() const {
  GameObject* go = gameObject();
  if (!go) return false;
  for (GameObject* g = go->parent(); g; g = g->parent())
    if (g->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  // The walk does not stop at the first match, so the topmost canvas wins; with none above, it is
  // this one.
  Canvas* root = this;
  GameObject* go = gameObject();
  for (GameObject* g = go ? go->parent() : nullptr; g; g = g->parent())
    if (auto* c = g->GetComponent<Canvas>()) root = c;
  return root;
}

float Canvas::scaleFactor() const {
  if (!gameObject()) return 1;
  Vec3 s = transform().lossyScale();
  return std::fabs(s.y) > 1e-6f ? std::fabs(s.y) : 1.f;
}

void Canvas::FitScreen() {
  GameObject* go = gameObject();
  if (!go || !isRootCanvas()) return;
  Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  auto* scaler = go->GetComponent<CanvasScaler>();
  float s =
      scaler && scaler->enabled() ? scaler->ScaleFor(screen) : CanvasScaler::DefaultScale(screen);
  // Written as a negated test so that NaN also falls back to 1, as s is a divisor below.
  if (!(s > 1e-4f)) s = 1;
  auto* rt = go->GetOrAddComponent<RectTransform>();
  Transform& t = go->transform();
  Vec3 parentScale = go->parent() ? go->parent()->transform().lossyScale() : Vec3::One();
  auto div = [](float a, float b) { return std::fabs(b) < 1e-6f ? a : a / b; };
  // Cancels the parent's scale: for s = 2 under a parent scaled 0.5, the local scale is 4 and the
  // world scale 2. A parent scale near zero leaves s as it is.
  Vec3 wantScale{div(s, parentScale.x), div(s, parentScale.y), 1};
  if (t.localScale() != wantScale) t.SetLocalScale(wantScale);
  rt->SetPivot({0.5f, 0.5f});
  rt->SetAnchors({0, 0}, {0, 0});
  // A 1920x1080 screen at s = 1.5 gives a canvas of 1280x720 units.
  rt->SetSizeDelta({screen.x / s, screen.y / s});
  // Screen pixels are the UI's world units: the canvas centre sits at the screen centre.
  Vec3 pos = t.position();
  // Half the screen is right only with the central pivot set above; z is kept.
  if (pos.x != screen.x / 2 || pos.y != screen.y / 2)
    t.SetPosition({screen.x / 2, screen.y / 2, pos.z});
}

Vec2 Canvas::ScreenToCanvasPoint(Vec2 screen) const {
  return gameObject() ? transform().InverseTransformPoint(screen) : screen;
}

Vec2 Canvas::CanvasToScreenPoint(Vec2 canvas) const {
  return gameObject() ? transform().TransformPoint(canvas) : canvas;
}

void Canvas::Awake() { FitScreen(); }
void Canvas::OnEnable() { FitScreen(); }

void Canvas::Fields(FieldVisitor& f) {
  f("renderMode", renderMode_);
  f("worldCamera", worldCamera_);
  f("sortingOrder", sortingOrder_);
  f("planeDistance", planeDistance_);
}

}  // namespace engine
