// SPDX-License-Identifier: MIT
#include "platform/tween/TweenFields.h"

namespace engine {

// Reads eases and loop types from JSON strings or integers and returns false for other kinds of
// value. Integers are checked against the accepted range before the cast.
bool FieldCodec<Ease>::Read(const Json& j, Ease& v, FieldContext&) {
  if (j.is_string()) return ParseEase(j.get<std::string>(), v);
  if (j.is_number_integer()) {
    int n = j.get<int>();
    // InOutBounce is the highest number accepted, so an ease placed after it in the enum needs
    // this bound moved.
    if (n < 0 || n > static_cast<int>(Ease::InOutBounce)) return false;
    v = static_cast<Ease>(n);
    return true;
  }
  return false;
}

bool FieldCodec<LoopType>::Read(const Json& j, LoopType& v, FieldContext&) {
  if (j.is_string()) {
    const auto s = j.get<std::string>();
    if (s == "Restart" || s == "restart")
      v = LoopType::Restart;
    else if (s == "Yoyo" || s == "yoyo")
      v = LoopType::Yoyo;
    else
      return false;
    return true;
  }
  if (j.is_number_integer()) {
    int n = j.get<int>();
    if (n != 0 && n != 1) return false;
    v = static_cast<LoopType>(n);
    return true;
  }
  return false;
}

}  // namespace engine
