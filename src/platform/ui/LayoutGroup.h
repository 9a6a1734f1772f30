// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Math.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/TextAnchor.h"

namespace engine {

class RectTransform;

/// Padding inside a layout group, in canvas units.
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

/// Written as [left, right, top, bottom] or {"left": .., "right": .., "top": .., "bottom": ..}.
template <>
struct FieldCodec<RectOffset> {
  static bool Read(const Json& j, RectOffset& v, FieldContext&);
  static Json Write(const RectOffset& v, FieldContext&) {
    return Json::array({v.left, v.right, v.top, v.bottom});
  }
};

/// Base of the layout groups: places the active children of its object (those with a
/// RectTransform and not ignoring layout) every frame while enabled; switch it off to leave
/// them where they are. Children are anchored to the top left as Unity's groups do.
class LayoutGroup : public Component, public ILayoutElement, public LayoutSettings {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  std::size_t LayoutSettingsHash() const override {
    return Hash({padding.left, padding.right, padding.top, padding.bottom,
                 static_cast<float>(childAlignment)}) ^
           GroupSettingsHash();
  }

  /// Places the children now (the layout pass calls this).
  virtual void SetLayout() = 0;

  float minWidth() const override;
  float preferredWidth() const override;
  float flexibleWidth() const override;
  float minHeight() const override;
  float preferredHeight() const override;
  float flexibleHeight() const override;

  void Fields(FieldVisitor& f) override;

 protected:
  /// The hash of a kind of group's own settings.
  virtual std::size_t GroupSettingsHash() const = 0;
  /// The sizes the group wants along an axis (padding included).
  virtual void CalcAlongAxis(int axis, float& min, float& preferred, float& flexible) const = 0;
  std::vector<RectTransform*> rectChildren() const;
  Vec2 rectSize() const;
  float GetAlignmentOnAxis(int axis) const;
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  static void SetChildAlongAxis(RectTransform* rect, int axis, float pos);
  static void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size);

 private:
  struct AxisSizes {
    float min = 0, preferred = 0, flexible = 0;
  };
  AxisSizes SizesAlongAxis(int axis) const;
};

}  // namespace engine
