// SPDX-License-Identifier: MIT
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"

namespace engine {

// Converts points between world, viewport and screen space for an orthographic camera, which is
// registered with the render system from construction to destruction. Viewport space is the middle
// step: 0 to 1 spans the view, with 0.5 at the camera's position, and screen space is that
// multiplied by the pixel size. The world conversions use the camera's position, half height and
// aspect ratio, not its rotation.
Camera::Camera() { Engine::Instance().Service<RenderSystem>().AddCamera(this); }

Camera::~Camera() {
  if (Engine::Exists())
    if (auto* rs = Engine::Instance().FindService<RenderSystem>()) rs->RemoveCamera(this);
}

Camera* Camera::main() {
  if (!Engine::Exists()) return nullptr;
  auto* rs = Engine::Instance().FindService<RenderSystem>();
  return rs ? rs->mainCamera() : nullptr;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

float Camera::aspect() const {
  int h = pixelHeight();
  // A height of zero gives 1 instead of a division by zero.
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.f;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 c = transform().position();
  float hh = orthographicSize_, hw = orthographicSize_ * aspect();
  // With size 5 and aspect 2, `hw` is 10, so a point 5 units right of the camera gets x = 5 / 20 +
  // 0.5 = 0.75. z becomes the offset from the camera.
  return {(world.x - c.x) / (2 * hw) + 0.5f, (world.y - c.y) / (2 * hh) + 0.5f, world.z - c.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  Vec3 c = transform().position();
  float hh = orthographicSize_, hw = orthographicSize_ * aspect();
  return {c.x + (v.x - 0.5f) * 2 * hw, c.y + (v.y - 0.5f) * 2 * hh, c.z + v.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
  return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Rect Camera::WorldRect() const {
  Vec3 c = transform().position();
  float hh = orthographicSize_, hw = orthographicSize_ * aspect();
  return {c.x - hw, c.y - hh, 2 * hw, 2 * hh};
}

void Camera::Fields(FieldVisitor& f) {
  f("orthographicSize", orthographicSize_);
  f("backgroundColor", backgroundColor_);
  // The visitor is given the field itself, so a size just read still has to pass through the
  // setter.
  if (f.mode() == FieldVisitor::Mode::Read) SetOrthographicSize(orthographicSize_);
}

}  // namespace engine
