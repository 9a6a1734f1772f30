// SPDX-License-Identifier: MIT
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

// Where a ray from c (inside or on the unit square) along d leaves the square.
Vec2 ExitPoint(Vec2 c, Vec2 d) {
  // Holds the smallest distance to a side the ray heads for. From (0.5, 0.5) along (1, 0) only the
  // right side counts, so t is 0.5 and the exit is (1, 0.5). Components near zero are skipped to
  // avoid huge quotients, and a direction with no usable component returns c.
  float t = 1e9f;
  if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
  if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
  if (t > 1e8f) t = 0;
  return {std::clamp(c.x + d.x * t, 0.f, 1.f), std::clamp(c.y + d.y * t, 0.f, 1.f)};
}

// Angles run counterclockwise from the right: 0 points right and 90 points up.
Vec2 Dir(float degrees) { return {std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)}; }

}  // namespace

std::shared_ptr<const Pixels> Image::mainTexture() const {
  if (!sprite_) return nullptr;
  return sprite_.data()->Decoded();
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite_) return;
  // The anchors are joined first so that the size delta stands for the whole size.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({static_cast<float>(sprite_.width()), static_cast<float>(sprite_.height())});
}

Rect Image::DrawingRect() const {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  // The height checks protect the two divisions that follow.
  if (!preserveAspect_ || !sprite_ || sprite_.height() == 0 || r.height <= 0) return r;
  float spriteAspect = static_cast<float>(sprite_.width()) / static_cast<float>(sprite_.height());
  float rectAspect = r.width / r.height;
  // A sprite wider in proportion keeps the full width and is centred vertically: 200x100 in a
  // 100x100 rectangle gives a height of 50, moved up by 25.
  if (spriteAspect > rectAspect) {
    float h = r.width / spriteAspect;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
  }
  float w = r.height * spriteAspect;
  return {r.x + (r.width - w) / 2, r.y, w, r.height};
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  Rect r = DrawingRect();
  Color c = color();
  // A full amount takes the plain quad, so the partial fills below deal only with amounts between
  // 0 and 1.
  if (type_ != Type::Filled || fillAmount_ >= 1) {
    AddQuad(vh, r, c);
    return;
  }
  if (fillAmount_ <= 0) return;
  if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
    bool fromEnd = fillOrigin_ == 1;
    // The same unit rectangle sets both position and uv, so the picture is cropped, not squeezed.
    // An amount of 0.25 from the right gives x 0.75 and width 0.25.
    Rect unit{0, 0, 1, 1};
    if (fillMethod_ == FillMethod::Horizontal) {
      unit.width = fillAmount_;
      if (fromEnd) unit.x = 1 - fillAmount_;
    } else {
      unit.height = fillAmount_;
      if (fromEnd) unit.y = 1 - fillAmount_;
    }
    AddQuad(vh,
            {r.x + unit.x * r.width, r.y + unit.y * r.height, unit.width * r.width,
             unit.height * r.height},
            c, unit);
    return;
  }
  FillRadial(vh, r, c);
}

// Builds a triangle fan in the unit square, where each point doubles as its uv, and scales the
// positions into r.
void Image::FillRadial(VertexHelper& vh, Rect r, Color c) const {
  // The centre of the sweep, the direction it starts from (clockwise) and its full span.
  Vec2 centre{0.5f, 0.5f};
  float start = -90, span = 360;
  // SetFillOrigin accepts any int, and the tables below have four entries.
  int o = std::clamp(fillOrigin_, 0, 3);
  if (fillMethod_ == FillMethod::Radial360) {
    static const float starts[4] = {-90, 0, 90, 180};
    start = starts[o];
  } else if (fillMethod_ == FillMethod::Radial180) {
    static const Vec2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    static const float starts[4] = {180, 90, 0, -90};
    centre = centres[o];
    start = starts[o];
    span = 180;
  } else {
    static const Vec2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static const float starts[4] = {90, 0, -90, 180};
    centre = centres[o];
    start = starts[o];
    span = 90;
  }
  float sweep = span * fillAmount_;
  float sign = -1;  // clockwise turns towards smaller angles
  if (!fillClockwise_) {
    // Counterclockwise starts from the other end of the span: for Radial90 at the bottom left, 90
    // becomes 0 and the sweep runs up to 90.
    start -= span;
    sign = 1;
  }
  // Boundary points in sweep order: the start ray, the square's corners inside the sweep, the end.
  struct Pt {
    float at;
    Vec2 p;
  };
  std::vector<Pt> pts;
  pts.push_back({0, ExitPoint(centre, Dir(start))});
  const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (Vec2 k : corners) {
    Vec2 d = k - centre;
    // With Radial90 the centre is itself a corner and has no direction.
    if (d.SqrLength() < 1e-8f) continue;
    float a = std::atan2(d.y, d.x) * kRad2Deg;
    // How far into the sweep the corner lies. Clockwise from the top (90), the top right corner at
    // 45 gives 45.
    float rel = Repeat(sign * (a - start), 360.f);
    // The margins leave out corners that coincide with the start or end point, which would add
    // empty triangles.
    if (rel > 1e-4f && rel < sweep - 1e-4f) pts.push_back({rel, k});
  }
  pts.push_back({sweep, ExitPoint(centre, Dir(start + sign * sweep))});
  // The corners were added in a fixed order; the fan needs them by angle.
  std::sort(pts.begin(), pts.end(), [](const Pt& a, const Pt& b) { return a.at < b.at; });
  auto toLocal = [&](Vec2 u) { return Vec3{r.x + u.x * r.width, r.y + u.y * r.height, 0}; };
  // Indices count from the vertices already in vh.
  int base = vh.currentVertCount();
  vh.AddVert(toLocal(centre), c, centre);
  for (const Pt& p : pts) vh.AddVert(toLocal(p.p), c, p.p);
  // Joins each neighbouring pair to the centre. Half of Radial360 from the top has 4 points, two
  // of them corners, and so 3 triangles.
  for (int i = 1; i + 1 < static_cast<int>(pts.size()) + 1; ++i)
    vh.AddTriangle(base, base + i, base + i + 1);
}

void Image::Fields(FieldVisitor& f) {
  Graphic::Fields(f);
  f("sprite", sprite_);
  f("type", type_);
  f("fillMethod", fillMethod_);
  f("fillAmount", fillAmount_);
  f("fillClockwise", fillClockwise_);
  f("fillOrigin", fillOrigin_);
  f("preserveAspect", preserveAspect_);
  // Reading writes the field directly, past the clamp in SetFillAmount.
  if (f.mode() == FieldVisitor::Mode::Read) fillAmount_ = Clamp01(fillAmount_);
}

}  // namespace engine
