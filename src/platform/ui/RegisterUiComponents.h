// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

class ComponentRegistry;

/// Registers the UI components for templates: Canvas, CanvasScaler, CanvasGroup, RectTransform,
/// Image, Text, Button, Toggle, ToggleGroup, Slider, InputField, ScrollRect, Mask,
/// HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup, ContentSizeFitter,
/// LayoutElement and EventTrigger.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
