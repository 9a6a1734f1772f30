// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/JsonRecord.h"

namespace engine {

/// The outcome of reading a record: a value, or an error naming where the text went wrong.
template <class T>
struct JsonResult {
  std::optional<T> value;
  std::string error;  ///< empty when `value` is set
  /// Members that held no readable number and kept their defaults ("$.AttackSP: ...").
  std::vector<std::string> warnings;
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

/// The JSON tree of a record; a value that could not be read back (a float that is not finite,
/// an impossible date) is written as the field's default, with a line in `notes` naming it.
template <class T>
nlohmann::ordered_json ToJson(const T& value, std::vector<std::string>& notes) {
  nlohmann::ordered_json tree;
  json_detail::Write(value, tree, json_detail::Path{}, &notes);
  return tree;
}

/// Compact JSON text of a record. Text that is not valid UTF-8 is written with U+FFFD in place
/// of the bad bytes; values that could not be read back are written as above.
template <class T>
std::string ToJsonText(const T& value, std::vector<std::string>& notes) {
  return ToJson(value, notes)
      .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
template <class T>
std::string ToJsonText(const T& value) {
  std::vector<std::string> notes;
  return ToJsonText(value, notes);
}

/// Builds a new T from a tree: members missing from it keep T's defaults, unknown members are
/// ignored, a member of the wrong type is an error. A float member without a readable number
/// (null or out of range) keeps its default and is listed in `warnings`; the rest is read.
template <class T>
JsonResult<T> FromJson(const nlohmann::ordered_json& tree) {
  JsonResult<T> result;
  try {
    T value{};
    json_detail::Path root;
    if (json_detail::Read(tree, value, root, result.error, &result.warnings))
      result.value = std::move(value);
    else
      result.warnings.clear();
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
  if (!tree) return JsonResult<T>{std::nullopt, std::move(error), {}};
  return FromJson<T>(*tree);
}

}  // namespace engine
