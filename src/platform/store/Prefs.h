// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/KeyValueStore.h"

namespace engine {

/// The game's view of its one key-value store (owned here until the engine owns its services).
/// Used while not open, it logs an error once and acts as an empty store that keeps writes in
/// memory only, until Open or Close; nothing then reaches a file.
class Prefs {
 public:
  /// Opens the store file (closing any store open before). False with `error` naming the file
  /// when it cannot be opened or is damaged; Prefs then stays closed.
  static bool Open(const std::filesystem::path& file, std::string& error);
  /// Closes the store (and drops the in-memory stand-in, if one was in use).
  static void Close();
  /// The open store; nullptr while not open.
  static KeyValueStore* Store();

  static int GetInt(std::string_view key, int def = 0);
  static float GetFloat(std::string_view key, float def = 0.f);
  static std::string GetString(std::string_view key, std::string_view def = "");
  /// Each write is committed at once.
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  /// Every key with its value, sorted by key.
  static std::vector<StoreEntry> All();
};

}  // namespace engine
