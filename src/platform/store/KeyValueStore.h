// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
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

/// Why the store could not do what it was asked.
enum class StoreProblem {
  None,
  ReadOnly,  ///< the file or its directory cannot be written
  Locked,    ///< another process holds the file's write lock
  DiskFull,  ///< no room left (or the store's size cap was reached)
  Damaged,   ///< the file is not a sound database
  Other,
};

/// One failed open or write: what went wrong, on which file, doing what.
struct StoreFailure {
  StoreProblem problem = StoreProblem::None;
  std::string file;    ///< empty for an in-memory store
  std::string action;  ///< e.g. "writing \"Money\""
  std::string detail;  ///< the database's own message
  explicit operator bool() const { return problem != StoreProblem::None; }
  /// One line for the log: "store FILE: ACTION failed (DETAIL)".
  std::string Message() const;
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
  /// A file that can be read but not written (read-only file) opens read-only: readOnly() is
  /// true and every write fails with StoreProblem::ReadOnly.
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file, std::string& error);
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file,
                                             StoreFailure& failure);
  /// Opens `file` for reading only, for a run that cannot write it (e.g. its directory is
  /// read-only). Nothing when the file does not exist or cannot be read.
  static std::unique_ptr<KeyValueStore> OpenReadOnly(const std::filesystem::path& file,
                                                     StoreFailure& failure);
  /// A store that lives in memory only and is lost when destroyed. With `readOnly`, an empty
  /// store whose writes all fail.
  static std::unique_ptr<KeyValueStore> OpenInMemory(bool readOnly = false);

  /// The note a damaged file leaves beside it when it is moved aside: the path it was kept at,
  /// until ForgetMovedAside. Nothing when no damaged file was moved aside.
  static std::optional<std::filesystem::path> MovedAside(const std::filesystem::path& file);
  static void ForgetMovedAside(const std::filesystem::path& file);

  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  /// The value under `key`; `def` when absent. A value stored as another type also reads as
  /// `def`, with a logged warning naming the key.
  int GetInt(std::string_view key, int def = 0);
  float GetFloat(std::string_view key, float def = 0.f);
  std::string GetString(std::string_view key, std::string_view def = "");

  /// Writes and commits at once; replaces any value (of any type) under `key`.
  /// False (with a logged error naming the key and the reason, see lastFailure()) when the
  /// write failed; the stored value is then unchanged.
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
  /// True when every write fails because the store was opened for reading only.
  bool readOnly() const { return readOnly_; }
  /// Copies what the write-ahead log holds into the file itself. False with `failure` set when
  /// the file refuses it (e.g. it became immutable while open): the writes stay in the log,
  /// which the next open reads.
  bool Checkpoint(StoreFailure& failure);
  /// The last write (or delete) that failed; StoreProblem::None when none has.
  const StoreFailure& lastFailure() const { return lastFailure_; }

  /// How long a write waits for another process's write lock before it fails (2 s by default).
  void SetBusyTimeout(int milliseconds);
  /// Caps the file at `pages` database pages (a page is 4 KiB by default): a write that would
  /// grow it further fails as on a full disk. Tests use it to fill the disk.
  bool LimitPages(long pages);
  /// The pages the file uses now.
  long PageCount();

 private:
  struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const;
  };
  using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

  KeyValueStore() = default;
  /// The SQLite result of preparing the table and statements; `error` says why it failed.
  int Prepare(std::string& error);
  /// Reads `key` into `out`; false when absent or unreadable.
  bool Read(std::string_view key, StoreValue& out);
  bool Write(std::string_view key, const StoreValue& value);
  bool RunSimple(sqlite3_stmt* stmt, std::string_view what);
  std::string Name() const;
  StoreFailure FailureOf(int rc, std::string action) const;

  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  bool readOnly_ = false;
  StoreFailure lastFailure_;
  Stmt get_, set_, has_, delete_, deleteAll_, all_;
};

}  // namespace engine
