// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace dusk {

/// How deep objects and arrays of a store seed may nest.
inline constexpr std::size_t kMaxSeedDepth = 32;

/// Writes a JSON object of keys and values into the store: integers as ints, other numbers as
/// floats, strings as strings, objects and arrays (records) as their JSON text.
/// False with `error` naming the file and the key, or the JSON path, when the file is not such
/// an object, nests deeper than kMaxSeedDepth, holds a number no 32-bit value can hold, or the
/// store does not take a write.
bool SeedStore(const std::filesystem::path& file, std::string& error);

/// Every key of the store with its value, as one JSON object (records stay JSON text).
std::string DumpStore();

}  // namespace dusk
