// SPDX-License-Identifier: MIT
#include "server/PostgresStore.h"

#include <libpq-fe.h>

#include <algorithm>
#include <memory>

namespace server {
namespace {

using Result = std::unique_ptr<PGresult, void (*)(PGresult*)>;

// Runs a statement with text parameters (never spliced into the SQL).
Result Run(PGconn* c, const char* sql, const std::vector<std::optional<std::string>>& params = {}) {
  // Pointers into `params`, which outlives the call; an empty optional becomes a null pointer,
  // which libpq sends as SQL NULL.
  std::vector<const char*> values;
  for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
  Result r(PQexecParams(c, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                        nullptr, 0),
           PQclear);
  // A failed statement still yields a result to be freed; `r` owns it already, so the throw below
  // does not leak it and the message is copied out first.
  auto status = PQresultStatus(r.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
    throw StoreError(std::string("postgresql: ") + PQresultErrorMessage(r.get()));
  return r;
}

// NULL and an empty text both come back as "", so a caller that must tell them apart asks
// PQgetisnull first.
std::string Cell(const Result& r, int row, int col) {
  return PQgetisnull(r.get(), row, col) ? "" : PQgetvalue(r.get(), row, col);
}

// For columns known to hold a number: stoll throws std::invalid_argument on the "" that Cell gives
// for NULL, and that is not a StoreError.
long long IntCell(const Result& r, int row, int col) { return std::stoll(Cell(r, row, col)); }

// Keeps the connection's transaction honest: rolls back unless committed.
class Transaction {
 public:
  explicit Transaction(PGconn* c) : c_(c) { Run(c_, "BEGIN"); }
  // Uses PQexec rather than Run, because Run may throw and a destructor must not. Declare a
  // Transaction after its Lease: it is then destroyed first, and the rollback happens before the
  // connection goes back to the pool.
  ~Transaction() {
    if (!done_) PQclear(PQexec(c_, "ROLLBACK"));
  }
  void Commit() {
    // done_ is set only after COMMIT has succeeded; if Run throws, the destructor still rolls
    // back.
    Run(c_, "COMMIT");
    done_ = true;
  }

 private:
  PGconn* c_;
  bool done_ = false;
};

}  // namespace

PostgresStore::PostgresStore(const std::string& url, std::size_t connections)
    : url_(url), maxOpen_(std::max<std::size_t>(connections, 1)) {
  Lease lease(*this);
  PGconn* c = lease.get();
  // Several processes may start at once: the schema is created under an advisory lock.
  Run(c, "SELECT pg_advisory_lock(727101)");
  try {
    // PQexec accepts several statements in one string, which PQexecParams, and so Run, does not.
    Result r(PQexec(c, StoreSchema("BIGSERIAL PRIMARY KEY", "BIGINT").c_str()), PQclear);
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK)
      throw StoreError(std::string("postgresql: ") + PQresultErrorMessage(r.get()));
  } catch (...) {
    // The advisory lock belongs to the session, not to a transaction, and this connection returns
    // to the pool still open. Without the unlock on both paths, other processes would go on
    // waiting for it.
    PQclear(PQexec(c, "SELECT pg_advisory_unlock(727101)"));
    throw;
  }
  Run(c, "SELECT pg_advisory_unlock(727101)");
}

PostgresStore::~PostgresStore() {
  // Closes idle connections only, so no Lease may outlive the store.
  for (PGconn* c : idle_) PQfinish(c);
}

PGconn* PostgresStore::Open() {
  PGconn* c = PQconnectdb(url_.c_str());
  if (PQstatus(c) != CONNECTION_OK) {
    // The text belongs to the connection, so it is copied before PQfinish frees it. A failed
    // PQconnectdb still returns an object that has to be finished.
    std::string msg = PQerrorMessage(c);
    PQfinish(c);
    // The message names host and port, never the password.
    throw StoreError("cannot connect to PostgreSQL: " + msg);
  }
  // libpq's default processor prints server notices to stderr; this one drops them.
  PQsetNoticeProcessor(
      c, [](void*, const char*) {}, nullptr);
  return c;
}

// Hands out an idle connection, or claims a slot for a new one, or waits until either is possible.
// open_ counts claimed slots, both idle and leased, and must not pass maxOpen_.
PGconn* PostgresStore::Acquire() {
  std::unique_lock lock(mutex_);
  freed_.wait(lock, [this] { return !idle_.empty() || open_ < maxOpen_; });
  PGconn* c = nullptr;
  if (!idle_.empty()) {
    c = idle_.back();
    idle_.pop_back();
  } else {
    // The slot is claimed under the lock, before the connection exists, so that other threads
    // cannot overshoot maxOpen_ while this one is connecting.
    ++open_;
  }
  // Resetting and connecting go over the network and may be slow; other threads can take and
  // return connections meanwhile.
  lock.unlock();
  try {
    // The status turns bad when an earlier call found the connection broken. A reset is tried
    // first; if that fails, the object is dropped and Open uses the same slot.
    if (c && PQstatus(c) != CONNECTION_OK) PQreset(c);
    if (c && PQstatus(c) != CONNECTION_OK) {
      PQfinish(c);
      c = nullptr;
    }
    return c ? c : Open();
  } catch (...) {
    // No connection came of the slot, so it is given up and one waiter is woken to try with it.
    // Without this, each failure would shrink the pool for good.
    std::lock_guard again(mutex_);
    --open_;
    freed_.notify_one();
    throw;
  }
}

void PostgresStore::Release(PGconn* c) {
  {
    std::lock_guard lock(mutex_);
    idle_.push_back(c);
  }
  freed_.notify_one();
}

void PostgresStore::SaveReport(const std::string& kind, const std::string& deviceId,
                               const std::string& body, long long receivedAt) {
  Lease lease(*this);
  Run(lease.get(),
      "INSERT INTO reports (kind, device_id, body, received_at) VALUES ($1, $2, $3, $4)",
      {kind, deviceId, body, std::to_string(receivedAt)});
}

long long PostgresStore::CountReports(const std::string& kind) {
  Lease lease(*this);
  auto r = Run(lease.get(), "SELECT COUNT(*) FROM reports WHERE kind = $1", {kind});
  return IntCell(r, 0, 0);
}

std::vector<std::string> PostgresStore::LastReports(const std::string& kind, int limit) {
  Lease lease(*this);
  auto r = Run(lease.get(), "SELECT body FROM reports WHERE kind = $1 ORDER BY id DESC LIMIT $2",
               {kind, std::to_string(limit)});
  std::vector<std::string> out;
  for (int i = 0; i < PQntuples(r.get()); ++i) out.push_back(Cell(r, i, 0));
  return out;
}

std::optional<Notice> PostgresStore::GetNotice() {
  Lease lease(*this);
  auto r = Run(lease.get(), "SELECT title, content FROM notice WHERE id = 1");
  if (PQntuples(r.get()) == 0) return std::nullopt;
  return Notice{Cell(r, 0, 0), Cell(r, 0, 1)};
}

void PostgresStore::SetNotice(const Notice& notice) {
  Lease lease(*this);
  Run(lease.get(),
      "INSERT INTO notice (id, title, content) VALUES (1, $1, $2) "
      "ON CONFLICT (id) DO UPDATE SET title = EXCLUDED.title, content = EXCLUDED.content",
      {notice.title, notice.content});
}

// AddCodes answers -1 when nothing clashed, so a negative result means the code was added.
bool PostgresStore::AddCode(const GiftCode& code) { return AddCodes({code}) < 0; }

// All or nothing: gives the index of the first code that is already taken, or -1 once all are
// stored. If the second of three exists, it returns 1 and the first insert is rolled back. A code
// listed twice clashes with itself at its second place.
long PostgresStore::AddCodes(const std::vector<GiftCode>& codes) {
  Lease lease(*this);
  PGconn* c = lease.get();
  Transaction tx(c);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const GiftCode& code = codes[i];
    std::optional<std::string> expires;
    if (code.expiresAt) expires = std::to_string(*code.expiresAt);
    auto r = Run(c,
                 "INSERT INTO codes (code, award, expires_at, max_uses, used, created_at) "
                 "VALUES ($1, $2, $3, $4, 0, $5) ON CONFLICT (code) DO NOTHING",
                 {code.code, AwardToJson(code.award), expires, std::to_string(code.maxUses),
                  std::to_string(code.createdAt)});
    // DO NOTHING makes a clash succeed with "0" rows instead of raising an error; leaving here
    // without Commit undoes the inserts before it.
    if (std::string(PQcmdTuples(r.get())) != "1") return static_cast<long>(i);
  }
  tx.Commit();
  return -1;
}

std::vector<GiftCode> PostgresStore::ListCodes() {
  Lease lease(*this);
  auto r = Run(lease.get(),
               "SELECT code, award, expires_at, max_uses, used, created_at FROM codes ORDER BY "
               "code");
  std::vector<GiftCode> out;
  for (int i = 0; i < PQntuples(r.get()); ++i) {
    GiftCode c;
    c.code = Cell(r, i, 0);
    c.award = AwardFromJson(Cell(r, i, 1));
    // A NULL expiry means the code never expires, so the optional stays empty.
    if (!PQgetisnull(r.get(), i, 2)) c.expiresAt = IntCell(r, i, 2);
    c.maxUses = static_cast<int>(IntCell(r, i, 3));
    c.used = static_cast<int>(IntCell(r, i, 4));
    c.createdAt = IntCell(r, i, 5);
    out.push_back(std::move(c));
  }
  return out;
}

RedeemResult PostgresStore::Redeem(const std::string& code, const std::string& deviceId,
                                   long long now, GiftAward& award) {
  Lease lease(*this);
  PGconn* c = lease.get();
  Transaction tx(c);
  // The row lock makes every process that redeems this code wait its turn; the payments are
  // read after it, by a statement of their own, so they include those committed meanwhile.
  auto r = Run(c, "SELECT award, expires_at, max_uses, used FROM codes WHERE code = $1 FOR UPDATE",
               {code});
  if (PQntuples(r.get()) == 0) return RedeemResult::Unknown;
  auto seen =
      Run(c, "SELECT 1 FROM redemptions WHERE code = $1 AND device_id = $2", {code, deviceId});
  // Asked before expiry and uses, so a device that was already paid gets the same award again even
  // when the code has since expired or run out. Nothing is written, and the rollback releases the
  // row lock.
  if (PQntuples(seen.get()) > 0) {
    award = AwardFromJson(Cell(r, 0, 0));
    return RedeemResult::Repeated;
  }
  // The expiry second itself still counts: with expires_at 1000 the code is paid at 1000 and
  // refused at 1001.
  if (!PQgetisnull(r.get(), 0, 1) && IntCell(r, 0, 1) < now) return RedeemResult::Expired;
  long long maxUses = IntCell(r, 0, 2), used = IntCell(r, 0, 3);
  // A max_uses of 0 means no limit. The row lock keeps `used` from changing between this check and
  // the update.
  if (maxUses > 0 && used >= maxUses) return RedeemResult::Exhausted;
  award = AwardFromJson(Cell(r, 0, 0));
  // One statement for both writes, as PQexecParams takes only one command; PostgreSQL runs the
  // INSERT although nothing reads `paid`.
  Run(c,
      "WITH paid AS (INSERT INTO redemptions (code, device_id, redeemed_at) VALUES ($1, $2, $3)) "
      "UPDATE codes SET used = used + 1 WHERE code = $1",
      {code, deviceId, std::to_string(now)});
  tx.Commit();
  return RedeemResult::Ok;
}

void PostgresStore::NoteRefusedCode(const std::vector<std::string>& who, long long now, int limit,
                                    long long window, long long block) {
  Lease lease(*this);
  PGconn* c = lease.get();
  Transaction tx(c);
  // What is over for everyone goes, so the tables hold one window's refusals at most.
  Run(c, "DELETE FROM refused_codes WHERE refused_at <= $1", {std::to_string(now - window)});
  Run(c, "DELETE FROM code_blocks WHERE blocked_until <= $1", {std::to_string(now)});
  for (const std::string& w : who) {
    Run(c, "INSERT INTO refused_codes (who, refused_at) VALUES ($1, $2)", {w, std::to_string(now)});
    // Counts the row just inserted too: with a limit of 5, the fifth refusal within the window
    // starts the block. Each entry of `who` is counted by itself.
    auto n = Run(c, "SELECT COUNT(*) FROM refused_codes WHERE who = $1", {w});
    if (IntCell(n, 0, 0) >= limit) {
      Run(c,
          "INSERT INTO code_blocks (who, blocked_until) VALUES ($1, $2) "
          "ON CONFLICT (who) DO UPDATE SET blocked_until = EXCLUDED.blocked_until",
          {w, std::to_string(now + block)});
      // The count starts afresh, so after the block it again takes `limit` refusals to start
      // another.
      Run(c, "DELETE FROM refused_codes WHERE who = $1", {w});
    }
  }
  tx.Commit();
}

bool PostgresStore::CodesBlocked(const std::vector<std::string>& who, long long now) {
  Lease lease(*this);
  for (const std::string& w : who) {
    // The time is compared here because rows that have run out stay until the next NoteRefusedCode
    // deletes them. One blocked entry of `who` is enough.
    auto r = Run(lease.get(), "SELECT 1 FROM code_blocks WHERE who = $1 AND blocked_until > $2",
                 {w, std::to_string(now)});
    if (PQntuples(r.get()) > 0) return true;
  }
  return false;
}

bool PostgresStore::Reachable() {
  try {
    // Taken inside the try, so failing to connect also answers false.
    Lease lease(*this);
    Run(lease.get(), "SELECT 1");
    return true;
  } catch (const StoreError&) {
    return false;
  }
}

}  // namespace server
