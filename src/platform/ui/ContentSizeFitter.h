// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/LayoutRebuilder.h"

namespace engine {

/// Sizes its own rectangle to the layout size of its object (e.g. a scroll view's content to
/// fit the cards its layout group holds).
class ContentSizeFitter : public Component, public LayoutSettings {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  /// Applies the fit now (the layout pass calls this).
  void SetLayout();
  std::size_t LayoutSettingsHash() const override {
    return Hash({static_cast<float>(horizontalFit), static_cast<float>(verticalFit)});
  }
  void Fields(FieldVisitor& f) override {
    f("horizontalFit", horizontalFit);
    f("verticalFit", verticalFit);
  }
};

}  // namespace engine
