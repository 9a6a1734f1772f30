// SPDX-License-Identifier: MIT
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/core/Fields.h"

namespace engine {

/// A set of physics layers, one bit per layer (see Layers). Converts to and from the bit mask.
/// In templates: a number (the bits), a layer name, or an array of layer names / layer indexes.
struct LayerMask {
  unsigned value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(unsigned bits) : value(bits) {}    // NOLINT: masks are passed as plain bits
  constexpr operator unsigned() const { return value; }  // NOLINT
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0;
  }
  /// The mask of the named layers; unknown names are ignored.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

template <>
struct FieldCodec<LayerMask> {
  static bool Read(const Json& j, LayerMask& v, FieldContext& ctx);
  static Json Write(const LayerMask& v, FieldContext&) { return v.value; }
};

}  // namespace engine
