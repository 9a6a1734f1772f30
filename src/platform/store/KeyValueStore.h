// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// A stored value: integer, float or string, as it was written.
using StoreValue = std::variant<int, float, std::string>;

/// One key with its typed value, as listed by KeyValueStore::All().
struct StoreEntry {
  std::string key;
  StoreValue value;
};

/// String keys to integer, float or string values in one SQLite file.
/// Every write is its own committed transaction (WAL, synchronous=FULL): once a setter returns,
/// neither a crash nor a power cut loses it. Main thread only.
class KeyValueStore {
 public:
  /// Opens or creates `file` (creating its parent directory when missing) and checks it with
  /// `PRAGMA quick_check`. A file that is not a database or fails the check is moved aside to
  /// "<file>.corrupt-<n>" (never deleted or overwritten) and the open fails. On failure returns
  /// nullptr and sets `error` to a message naming the file.
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file, std::string& error);
  /// A store that lives in memory only and is lost when destroyed.
  static std::unique_ptr<KeyValueStore> OpenInMemory();

  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  /// The value under `key`; `def` when absent. A value stored as another type also reads as
  /// `def`, with a logged warning naming the key.
  int GetInt(std::string_view key, int def = 0);
  float GetFloat(std::string_view key, float def = 0.f);
  std::string GetString(std::string_view key, std::string_view def = "");

  /// Writes and commits at once; replaces any value (of any type) under `key`.
  /// False (with a logged error naming the key) when the write failed.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key);
  /// Removes `key`; nothing when absent.
  bool DeleteKey(std::string_view key);
  /// Removes every key.
  bool DeleteAll();

  /// Every key with its value, sorted by key (byte order).
  std::vector<StoreEntry> All();

  /// The file this store was opened on (empty for an in-memory store).
  const std::filesystem::path& File() const { return file_; }

 private:
  struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const;
  };
  using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

  KeyValueStore() = default;
  bool Prepare(std::string& error);
  /// Reads `key` into `out`; false when absent or unreadable.
  bool Read(std::string_view key, StoreValue& out);
  bool Write(std::string_view key, const StoreValue& value);
  bool RunSimple(sqlite3_stmt* stmt, std::string_view what);
  std::string Name() const;

  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  Stmt get_, set_, has_, delete_, deleteAll_, all_;
};

}  // namespace engine
