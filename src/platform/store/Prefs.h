// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/store/KeyValueStore.h"

namespace engine {

/// The game's view of its one key-value store (owned here until the engine owns its services).
/// Used while not open, it logs an error once and acts as an empty store that keeps writes in
/// memory only, until Open or Close; nothing then reaches a file, and its setters say so by
/// returning false.
class Prefs {
 public:
  /// Opens the store file (closing any store open before). False with `error` naming the file
  /// when it is damaged (it is then moved aside) or cannot be opened for another reason; Prefs
  /// then stays closed. A store that can be read but not written (read-only file or directory,
  /// locked by another process) still opens, for reading only: OpenProblem() then says why,
  /// and every write fails. When even reading is impossible the run starts from an empty store
  /// that takes no writes.
  static bool Open(const std::filesystem::path& file, std::string& error);
  /// Closes the store (and drops the in-memory stand-in, if one was in use).
  static void Close();
  /// The open store; nullptr while not open.
  static KeyValueStore* Store();
  /// Why the open store cannot be written this run; StoreProblem::None when it can.
  static const StoreFailure& OpenProblem();
  /// Where a damaged store was kept aside at an earlier start, until ForgetMovedAside: the
  /// player is to be told once.
  static std::optional<std::filesystem::path> MovedAside();
  static void ForgetMovedAside();

  static int GetInt(std::string_view key, int def = 0);
  static float GetFloat(std::string_view key, float def = 0.f);
  static std::string GetString(std::string_view key, std::string_view def = "");
  /// Each write is committed at once. False when it was not saved to the store file (the
  /// reason is logged and raised through WriteFailed); the stored value is then unchanged.
  static bool SetInt(std::string_view key, int value);
  static bool SetFloat(std::string_view key, float value);
  static bool SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static bool DeleteKey(std::string_view key);
  static bool DeleteAll();
  /// Every key with its value, sorted by key.
  static std::vector<StoreEntry> All();

  /// Raised after every write to the open store that failed, with the reason.
  static Event<const StoreFailure&> WriteFailed;
};

}  // namespace engine
