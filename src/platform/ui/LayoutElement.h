// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"

namespace engine {

/// Overrides the layout sizes of its object (negative: not set); `ignoreLayout` keeps the
/// object out of its parent's layout group.
class LayoutElement : public Component, public ILayoutElement, public LayoutSettings {
 public:
  // Honoured by LayoutGroup::rectChildren only while this component is enabled.
  bool ignoreLayout = false;
  // LayoutUtility skips negative values, so another component's size or the fallback counts
  // instead. Zero is a real size, not an unset one.
  float minWidthValue = -1, minHeightValue = -1;
  float preferredWidthValue = -1, preferredHeightValue = -1;
  float flexibleWidthValue = -1, flexibleHeightValue = -1;
  // Among the components of one object the highest priority wins; at equal priority the larger
  // size does.
  int priority = 1;

  float minWidth() const override { return minWidthValue; }
  float preferredWidth() const override { return preferredWidthValue; }
  float flexibleWidth() const override { return flexibleWidthValue; }
  float minHeight() const override { return minHeightValue; }
  float preferredHeight() const override { return preferredHeightValue; }
  float flexibleHeight() const override { return flexibleHeightValue; }
  int layoutPriority() const override { return priority; }
  // The fields are written directly, with no setter to announce a change, so each one that affects
  // the layout must be in this hash. One left out could change without a new layout.
  std::size_t LayoutSettingsHash() const override {
    return Hash({static_cast<float>(ignoreLayout), minWidthValue, minHeightValue,
                 preferredWidthValue, preferredHeightValue, flexibleWidthValue, flexibleHeightValue,
                 static_cast<float>(priority)});
  }

  void Fields(FieldVisitor& f) override {
    f("ignoreLayout", ignoreLayout);
    f("minWidth", minWidthValue);
    f("minHeight", minHeightValue);
    f("preferredWidth", preferredWidthValue);
    f("preferredHeight", preferredHeightValue);
    f("flexibleWidth", flexibleWidthValue);
    f("flexibleHeight", flexibleHeightValue);
    f("layoutPriority", priority);
  }
};

}  // namespace engine
