// SPDX-License-Identifier: MIT
#pragma once

#include <box2d/box2d.h>

#include <cstdint>

namespace engine::box2d {

/// Fixture user data: the collider's id and its layer, so the contact filter needs no look-up.
inline std::uintptr_t PackTag(std::uint32_t id, int layer) {
  return (static_cast<std::uintptr_t>(id) << 8) | static_cast<std::uintptr_t>(layer & 0xff);
}
inline std::uint32_t TagId(b2Fixture* f) {
  return static_cast<std::uint32_t>(f->GetUserData().pointer >> 8);
}
inline int TagLayer(b2Fixture* f) { return static_cast<int>(f->GetUserData().pointer & 0xff); }

// Two members Box2D keeps to itself that the engine's own sensor contacts need: the world's
// "new fixtures since the last step" flag, and a fixture's broad-phase proxies. Read through
// the one standard way to name a private member (an explicit instantiation).
template <class Tag, typename Tag::type M>
struct Expose {
  friend typename Tag::type Member(Tag) { return M; }
};
struct WorldNewContacts {
  using type = bool b2World::*;
  friend type Member(WorldNewContacts);
};
struct FixtureProxies {
  using type = b2FixtureProxy* b2Fixture::*;
  friend type Member(FixtureProxies);
};
template struct Expose<WorldNewContacts, &b2World::m_newContacts>;
template struct Expose<FixtureProxies, &b2Fixture::m_proxies>;

inline bool& NewContactsFlag(b2World& w) { return w.*Member(WorldNewContacts{}); }
/// The broad-phase proxy of a fixture's first (for circles and polygons: only) child.
inline std::int32_t ProxyOf(const b2Fixture* f) {
  return (f->*Member(FixtureProxies{}))[0].proxyId;
}

}  // namespace engine::box2d
