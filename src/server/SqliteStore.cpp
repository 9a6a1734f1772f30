// SPDX-License-Identifier: MIT
#include "server/SqliteStore.h"

#include <sqlite3.h>

#include <functional>

namespace server {
namespace {

// A prepared statement that finalises itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    // If this throws, the destructor does not run, but a failed prepare leaves stmt_ null, so
    // nothing leaks.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
      throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db));
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  // Parameters count from 1, while the columns read by Text, Int and IsNull count from 0.
  // Returning the statement lets the binds be chained.
  Statement& Bind(int i, const std::string& s) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which callers rely on when they bind a
    // temporary such as the result of AwardToJson.
    sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Bind(int i, long long v) {
    sqlite3_bind_int64(stmt_, i, v);
    return *this;
  }
  Statement& BindNull(int i) {
    sqlite3_bind_null(stmt_, i);
    return *this;
  }
  /// Ready to run again with new values.
  void Reset() {
    // A reset alone keeps the old bindings, so they are cleared as well.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  /// True while there is a row.
  bool Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db_));
  }
  std::string Text(int col) {
    // The text is fetched before its length, because sqlite3_column_bytes then reports the size of
    // that UTF-8 form. A NULL column reads as an empty string; use IsNull to tell the two apart.
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col))) : "";
  }
  long long Int(int col) { return sqlite3_column_int64(stmt_, col); }
  bool IsNull(int col) { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

SqliteStore::SqliteStore(const std::string& file) {
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    // A failed open can still hand back a handle that must be closed. The message belongs to that
    // handle, so it is copied first.
    std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw StoreError("cannot open the store " + file + ": " + msg);
  }
  // Waits up to five seconds for a lock held by another connection before a call fails as busy. It
  // comes first so that the statements below wait too.
  sqlite3_busy_timeout(db_, 5000);
  Exec("PRAGMA journal_mode=WAL");
  Exec("PRAGMA synchronous=FULL");
  Exec(StoreSchema("INTEGER PRIMARY KEY AUTOINCREMENT", "INTEGER").c_str());
}

// Closing succeeds only once all statements are finalised; each Statement is a local of one
// method, so none is left by now.
SqliteStore::~SqliteStore() { sqlite3_close(db_); }

// Runs SQL that has no parameters and whose rows are not needed. It does not take mutex_, so
// methods can call it while they hold the lock.
void SqliteStore::Exec(const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::string msg = err ? err : "unknown error";
    sqlite3_free(err);
    throw StoreError("sqlite: " + msg);
  }
}

void SqliteStore::SaveReport(const std::string& kind, const std::string& deviceId,
                             const std::string& body, long long receivedAt) {
  std::lock_guard lock(mutex_);
  Statement s(db_,
              "INSERT INTO reports (kind, device_id, body, received_at) VALUES (?1, ?2, ?3, ?4)");
  s.Bind(1, kind).Bind(2, deviceId).Bind(3, body).Bind(4, receivedAt).Step();
}

long long SqliteStore::CountReports(const std::string& kind) {
  std::lock_guard lock(mutex_);
  Statement s(db_, "SELECT COUNT(*) FROM reports WHERE kind = ?1");
  s.Bind(1, kind);
  return s.Step() ? s.Int(0) : 0;
}

std::vector<std::string> SqliteStore::LastReports(const std::string& kind, int limit) {
  std::lock_guard lock(mutex_);
  // The ids grow with each insert, so descending id gives newest first without looking at
  // received_at.
  Statement s(db_, "SELECT body FROM reports WHERE kind = ?1 ORDER BY id DESC LIMIT ?2");
  s.Bind(1, kind).Bind(2, static_cast<long long>(limit));
  std::vector<std::string> out;
  while (s.Step()) out.push_back(s.Text(0));
  return out;
}

std::optional<Notice> SqliteStore::GetNotice() {
  std::lock_guard lock(mutex_);
  Statement s(db_, "SELECT title, content FROM notice WHERE id = 1");
  if (!s.Step()) return std::nullopt;
  return Notice{s.Text(0), s.Text(1)};
}

void SqliteStore::SetNotice(const Notice& notice) {
  std::lock_guard lock(mutex_);
  // The table holds a single row with id 1, so the first call inserts it and later calls overwrite
  // it.
  Statement s(db_,
              "INSERT INTO notice (id, title, content) VALUES (1, ?1, ?2) "
              "ON CONFLICT (id) DO UPDATE SET title = excluded.title, content = excluded.content");
  s.Bind(1, notice.title).Bind(2, notice.content).Step();
}

// Takes no lock itself: AddCodes locks mutex_, which is not recursive. A single code yields -1
// when added and 0 when it exists.
bool SqliteStore::AddCode(const GiftCode& code) { return AddCodes({code}) < 0; }

long SqliteStore::AddCodes(const std::vector<GiftCode>& codes) {
  std::lock_guard lock(mutex_);
  Exec("BEGIN IMMEDIATE");
  try {
    Statement s(db_,
                "INSERT INTO codes (code, award, expires_at, max_uses, used, created_at) "
                "VALUES (?1, ?2, ?3, ?4, 0, ?5) ON CONFLICT (code) DO NOTHING");
    for (std::size_t i = 0; i < codes.size(); ++i) {
      const GiftCode& code = codes[i];
      // SQLite refuses new bindings on a statement that has been stepped until it is reset.
      s.Reset();
      s.Bind(1, code.code).Bind(2, AwardToJson(code.award));
      if (code.expiresAt)
        s.Bind(3, *code.expiresAt);
      else
        s.BindNull(3);
      s.Bind(4, static_cast<long long>(code.maxUses)).Bind(5, code.createdAt).Step();
      // A conflict inserts nothing and leaves the change count at 0. For codes A, B, A the third
      // insert conflicts with the first, so all is rolled back and 2 is returned.
      if (sqlite3_changes(db_) != 1) {
        Exec("ROLLBACK");
        return static_cast<long>(i);
      }
    }
    Exec("COMMIT");
    return -1;
  } catch (...) {
    // Called directly, not through Exec, because a failing rollback would throw and replace the
    // error being passed on.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

std::vector<GiftCode> SqliteStore::ListCodes() {
  std::lock_guard lock(mutex_);
  Statement s(
      db_, "SELECT code, award, expires_at, max_uses, used, created_at FROM codes ORDER BY code");
  std::vector<GiftCode> out;
  while (s.Step()) {
    GiftCode c;
    c.code = s.Text(0);
    c.award = AwardFromJson(s.Text(1));
    if (!s.IsNull(2)) c.expiresAt = s.Int(2);
    c.maxUses = static_cast<int>(s.Int(3));
    c.used = static_cast<int>(s.Int(4));
    c.createdAt = s.Int(5);
    out.push_back(std::move(c));
  }
  return out;
}

RedeemResult SqliteStore::Redeem(const std::string& code, const std::string& deviceId,
                                 long long now, GiftAward& award) {
  std::lock_guard lock(mutex_);
  // IMMEDIATE takes the write lock at once, so two processes on one file cannot both pay.
  Exec("BEGIN IMMEDIATE");
  try {
    RedeemResult result = RedeemResult::Ok;
    {
      // Both reads are finalised at the end of this scope, before the transaction ends, so no open
      // cursor outlives it.
      Statement s(db_, "SELECT award, expires_at, max_uses, used FROM codes WHERE code = ?1");
      s.Bind(1, code);
      Statement seen(db_, "SELECT 1 FROM redemptions WHERE code = ?1 AND device_id = ?2");
      seen.Bind(1, code).Bind(2, deviceId);
      if (!s.Step()) {
        result = RedeemResult::Unknown;
      } else if (seen.Step()) {
        // Tested before expiry and use count, so a device already paid still gets its award back
        // after the code has run out.
        award = AwardFromJson(s.Text(0));
        result = RedeemResult::Repeated;
      } else if (!s.IsNull(1) && s.Int(1) < now) {
        // The expiry second itself still counts: with expires_at 1000, a redemption at 1000 pays
        // and one at 1001 is refused.
        result = RedeemResult::Expired;
      } else if (s.Int(2) > 0 && s.Int(3) >= s.Int(2)) {
        // A max_uses of 0 skips this test. With max_uses 3, the third device finds used at 2 and
        // is paid; the fourth finds 3 and ends here.
        result = RedeemResult::Exhausted;
      } else {
        award = AwardFromJson(s.Text(0));
      }
    }
    // The redemption row and the raised count commit together, so a failure between them leaves
    // neither. The primary key on code and device also rejects a second payment.
    if (result == RedeemResult::Ok) {
      Statement add(db_,
                    "INSERT INTO redemptions (code, device_id, redeemed_at) VALUES (?1, ?2, ?3)");
      add.Bind(1, code).Bind(2, deviceId).Bind(3, now).Step();
      Statement count(db_, "UPDATE codes SET used = used + 1 WHERE code = ?1");
      count.Bind(1, code).Step();
    }
    Exec(result == RedeemResult::Ok ? "COMMIT" : "ROLLBACK");
    return result;
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void SqliteStore::NoteRefusedCode(const std::vector<std::string>& who, long long now, int limit,
                                  long long window, long long block) {
  std::lock_guard lock(mutex_);
  Exec("BEGIN IMMEDIATE");
  try {
    // What is over for everyone goes, so the tables hold one window's refusals at most.
    Statement forget(db_, "DELETE FROM refused_codes WHERE refused_at <= ?1");
    // With now 1000 and window 600, refusals from second 400 or earlier go. The count below has no
    // time condition and depends on this.
    forget.Bind(1, now - window).Step();
    Statement unblock(db_, "DELETE FROM code_blocks WHERE blocked_until <= ?1");
    unblock.Bind(1, now).Step();
    for (const std::string& w : who) {
      Statement add(db_, "INSERT INTO refused_codes (who, refused_at) VALUES (?1, ?2)");
      add.Bind(1, w).Bind(2, now).Step();
      Statement count(db_, "SELECT COUNT(*) FROM refused_codes WHERE who = ?1");
      count.Bind(1, w);
      // The refusal just added is included, so with limit 5 the fifth one blocks.
      if (count.Step() && count.Int(0) >= limit) {
        Statement blocked(db_,
                          "INSERT INTO code_blocks (who, blocked_until) VALUES (?1, ?2) "
                          "ON CONFLICT (who) DO UPDATE SET blocked_until = excluded.blocked_until");
        blocked.Bind(1, w).Bind(2, now + block).Step();
        // Without this, the old refusals would still count after a block shorter than the window,
        // and one more would block again at once.
        Statement restart(db_, "DELETE FROM refused_codes WHERE who = ?1");
        restart.Bind(1, w).Step();
      }
    }
    Exec("COMMIT");
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

bool SqliteStore::CodesBlocked(const std::vector<std::string>& who, long long now) {
  std::lock_guard lock(mutex_);
  for (const std::string& w : who) {
    // Rows of ended blocks stay until NoteRefusedCode next runs, so the time is tested here too. A
    // block until 1900 holds at 1899 and is over at 1900.
    Statement s(db_, "SELECT 1 FROM code_blocks WHERE who = ?1 AND blocked_until > ?2");
    s.Bind(1, w).Bind(2, now);
    if (s.Step()) return true;
  }
  return false;
}

bool SqliteStore::Reachable() {
  std::lock_guard lock(mutex_);
  try {
    // Counting a real table makes SQLite read the database, and COUNT gives a row even when the
    // table is empty.
    Statement s(db_, "SELECT COUNT(*) FROM notice");
    return s.Step();
  } catch (const StoreError&) {
    return false;
  }
}

}  // namespace server
