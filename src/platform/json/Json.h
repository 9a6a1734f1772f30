// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/JsonRecord.h"

namespace engine {

/// The outcome of reading a record: a value, or an error naming where the text went wrong.
template <class T>
struct JsonResult {
  std::optional<T> value;
  std::string error;  ///< empty when `value` is set
  explicit operator bool() const { return value.has_value(); }
};

/// Parses any JSON text. Nothing (with `error` set, when given) for malformed text; never throws.
std::optional<nlohmann::ordered_json> ParseJson(std::string_view text,
                                                std::string* error = nullptr);

/// The JSON tree of a record: its fields in declaration order under their exact names.
template <class T>
nlohmann::ordered_json ToJson(const T& value) {
  nlohmann::ordered_json tree;
  json_detail::Write(value, tree);
  return tree;
}

/// Compact JSON text of a record. Text that is not valid UTF-8 is written with U+FFFD in place
/// of the bad bytes.
template <class T>
std::string ToJsonText(const T& value) {
  return ToJson(value).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

/// Builds a new T from a tree: members missing from it keep T's defaults, unknown members are
/// ignored, a member of the wrong type is an error.
template <class T>
JsonResult<T> FromJson(const nlohmann::ordered_json& tree) {
  JsonResult<T> result;
  try {
    T value{};
    json_detail::Path root;
    if (json_detail::Read(tree, value, root, result.error)) result.value = std::move(value);
  } catch (const std::exception& e) {
    result.error = e.what();
  }
  return result;
}

/// Builds a new T from JSON text; malformed text is an error like a wrong member type.
template <class T>
JsonResult<T> FromJsonText(std::string_view text) {
  std::string error;
  auto tree = ParseJson(text, &error);
  if (!tree) return JsonResult<T>{std::nullopt, std::move(error)};
  return FromJson<T>(*tree);
}

}  // namespace engine
