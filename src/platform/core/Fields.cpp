// SPDX-License-Identifier: MIT
#include "platform/core/Fields.h"

#include <charconv>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

namespace engine {

// Takes the list out first, so a reference deferred by an assign callback lands in the fresh list
// and waits for the next call. A path that finds nothing still runs its callback, with null, after
// the error is recorded.
void FieldContext::ResolveAll(const Lookup& lookup) {
  auto pending = std::move(deferred_);
  deferred_.clear();
  for (auto& d : pending) {
    GameObject* go = lookup(d.path);
    if (!go) errors.push_back(where + ": reference \"" + d.path + "\" names no object");
    d.assign(go);
  }
}

// The length must match `n` exactly. Values are stored as they are checked, so a bad later element
// returns false with the earlier ones already overwritten.
bool ReadFloats(const Json& j, float* out, int n) {
  if (!j.is_array() || static_cast<int>(j.size()) != n) return false;
  for (int i = 0; i < n; ++i) {
    if (!j[static_cast<std::size_t>(i)].is_number()) return false;
    out[i] = j[static_cast<std::size_t>(i)].get<float>();
  }
  return true;
}

bool FieldCodec<Color>::Read(const Json& j, Color& v, FieldContext&) {
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return false;
      c[i] = j[i].get<float>();
    }
    v = {c[0], c[1], c[2], c[3]};
    return true;
  }
  if (!j.is_string()) return false;
  std::string s = j.get<std::string>();
  if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
  unsigned value = 0;
  auto [p, ec] = std::from_chars(s.data() + 1, s.data() + s.size(), value, 16);
  // Parsing stops at the first non-hex character, so the end check rejects text such as "#12345g".
  if (ec != std::errc() || p != s.data() + s.size()) return false;
  // Makes room for an opaque alpha: "#ff8000" becomes 0xff8000ff, read below as 1, about 0.502, 0
  // and 1.
  if (s.size() == 7) value = (value << 8) | 0xff;
  v = {((value >> 24) & 0xff) / 255.f, ((value >> 16) & 0xff) / 255.f,
       ((value >> 8) & 0xff) / 255.f, (value & 0xff) / 255.f};
  return true;
}

bool ReadObjectRef(const Json& j, FieldContext& ctx, std::function<void(Object*)> assign) {
  if (j.is_null()) {
    assign(nullptr);
    return true;
  }
  if (!j.is_object()) return false;
  if (auto it = j.find("external"); it != j.end() && it->is_number_integer()) {
    auto idx = it->get<std::size_t>();
    // An index outside the list gives null but still counts as a successful read.
    assign(idx < ctx.externals.size() ? ctx.externals[idx].get() : nullptr);
    return true;
  }
  auto it = j.find("ref");
  if (it == j.end()) return false;
  if (it->is_null()) {
    assign(nullptr);
    return true;
  }
  if (!it->is_string()) return false;
  // The callback from FieldCodec<Ref<T>> holds the field by reference, so the field must stay at
  // the same address until ResolveAll runs.
  ctx.Defer(it->get<std::string>(), [assign](Object* o) { assign(o); });
  return true;
}

GameObject* OwnerOf(const Object* o) {
  if (auto* go = dynamic_cast<const GameObject*>(o)) return const_cast<GameObject*>(go);
  if (auto* c = dynamic_cast<const Component*>(o)) return c->gameObject();
  return nullptr;
}

GameObject* AsGameObject(Object* o) { return dynamic_cast<GameObject*>(o); }

Json WriteObjectRef(const Object* target, GameObject* owner, FieldContext& ctx) {
  if (!target) return nullptr;
  GameObject* root = ctx.writeRoot;
  // Inside the tree: the object's path (for a component the reader takes the first of its type).
  if (root && owner && (owner == root || owner->IsChildOf(root)))
    return Json{{"ref", RelativePath(owner, root)}};
  // Each call appends, even for a repeated target: the first gets index 0, the next 1. Reading
  // back needs this same list in its context.
  ctx.externals.emplace_back(const_cast<Object*>(target));
  return Json{{"external", ctx.externals.size() - 1}};
}

}  // namespace engine
