// SPDX-License-Identifier: MIT
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// Supplies what layout groups share: reading padding, choosing the children to place, finding
// where the content starts and pinning a child to a position and size. A concrete group provides
// CalcAlongAxis, which feeds the six size getters, and SetLayout, which can build on the helpers.
// Axis 0 runs from the left edge, axis 1 from the top.
bool FieldCodec<RectOffset>::Read(const Json& j, RectOffset& v, FieldContext&) {
  if (j.is_array() && j.size() == 4) {
    float f[4];
    if (!ReadFloats(j, f, 4)) return false;
    v = {f[0], f[1], f[2], f[3]};
    return true;
  }
  if (!j.is_object()) return false;
  // Missing sides become 0 rather than keeping their old value: {"left": 4} read over 1, 2, 3, 4
  // gives 4, 0, 0, 0.
  v.left = j.value("left", 0.f);
  v.right = j.value("right", 0.f);
  v.top = j.value("top", 0.f);
  v.bottom = j.value("bottom", 0.f);
  return true;
}

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
  std::vector<RectTransform*> out;
  GameObject* go = gameObject();
  if (!go) return out;
  for (auto& c : go->children()) {
    if (!c->activeSelf()) continue;
    auto* rt = RectTransform::Of(c.get());
    if (!rt) continue;
    if (auto* le = c->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout)
      continue;
    out.push_back(rt);
  }
  return out;
}

Vec2 LayoutGroup::rectSize() const {
  auto* rt = RectTransform::Of(gameObject());
  return rt ? rt->size() : Vec2{};
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  return axis == 0 ? HorizontalFraction(childAlignment) : VerticalFraction(childAlignment);
}

// Shares out the space left over by the alignment fraction. In a width of 100 with 10 of padding
// on each side and 60 of content, the surplus is 20, so a fraction of 0.5 starts at 20. Content
// that is too large makes the surplus negative and moves the start back.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required =
      requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
  Vec2 size = rectSize();
  float available = axis == 0 ? size.x : size.y;
  float surplus = available - required;
  return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

// Takes sizeDelta as the size, since placing puts both anchors on one edge and sizeDelta is then
// the whole size.
void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) {
  Vec2 size = rect->sizeDelta();
  SetChildAlongAxis(rect, axis, pos, axis == 0 ? size.x : size.y);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) {
  rect->SetInsetAndSizeFromParentEdge(
      axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

LayoutGroup::AxisSizes LayoutGroup::SizesAlongAxis(int axis) const {
  AxisSizes s;
  CalcAlongAxis(axis, s.min, s.preferred, s.flexible);
  return s;
}

float LayoutGroup::minWidth() const { return SizesAlongAxis(0).min; }
float LayoutGroup::preferredWidth() const { return SizesAlongAxis(0).preferred; }
float LayoutGroup::flexibleWidth() const { return SizesAlongAxis(0).flexible; }
float LayoutGroup::minHeight() const { return SizesAlongAxis(1).min; }
float LayoutGroup::preferredHeight() const { return SizesAlongAxis(1).preferred; }
float LayoutGroup::flexibleHeight() const { return SizesAlongAxis(1).flexible; }

void LayoutGroup::Fields(FieldVisitor& f) {
  f("padding", padding);
  f("childAlignment", childAlignment);
}

}  // namespace engine
