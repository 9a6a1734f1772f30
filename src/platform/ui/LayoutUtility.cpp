// SPDX-License-Identifier: MIT
#include "platform/ui/LayoutUtility.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/ILayoutElement.h"

namespace engine {
namespace {

// Finds one layout size of an object by asking each of its enabled components that report sizes.
// The highest priority wins, the larger value settles a tie, and the fallback stands when no
// component has a value. The public functions choose the getter by axis, and the preferred size is
// also raised to the minimum.
template <class Getter>
float Property(const GameObject* go, Getter get, float fallback) {
  if (!go) return fallback;
  float value = fallback;
  int best = -1000000;
  for (auto& c : go->components()) {
    const ILayoutElement* e = ComponentCast<ILayoutElement>(c.get());
    if (!e || !c->enabled()) continue;
    float v = get(*e);
    // Skipped before priorities are compared, so an unset value never hides a set one: -1 at
    // priority 5 and 30 at priority 1 give 30.
    if (v < 0) continue;
    int prio = e->layoutPriority();
    if (prio > best) {
      best = prio;
      value = v;
    } else if (prio == best && v > value) {
      value = v;
    }
  }
  return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const GameObject* go, int axis) {
  return axis == 0 ? Property(
                         go, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                   : Property(
                         go, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const GameObject* go, int axis) {
  float pref = axis == 0 ? Property(
                               go, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                         : Property(
                               go, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
  // A preferred size of 50 with a minimum of 80 gives 80.
  return std::max(pref, GetMinSize(go, axis));
}

float LayoutUtility::GetFlexibleSize(const GameObject* go, int axis) {
  return axis == 0 ? Property(
                         go, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                   : Property(
                         go, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

}  // namespace engine
