// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Fields.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace engine {

/// Eases in templates: a name ("OutQuad", "InOutQuint") or the enum's number.
template <>
struct FieldCodec<Ease> {
  static bool Read(const Json& j, Ease& v, FieldContext&);
  static Json Write(const Ease& v, FieldContext&) { return EaseName(v); }
};

/// Loop types in templates: "Restart" or "Yoyo" (or 0, 1).
template <>
struct FieldCodec<LoopType> {
  static bool Read(const Json& j, LoopType& v, FieldContext&);
  static Json Write(const LoopType& v, FieldContext&) {
    return v == LoopType::Yoyo ? "Yoyo" : "Restart";
  }
};

}  // namespace engine
