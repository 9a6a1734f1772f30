// SPDX-License-Identifier: MIT
#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {
namespace {

// Keeps typed key-value pairs in one SQLite table. The opening functions build a store and call
// Prepare, which checks the format number, creates the table and compiles the statements that
// later calls reuse; files are tested for damage first. Getters go through Read and setters
// through Write, and each call binds, steps and then resets its statement. SQLite result codes
// become a StoreFailure, handed to the caller when opening or checkpointing and kept in
// lastFailure_ when a write fails. A damaged file opened for writing is renamed, with a note
// beside it that MovedAside reads.
constexpr int kSchemaVersion = 1;

/// Resets a statement and drops its bindings when a call using it ends, however it ends.
struct ResetOnExit {
  sqlite3_stmt* stmt;
  // A statement left in mid-step can keep its read transaction and lock open, and a reset alone
  // keeps the old bindings, so both calls are needed. The statement itself stays owned by the
  // store.
  ~ResetOnExit() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

bool IsDamage(int rc) {
  // The low byte is the primary code; extended codes add detail above it. SQLITE_CORRUPT_VTAB is
  // 267, and 267 & 0xff is 11, which is SQLITE_CORRUPT.
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// SQLite's own code decides where it is clear. A failed open or I/O can have many causes, so there
// the operating system's error number tells a full disk from missing rights; a caller passing 0
// gets Other for those two codes.
StoreProblem ProblemOf(int rc, int systemErrno) {
  switch (rc & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return StoreProblem::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return StoreProblem::Locked;
    case SQLITE_FULL:
      return StoreProblem::DiskFull;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return StoreProblem::Damaged;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
      if (systemErrno == ENOSPC || systemErrno == EDQUOT) return StoreProblem::DiskFull;
      if (systemErrno == EACCES || systemErrno == EPERM || systemErrno == EROFS)
        return StoreProblem::ReadOnly;
      return StoreProblem::Other;
    default:
      return StoreProblem::Other;
  }
}

StoreProblem ProblemOfErrno(const std::error_code& ec) {
  int e = ec.value();
  if (e == ENOSPC || e == EDQUOT) return StoreProblem::DiskFull;
  if (e == EACCES || e == EPERM || e == EROFS) return StoreProblem::ReadOnly;
  return StoreProblem::Other;
}

std::filesystem::path NoteOf(const std::filesystem::path& file) {
  return std::filesystem::path(file) += ".moved-aside";
}

/// A file name as an SQLite URI path: the characters URIs give a meaning are escaped.
std::string UriPath(const std::filesystem::path& file) {
  std::string out = "file:";
  // Bytes are read as unsigned so that UTF-8 bytes from 0x80 up pass unchanged instead of
  // comparing as negative. The name "/a b?.db" becomes "file:/a%20b%3F.db"; unescaped, the
  // question mark would start the URI's parameters.
  for (unsigned char c : std::filesystem::absolute(file).string()) {
    if (c == '%' || c == '?' || c == '#' || c < 0x21 || c == 0x7f) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // The length is passed because a string_view need not end in a null, and SQLITE_TRANSIENT makes
  // SQLite copy the bytes, so the caller's text may go away before the step.
  sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

/// Runs `sql` (a fixed statement without parameters) and returns its first column of the first
/// row in `firstRow` when there is one.
int RunPragma(sqlite3* db, const char* sql, std::string* firstRow) {
  // Steps once, so later rows are ignored, and a statement that yields no row also counts as
  // success. firstRow then keeps its old value. The text is copied before the finalize that frees
  // it.
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW && firstRow) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    *firstRow = text ? reinterpret_cast<const char*>(text) : "";
  }
  if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
  int finalRc = sqlite3_finalize(stmt);
  return rc != SQLITE_OK ? rc : finalRc;
}

/// Moves the damaged database and its side files to "<file>.corrupt-<n>" with the first free n.
/// Returns the new path of the main file, or empty with `why` set when it could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& why) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path target;
  for (int n = 1;; ++n) {
    target = file;
    target += ".corrupt-" + std::to_string(n);
    // Both the name and its "-wal" must be free, because SQLite would take a leftover log for part
    // of the moved file. With ".corrupt-1" taken, the result is ".corrupt-2".
    if (!fs::exists(target, ec) && !fs::exists(fs::path(target) += "-wal", ec)) break;
  }
  fs::rename(file, target, ec);
  if (ec) {
    why = ec.message();
    return {};
  }
  // The suffix follows the new name, as SQLite looks for a log at the database's own name plus
  // "-wal"; changes still in the log thus stay with the file set aside.
  for (const char* side : {"-wal", "-shm", "-journal"}) {
    fs::path from = file;
    from += side;
    if (!fs::exists(from, ec)) continue;
    fs::path to = target;
    to += side;
    fs::rename(from, to, ec);
  }
  // The next start finds this note and tells the player where the old progress went.
  std::ofstream note(NoteOf(file), std::ios::binary | std::ios::trunc);
  note << target.string();
  return target;
}

}  // namespace

void KeyValueStore::StmtDeleter::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

// sqlite3_close refuses with SQLITE_BUSY while a prepared statement exists, and members are
// destroyed after this body, so the statements are released here first.
KeyValueStore::~KeyValueStore() {
  get_.reset();
  set_.reset();
  has_.reset();
  delete_.reset();
  deleteAll_.reset();
  all_.reset();
  if (db_) sqlite3_close(db_);
}

// A passive checkpoint copies what it can without waiting for other readers or writers, so true
// does not mean that the log is now empty. In-memory and read-only stores have nothing to copy and
// also return true.
bool KeyValueStore::Checkpoint(StoreFailure& failure) {
  failure = StoreFailure{};
  if (!db_ || readOnly_ || file_.empty()) return true;
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  failure = StoreFailure{ProblemOf(rc, sqlite3_system_errno(db_)), file_.string(),
                         "copying the log into the file", sqlite3_errmsg(db_)};
  return false;
}

std::string StoreFailure::Message() const {
  return (file.empty() ? std::string("in-memory store") : "store " + file) + ": " + action +
         " failed (" + detail + ")";
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file,
                                                   std::string& error) {
  StoreFailure failure;
  auto store = Open(file, failure);
  error = store ? std::string() : failure.Message();
  return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file,
                                                   StoreFailure& failure) {
  namespace fs = std::filesystem;
  const std::string name = file.string();
  failure = StoreFailure{};
  auto fail = [&](StoreProblem problem, std::string action,
                  std::string detail) -> std::unique_ptr<KeyValueStore> {
    failure = StoreFailure{problem, name, std::move(action), std::move(detail)};
    Log::Error(failure.Message());
    return nullptr;
  };

  std::error_code ec;
  if (file.has_parent_path() && !fs::exists(file.parent_path(), ec)) {
    fs::create_directories(file.parent_path(), ec);
    if (ec) return fail(ProblemOfErrno(ec), "creating its directory", ec.message());
  }

  std::unique_ptr<KeyValueStore> store(new KeyValueStore());
  store->file_ = file;
  auto dbFail = [&](int rc, std::string action) {
    std::string why = store->db_ ? sqlite3_errmsg(store->db_) : sqlite3_errstr(rc);
    int sys = store->db_ ? sqlite3_system_errno(store->db_) : 0;
    return fail(ProblemOf(rc, sys), std::move(action), why);
  };
  int rc = sqlite3_open_v2(name.c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           nullptr);
  if (rc != SQLITE_OK) return dbFail(rc, "opening");
  sqlite3_extended_result_codes(store->db_, 1);
  // Set before the first real read, so a lock held by another process is waited for up to two
  // seconds before it counts as an error.
  store->SetBusyTimeout(2000);

  std::string check;
  // Opening does not read the contents, so a file that is no database shows up here. Damage comes
  // in two forms: an error code, or a successful run whose first row is not "ok".
  rc = RunPragma(store->db_, "PRAGMA quick_check", &check);
  if (IsDamage(rc) || (rc == SQLITE_OK && check != "ok")) {
    std::string detail = rc == SQLITE_OK ? check : sqlite3_errmsg(store->db_);
    store.reset();  // closes the file before it is moved
    std::string why;
    fs::path aside = MoveAside(file, why);
    if (aside.empty())
      return fail(StoreProblem::Damaged, "checking the file",
                  detail + "; it could not be moved aside: " + why);
    // The caller gets null even when the move worked; calling Open again on the same path then
    // creates an empty store.
    return fail(StoreProblem::Damaged, "checking the file",
                detail + "; kept aside as " + aside.string());
  }
  if (rc != SQLITE_OK) return dbFail(rc, "reading");

  std::string mode;
  rc = RunPragma(store->db_, "PRAGMA journal_mode=WAL", &mode);
  if (rc != SQLITE_OK) return dbFail(rc, "setting the journal");
  if (mode != "wal")
    Log::Warning("store " + name + ": write-ahead log not available, journal is " + mode);
  // With a write-ahead log, FULL syncs the log at each commit, so that a finished write outlasts a
  // power cut. The setting belongs to the connection, not the file, and so is made at each
  // opening.
  rc = RunPragma(store->db_, "PRAGMA synchronous=FULL", nullptr);
  if (rc != SQLITE_OK) return dbFail(rc, "setting synchronous writes");

  std::string prepareError;
  rc = store->Prepare(prepareError);
  if (rc != SQLITE_OK) return dbFail(rc, "preparing (" + prepareError + ")");
  if (sqlite3_db_readonly(store->db_, "main") == 1) {
    // SQLite falls back to reading a file it may not write: say so once, here.
    store->readOnly_ = true;
    // Here failure is filled although a store is returned, so callers have to test the pointer,
    // not failure, to learn whether opening worked.
    failure = StoreFailure{StoreProblem::ReadOnly, name, "opening for writing",
                           "the file is read-only; it is open for reading only"};
    Log::Warning(failure.Message());
  }
  return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenReadOnly(const std::filesystem::path& file,
                                                           StoreFailure& failure) {
  namespace fs = std::filesystem;
  const std::string name = file.string();
  failure = StoreFailure{};
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    failure =
        StoreFailure{StoreProblem::Other, name, "opening for reading", "there is no such file"};
    return nullptr;
  }
  // Reading a write-ahead-logged file needs its shared-memory file; where that cannot be made
  // (a read-only directory) the file is read as it stands, which is only sound without a log.
  fs::path wal = fs::path(file) += "-wal";
  bool unloggedChanges = fs::exists(wal, ec) && fs::file_size(wal, ec) > 0;
  std::string lastError;
  int lastRc = SQLITE_OK;
  for (const char* flags : {"?mode=ro", "?mode=ro&immutable=1"}) {
    if (std::string_view(flags).find("immutable") != std::string_view::npos && unloggedChanges)
      break;
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    store->file_ = file;
    store->readOnly_ = true;
    std::string uri = UriPath(file) + flags;
    int rc =
        sqlite3_open_v2(uri.c_str(), &store->db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_extended_result_codes(store->db_, 1);
      std::string check;
      rc = RunPragma(store->db_, "PRAGMA quick_check", &check);
      // Gives a bad check result the same code as damage SQLite finds itself, so that failure says
      // Damaged; this path leaves the file in place.
      if (rc == SQLITE_OK && check != "ok") rc = SQLITE_CORRUPT;
    }
    std::string prepareError;
    // On a read-only handle Prepare needs the table to exist already: CREATE TABLE IF NOT EXISTS
    // then has nothing to write, and the version stamp is skipped.
    if (rc == SQLITE_OK) rc = store->Prepare(prepareError);
    if (rc == SQLITE_OK) return store;
    lastRc = rc;
    lastError = store->db_ ? sqlite3_errmsg(store->db_) : sqlite3_errstr(rc);
  }
  failure = StoreFailure{ProblemOf(lastRc, 0), name, "opening for reading", lastError};
  return nullptr;
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory(bool readOnly) {
  std::unique_ptr<KeyValueStore> store(new KeyValueStore());
  if (sqlite3_open_v2(":memory:", &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                      nullptr) != SQLITE_OK) {
    Log::Error("in-memory store: cannot be created");
    return nullptr;
  }
  sqlite3_extended_result_codes(store->db_, 1);
  std::string error;
  // query_only has to come after Prepare, which creates the table. Later writes then fail with
  // SQLITE_READONLY, reported as ReadOnly.
  if (store->Prepare(error) != SQLITE_OK ||
      (readOnly && RunPragma(store->db_, "PRAGMA query_only=1", nullptr) != SQLITE_OK)) {
    Log::Error("in-memory store: " + error);
    return nullptr;
  }
  store->readOnly_ = readOnly;
  return store;
}

std::optional<std::filesystem::path> KeyValueStore::MovedAside(const std::filesystem::path& file) {
  std::ifstream in(NoteOf(file), std::ios::binary);
  if (!in) return std::nullopt;
  std::string path((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An absent or empty note means there is nothing to report. The path is returned as written,
  // without checking that the file still exists.
  if (path.empty()) return std::nullopt;
  return std::filesystem::path(path);
}

void KeyValueStore::ForgetMovedAside(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::remove(NoteOf(file), ec);
}

void KeyValueStore::SetBusyTimeout(int milliseconds) { sqlite3_busy_timeout(db_, milliseconds); }

bool KeyValueStore::LimitPages(long pages) {
  std::string sql = "PRAGMA max_page_count=" + std::to_string(pages);
  return RunPragma(db_, sql.c_str(), nullptr) == SQLITE_OK;
}

long KeyValueStore::PageCount() {
  std::string count;
  if (RunPragma(db_, "PRAGMA page_count", &count) != SQLITE_OK) return 0;
  return std::atol(count.c_str());
}

int KeyValueStore::Prepare(std::string& error) {
  std::string version;
  int rc = RunPragma(db_, "PRAGMA user_version", &version);
  if (rc != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return rc;
  }
  // A new file has version 0 and passes, 1 is the current format, and 2 is refused before the
  // table is touched.
  if (std::atoi(version.c_str()) > kSchemaVersion) {
    error = "made by a newer version of the game (format " + version + ")";
    return SQLITE_ERROR;
  }
  // No declared type on `value`: SQLite keeps each value as the type it was written with.
  rc = RunPragma(db_,
                 "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) "
                 "WITHOUT ROWID",
                 nullptr);
  // Stamps a new file. The 1 in the text has to change together with kSchemaVersion.
  if (rc == SQLITE_OK && version == "0" && sqlite3_db_readonly(db_, "main") != 1)
    rc = RunPragma(db_, "PRAGMA user_version=1", nullptr);
  if (rc != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return rc;
  }
  struct Item {
    Stmt* stmt;
    const char* sql;
  };
  const Item items[] = {
      {&get_, "SELECT value FROM kv WHERE key = ?1"},
      {&set_, "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)"},
      {&has_, "SELECT 1 FROM kv WHERE key = ?1"},
      {&delete_, "DELETE FROM kv WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM kv"},
      {&all_, "SELECT key, value FROM kv ORDER BY key"},
  };
  // The statements are compiled after the table exists, because preparing them looks up its name.
  // If one fails, those already stored are finalized with the store.
  for (const Item& item : items) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v3(db_, item.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    if (rc != SQLITE_OK) {
      error = sqlite3_errmsg(db_);
      return rc;
    }
    item.stmt->reset(raw);
  }
  return SQLITE_OK;
}

std::string KeyValueStore::Name() const {
  return file_.empty() ? std::string("in-memory store") : "store " + file_.string();
}

namespace {

/// The value in column `col` of the current row; false when it is no type the store writes.
bool ColumnValue(sqlite3_stmt* stmt, int col, StoreValue& out) {
  switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER: {
      sqlite3_int64 v = sqlite3_column_int64(stmt, col);
      // A stored 3000000000 is above the int maximum of 2147483647 and is refused instead of being
      // cut down to another number.
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
      out = static_cast<int>(v);
      return true;
    }
    case SQLITE_FLOAT: {
      double v = sqlite3_column_double(stmt, col);
      if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) return false;
      out = static_cast<float>(v);
      return true;
    }
    case SQLITE_TEXT: {
      // The text is fetched before the byte count, since fetching may convert the value and change
      // its length. Using the count keeps text that follows an embedded null.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
      out =
          std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, col)));
      return true;
    }
    default:
      // NULL and blobs end here. SQLite stores NaN as NULL, so a NaN written as a float reads back
      // as no known type.
      return false;
  }
}

const char* TypeName(const StoreValue& v) {
  switch (v.index()) {
    case 0:
      return "an integer";
    case 1:
      return "a float";
    default:
      return "a string";
  }
}

}  // namespace

// False covers three cases: an absent key, which is silent, a failed step, logged as an error, and
// an unreadable value, logged as a warning. out is unchanged in all three.
bool KeyValueStore::Read(std::string_view key, StoreValue& out) {
  sqlite3_stmt* stmt = get_.get();
  ResetOnExit reset{stmt};
  BindText(stmt, 1, key);
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_DONE) return false;
  if (rc != SQLITE_ROW) {
    Log::Error(Name() + ": reading \"" + std::string(key) + "\" failed (" + sqlite3_errmsg(db_) +
               ")");
    return false;
  }
  if (!ColumnValue(stmt, 0, out)) {
    Log::Warning(Name() + ": \"" + std::string(key) + "\" holds a value of no known type");
    return false;
  }
  return true;
}

namespace {

// The stored type must match exactly; nothing is converted. After SetInt("a", 3), GetFloat("a",
// 1.5f) warns and returns 1.5, while an absent key gives the default without a warning.
template <class T>
T ReadAs(std::string_view key, T def, bool found, const StoreValue& value, const char* wanted,
         const std::string& name) {
  if (!found) return def;
  if (const T* v = std::get_if<T>(&value)) return *v;
  Log::Warning(name + ": \"" + std::string(key) + "\" holds " + TypeName(value) + ", not " +
               wanted + "; using the default");
  return def;
}

}  // namespace

int KeyValueStore::GetInt(std::string_view key, int def) {
  StoreValue value;
  bool found = Read(key, value);
  return ReadAs<int>(key, def, found, value, "an integer", Name());
}

float KeyValueStore::GetFloat(std::string_view key, float def) {
  StoreValue value;
  bool found = Read(key, value);
  return ReadAs<float>(key, def, found, value, "a float", Name());
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view def) {
  StoreValue value;
  bool found = Read(key, value);
  return ReadAs<std::string>(key, std::string(def), found, value, "a string", Name());
}

// Binds by the value's own type, so the getter of that type finds it again. A finite float widens
// to double without loss and comes back equal. Writing an existing key replaces its value and may
// change its type.
bool KeyValueStore::Write(std::string_view key, const StoreValue& value) {
  sqlite3_stmt* stmt = set_.get();
  ResetOnExit reset{stmt};
  BindText(stmt, 1, key);
  if (const int* i = std::get_if<int>(&value))
    sqlite3_bind_int64(stmt, 2, *i);
  else if (const float* f = std::get_if<float>(&value))
    sqlite3_bind_double(stmt, 2, static_cast<double>(*f));
  else
    BindText(stmt, 2, std::get<std::string>(value));
  return RunSimple(stmt, "writing \"" + std::string(key) + "\"");
}

// Must run straight after the failing call: another call on db_, the statement's reset included,
// can replace the message and the error number.
StoreFailure KeyValueStore::FailureOf(int rc, std::string action) const {
  return StoreFailure{ProblemOf(rc, sqlite3_system_errno(db_)), file_.string(), std::move(action),
                      sqlite3_errmsg(db_)};
}

bool KeyValueStore::RunSimple(sqlite3_stmt* stmt, std::string_view what) {
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_DONE) return true;
  lastFailure_ = FailureOf(rc, std::string(what));
  Log::Error(lastFailure_.Message());
  return false;
}

bool KeyValueStore::SetInt(std::string_view key, int value) { return Write(key, value); }
bool KeyValueStore::SetFloat(std::string_view key, float value) { return Write(key, value); }
bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
  return Write(key, std::string(value));
}

// True even for a key whose value Read would refuse. A failed lookup also returns false, but is
// logged.
bool KeyValueStore::HasKey(std::string_view key) {
  sqlite3_stmt* stmt = has_.get();
  ResetOnExit reset{stmt};
  BindText(stmt, 1, key);
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE)
    Log::Error(Name() + ": looking up \"" + std::string(key) + "\" failed (" + sqlite3_errmsg(db_) +
               ")");
  return false;
}

bool KeyValueStore::DeleteKey(std::string_view key) {
  sqlite3_stmt* stmt = delete_.get();
  ResetOnExit reset{stmt};
  BindText(stmt, 1, key);
  // Deleting an absent key changes no row and still returns true.
  return RunSimple(stmt, "deleting \"" + std::string(key) + "\"");
}

bool KeyValueStore::DeleteAll() {
  sqlite3_stmt* stmt = deleteAll_.get();
  ResetOnExit reset{stmt};
  return RunSimple(stmt, "deleting every key");
}

// Keys come in byte order, so "B" stands before "a". A value of no known type is left out with a
// warning, and after a failed step the entries read so far are returned.
std::vector<StoreEntry> KeyValueStore::All() {
  std::vector<StoreEntry> entries;
  sqlite3_stmt* stmt = all_.get();
  ResetOnExit reset{stmt};
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    std::string keyText(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    StoreValue value;
    if (!ColumnValue(stmt, 1, value)) {
      Log::Warning(Name() + ": \"" + keyText + "\" holds a value of no known type");
      continue;
    }
    entries.push_back(StoreEntry{std::move(keyText), std::move(value)});
  }
  if (rc != SQLITE_DONE) Log::Error(Name() + ": listing keys failed (" + sqlite3_errmsg(db_) + ")");
  return entries;
}

}  // namespace engine
