// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

namespace dusk {

/// Writes a JSON object of keys and values into the store: integers as ints, other numbers as
/// floats, strings as strings, objects and arrays (records) as their JSON text.
/// False with `error` naming the file and the key when the file is not such an object.
bool SeedStore(const std::filesystem::path& file, std::string& error);

/// Every key of the store with its value, as one JSON object (records stay JSON text).
std::string DumpStore();

}  // namespace dusk
