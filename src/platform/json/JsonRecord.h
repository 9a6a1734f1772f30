// SPDX-License-Identifier: MIT
#pragma once

// Field lists for records mapped to JSON. A record names its fields once, after the struct and in
// the struct's namespace:
//
//   struct CheckPointData { int Id = 0; std::string Name; };
//   DUSK_RECORD(CheckPointData, Id, Name)
//
// Fields may be bool, integers, enums (as integers), float, double, std::string,
// engine::DateTime, other records and std::vector of any of these.

#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/core/DateTime.h"

namespace engine::json_detail {

using Tree = nlohmann::ordered_json;

template <class C, class M>
struct FieldRef {
  const char* name;
  M C::*member;
};

template <class T>
concept Record = requires(const T* p) {
  DuskRecordFields(p);
};

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

/// Where in the tree a value sits, formatted only when a read fails ("$.list[2].Id").
struct Path {
  const Path* parent = nullptr;
  const char* member = nullptr;  // null for an array element
  std::size_t index = 0;
};
std::string FormatPath(const Path& path);
std::string KindOf(const Tree& j);
void Fail(const Path& path, std::string_view expected, const Tree& found, std::string& error);
void FailText(const Path& path, std::string_view message, std::string& error);

/// What a write or a read had to work around, one line per value ("$.AttackSP: ...").
using Notes = std::vector<std::string>;

/// The double nearest the float's shortest decimal form, so that 0.1f is written as 0.1 and
/// still reads back as exactly 0.1f.
double FloatForJson(float value);
/// A number JSON cannot hold (nan, inf) is written as `fallback`, with a note.
void WriteNotFinite(double value, double fallback, const Path& path, Notes* notes, Tree& out);
/// Reads a number that fits a float (`asFloat`) or a double. With `notes`, a member that holds
/// no readable number (null, as infinities were once written, or one out of range) keeps its
/// default and is noted instead of failing the whole read.
bool ReadFloat(const Tree& j, const Path& path, bool asFloat, double& out, bool& keep, Notes* notes,
               std::string& error);
bool ReadInteger(const Tree& j, const Path& path, std::int64_t lowest, std::uint64_t highest,
                 std::int64_t& asSigned, std::uint64_t& asUnsigned, bool& isUnsigned,
                 std::string& error);

/// Writes `value` into `out`. A value that could not be read back (a float that is not finite,
/// a date outside 0001..9999) is written as `fallback` (the field's default) and noted.
template <class T>
void Write(const T& value, Tree& out, const Path& path = {}, Notes* notes = nullptr,
           const T* fallback = nullptr) {
  if constexpr (std::is_same_v<T, bool>) {
    out = value;
  } else if constexpr (std::is_enum_v<T>) {
    out = static_cast<std::underlying_type_t<T>>(value);
  } else if constexpr (std::is_integral_v<T>) {
    out = value;
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(value)) {
      double safe = fallback && std::isfinite(*fallback) ? static_cast<double>(*fallback) : 0.0;
      WriteNotFinite(static_cast<double>(value), safe, path, notes, out);
    } else if constexpr (std::is_same_v<T, float>) {
      out = FloatForJson(value);
    } else {
      out = value;
    }
  } else if constexpr (std::is_same_v<T, std::string>) {
    out = value;
  } else if constexpr (std::is_same_v<T, DateTime>) {
    if (value.IsValid()) {
      out = value.ToIso();
    } else {
      DateTime safe = fallback && fallback->IsValid() ? *fallback : DateTime::MinValue();
      if (notes)
        notes->push_back(FormatPath(path) + ": " + value.ToIso() +
                         " is no date that can be read back; written as " + safe.ToIso());
      out = safe.ToIso();
    }
  } else if constexpr (IsVector<T>::value) {
    out = Tree::array();
    for (std::size_t i = 0; i < value.size(); ++i) {
      Tree item;
      Write(value[i], item, Path{&path, nullptr, i}, notes);
      out.push_back(std::move(item));
    }
  } else if constexpr (Record<T>) {
    static const T defaults{};
    out = Tree::object();
    std::apply(
        [&](const auto&... field) {
          ((Write(value.*(field.member), out[field.name], Path{&path, field.name, 0}, notes,
                  &(defaults.*(field.member)))),
           ...);
        },
        DuskRecordFields(static_cast<const T*>(nullptr)));
  } else {
    static_assert(sizeof(T) == 0, "type has no JSON form: declare it with DUSK_RECORD");
  }
}

/// Reads `j` into `out`. With `notes`, a float member without a readable number keeps what
/// `out` held (its default) and is noted; any other fault fails the read with `error`.
template <class T>
bool Read(const Tree& j, T& out, const Path& path, std::string& error, Notes* notes = nullptr) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return Fail(path, "true or false", j, error), false;
    out = j.get<bool>();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    if (!Read(j, raw, path, error, notes)) return false;
    out = static_cast<T>(raw);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    std::int64_t s = 0;
    std::uint64_t u = 0;
    bool isUnsigned = false;
    constexpr auto lowest = static_cast<std::int64_t>(std::numeric_limits<T>::lowest());
    constexpr auto highest = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    if (!ReadInteger(j, path, lowest, highest, s, u, isUnsigned, error)) return false;
    out = isUnsigned ? static_cast<T>(u) : static_cast<T>(s);
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    double d = 0;
    bool keep = false;
    if (!ReadFloat(j, path, sizeof(T) <= sizeof(float), d, keep, notes, error)) return false;
    if (!keep) out = static_cast<T>(d);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return Fail(path, "a string", j, error), false;
    out = j.get_ref<const std::string&>();
    return true;
  } else if constexpr (std::is_same_v<T, DateTime>) {
    if (!j.is_string()) return Fail(path, "a date and time text", j, error), false;
    auto parsed = DateTime::ParseIso(j.get_ref<const std::string&>());
    if (!parsed) {
      FailText(path, "\"" + j.get<std::string>() + "\" is not a date and time", error);
      return false;
    }
    out = *parsed;
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return Fail(path, "an array", j, error), false;
    T items;
    items.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      typename T::value_type element{};
      if (!Read(j[i], element, Path{&path, nullptr, i}, error, notes)) return false;
      items.push_back(std::move(element));
    }
    out = std::move(items);
    return true;
  } else if constexpr (Record<T>) {
    if (!j.is_object()) return Fail(path, "an object", j, error), false;
    bool ok = true;
    std::apply(
        [&](const auto&... field) {
          auto readOne = [&](const auto& f) {
            if (!ok) return;
            auto it = j.find(f.name);
            if (it == j.end()) return;  // missing members keep their defaults
            ok = Read(*it, out.*(f.member), Path{&path, f.name, 0}, error, notes);
          };
          (readOne(field), ...);
        },
        DuskRecordFields(static_cast<const T*>(nullptr)));
    return ok;
  } else {
    static_assert(sizeof(T) == 0, "type has no JSON form: declare it with DUSK_RECORD");
  }
}

}  // namespace engine::json_detail

// Expands `macro(x)` for every following argument, separated by commas.
#define DUSK_JSON_PARENS ()
#define DUSK_JSON_EXPAND(...) \
  DUSK_JSON_EXPAND3(DUSK_JSON_EXPAND3(DUSK_JSON_EXPAND3(DUSK_JSON_EXPAND3(__VA_ARGS__))))
#define DUSK_JSON_EXPAND3(...) \
  DUSK_JSON_EXPAND2(DUSK_JSON_EXPAND2(DUSK_JSON_EXPAND2(DUSK_JSON_EXPAND2(__VA_ARGS__))))
#define DUSK_JSON_EXPAND2(...) \
  DUSK_JSON_EXPAND1(DUSK_JSON_EXPAND1(DUSK_JSON_EXPAND1(DUSK_JSON_EXPAND1(__VA_ARGS__))))
#define DUSK_JSON_EXPAND1(...) __VA_ARGS__
#define DUSK_JSON_FOR_EACH(macro, ...) \
  __VA_OPT__(DUSK_JSON_EXPAND(DUSK_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define DUSK_JSON_FOR_EACH_STEP(macro, first, ...) \
  macro(first) __VA_OPT__(, DUSK_JSON_FOR_EACH_AGAIN DUSK_JSON_PARENS(macro, __VA_ARGS__))
#define DUSK_JSON_FOR_EACH_AGAIN() DUSK_JSON_FOR_EACH_STEP

#define DUSK_JSON_FIELD(f) \
  ::engine::json_detail::FieldRef<DuskSelf, decltype(DuskSelf::f)> { #f, &DuskSelf::f }

/// Declares the JSON fields of `Type`, in the order they are written. Place it after the struct,
/// in the struct's namespace.
#define DUSK_RECORD(Type, ...)                                                \
  [[maybe_unused]] inline auto DuskRecordFields(const Type*) {                \
    using DuskSelf = Type;                                                    \
    return std::make_tuple(DUSK_JSON_FOR_EACH(DUSK_JSON_FIELD, __VA_ARGS__)); \
  }
