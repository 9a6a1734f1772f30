// SPDX-License-Identifier: MIT
#include "level/player/UIArrowClearance.h"

#include <algorithm>

#include "level/player/GameUI.h"
#include "platform/core/GameObject.h"
#include "platform/input/Joystick.h"
#include "platform/render/Screen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

// The HUD's controls by their template names; the joystick sits beside the HUD on its canvas.
constexpr const char* kHudControls[] = {"HeadIcon", "DanYao",     "Food",   "Money",
                                        "DayTime",  "AttackType", "BtnJiHe"};
// Steps from the pointer's own place to the centre, then halvings toward the first clear step.
constexpr int kClearanceSteps = 48;
// The steps find the clear point to within 1/48 of the way and each halving doubles the precision:
// on a way of 960 pixels a step is 20 pixels, and five halvings bring that down to 0.625.
constexpr int kClearanceRefinements = 5;

// A fully transparent picture or an empty text still has a rectangle; counting it would push the
// pointer away from something the player cannot see.
bool ClearanceShows(const engine::Graphic& g) {
  if (!g.isActiveAndEnabled() || g.color().a <= 0) return false;
  if (const auto* text = dynamic_cast<const engine::Text*>(&g)) return !text->text().empty();
  return true;
}

engine::Rect ClearanceUnion(const engine::Rect& a, const engine::Rect& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.width, b.x + b.width);
  const float y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

engine::Rect ClearanceMoved(const engine::Rect& r, engine::Vec2 by) {
  return {r.x + by.x, r.y + by.y, r.width, r.height};
}

// With no controls the answer is false, so Clear leaves the pointer where it is.
bool ClearanceMeetsAny(const engine::Rect& box, std::span<const engine::Rect> controls) {
  return std::any_of(controls.begin(), controls.end(),
                     [&](const engine::Rect& c) { return UIArrowClearance::Meet(box, c); });
}

}  // namespace

// The comparisons are strict: spans 0 to 10 and 10 to 20 only touch, since 10 < 10 fails, and do
// not meet.
bool UIArrowClearance::Meet(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool UIArrowClearance::Bounds(engine::GameObject& root, engine::Rect& out) {
  bool any = false;
  for (engine::Graphic* g : root.GetComponentsInChildren<engine::Graphic>(false)) {
    if (!ClearanceShows(*g)) continue;
    const auto* rect = engine::RectTransform::Of(g->gameObject());
    if (!rect) continue;
    const engine::Rect r = rect->worldRect();
    // The first rectangle replaces whatever `out` held, so a caller may reuse one variable, as
    // GatherControls does. When nothing is shown `out` stays untouched and only the return value
    // tells.
    out = any ? ClearanceUnion(out, r) : r;
    any = true;
  }
  return any;
}

// The returned reference is to the member list, which a later call may replace; use it at once or
// copy it.
const std::vector<engine::Rect>& UIArrowClearance::Controls() {
  GameUI* hud = GameUI::Instance;
  const engine::GameObject* canvas = hud ? hud->gameObject() : nullptr;
  while (canvas && canvas->parent()) canvas = canvas->parent();
  const std::uint64_t version = canvas ? canvas->hierarchyVersion() : 0;
  const int width = engine::Screen::width(), height = engine::Screen::height();
  // `canvas_` serves only as a key to compare and is never dereferenced, so it may outlive the
  // object it pointed to. A change in any of the four values gathers the list again.
  if (canvas != canvas_ || version != canvasVersion_ || width != screenWidth_ ||
      height != screenHeight_) {
    controls_ = GatherControls();
    canvas_ = canvas;
    canvasVersion_ = version;
    screenWidth_ = width;
    screenHeight_ = height;
  }
  return controls_;
}

std::vector<engine::Rect> UIArrowClearance::GatherControls() {
  std::vector<engine::Rect> out;
  GameUI* hud = GameUI::Instance;
  if (!hud || !hud->gameObject()) return out;
  engine::GameObject* root = hud->gameObject();
  engine::Rect r;
  // A name that is not found, or a control that shows nothing, adds no rectangle.
  for (const char* name : kHudControls)
    if (engine::GameObject* control = root->FindPath(name))
      if (control->activeInHierarchy() && Bounds(*control, r)) out.push_back(r);
  if (engine::GameObject* canvas = root->parent())
    for (engine::Joystick* stick : canvas->GetComponentsInChildren<engine::Joystick>(false))
      if (Bounds(*stick->gameObject(), r)) out.push_back(r);
  return out;
}

engine::Vec2 UIArrowClearance::Clear(engine::Vec2 at, engine::Vec2 toward, const engine::Rect& box,
                                     std::span<const engine::Rect> controls) {
  // Returning `at` unchanged lets KeepOffTheControls see by plain comparison that no move is
  // needed.
  if (!ClearanceMeetsAny(box, controls)) return at;
  const engine::Vec2 way{toward.x - at.x, toward.y - at.y};
  // `t` is the fraction of the way covered. The box moves by the same shift as the pointer, so it
  // need not be centred on `at`.
  auto clearAt = [&](float t) {
    return !ClearanceMeetsAny(ClearanceMoved(box, {way.x * t, way.y * t}), controls);
  };
  // The early return has shown 0 to be blocked. `clear` starts at 1, so if no step is clear the
  // result is `toward` itself.
  float blocked = 0, clear = 1;
  for (int i = 1; i <= kClearanceSteps; ++i) {
    const float t = static_cast<float>(i) / kClearanceSteps;
    if (clearAt(t)) {
      clear = t;
      break;
    }
    blocked = t;
  }
  // Each round tests the middle and moves the bound that matches. If step 12 is the first clear
  // one, the search starts between 11/48 and 12/48 and tests 23/96 first. `clear` only takes
  // values that passed the test, so the result uses it and not the last middle.
  for (int i = 0; i < kClearanceRefinements; ++i) {
    const float mid = (blocked + clear) / 2;
    (clearAt(mid) ? clear : blocked) = mid;
  }
  return {at.x + way.x * clear, at.y + way.y * clear};
}

}  // namespace game
