// SPDX-License-Identifier: MIT
#include "platform/ui/EventTrigger.h"

#include "platform/ui/PointerEventData.h"

namespace engine {

void EventTrigger::AddListener(EventTriggerType type, std::function<void(PointerEventData&)> fn,
                               const void* owner) {
  Entry e;
  e.eventID = type;
  e.callback.Add(owner, std::move(fn));
  triggers.push_back(std::move(e));
}

int EventTrigger::CountOf(EventTriggerType type) const {
  int n = 0;
  for (const auto& e : triggers)
    if (e.eventID == type) ++n;
  return n;
}

void EventTrigger::Run(EventTriggerType type, PointerEventData& e) {
  Ref<Component> self(this);
  // Entries added by a handler run from the next event on; the list may grow meanwhile.
  const std::size_t n = triggers.size();
  for (std::size_t i = 0; i < n && self; ++i) {
    if (triggers[i].eventID != type) continue;
    Event<PointerEventData&> callback = triggers[i].callback;
    callback.Invoke(e);
  }
}

}  // namespace engine
