// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

// The bodies of the fuzz targets. Each feeds one input to one of the game's readers of outside
// text and checks what it gave back; a fault aborts. The fuzzers (tests/fuzz/FuzzEntry.cpp) and
// the suite's replay of the kept inputs (FuzzReplayTest.cpp) call the same functions.
namespace dusk::fuzz {

/// The eight configuration tables, each read from the input.
void FuzzTables(const std::uint8_t* data, std::size_t size);
/// Every saved record read from the input as JSON, and a record read back after writing.
void FuzzRecords(const std::uint8_t* data, std::size_t size);
/// A play script read from the input.
void FuzzScript(const std::uint8_t* data, std::size_t size);
/// A reply of the game's server read from the input.
void FuzzReplies(const std::uint8_t* data, std::size_t size);
/// Requests to the game's server read off a connection, whole and cut in pieces.
void FuzzHttpRequests(const std::uint8_t* data, std::size_t size);

/// Aborts with `what` when `ok` is false (a fuzzer then keeps the input).
void FuzzCheck(bool ok, const char* what);

}  // namespace dusk::fuzz
