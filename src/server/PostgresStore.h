// SPDX-License-Identifier: MIT
#pragma once

#include <condition_variable>
#include <mutex>
#include <vector>

#include "server/Store.h"

typedef struct pg_conn PGconn;

namespace server {

/// The store for operators who run several server processes behind a load balancer: one
/// PostgreSQL database shared by all of them. A code is paid under a row lock, so two processes
/// never pay the same device twice. Calls from several threads run side by side on up to
/// `connections` connections, opened as they are needed; a broken one is opened again on the
/// next call.
class PostgresStore : public Store {
 public:
  /// `url`: a libpq connection URI, e.g. "postgresql://user@127.0.0.1:5432/dusktown".
  explicit PostgresStore(const std::string& url, std::size_t connections = 1);
  ~PostgresStore() override;

  void SaveReport(const std::string& kind, const std::string& deviceId, const std::string& body,
                  long long receivedAt) override;
  long long CountReports(const std::string& kind) override;
  std::vector<std::string> LastReports(const std::string& kind, int limit) override;
  std::optional<Notice> GetNotice() override;
  void SetNotice(const Notice& notice) override;
  bool AddCode(const GiftCode& code) override;
  long AddCodes(const std::vector<GiftCode>& codes) override;
  std::vector<GiftCode> ListCodes() override;
  RedeemResult Redeem(const std::string& code, const std::string& deviceId, long long now,
                      GiftAward& award) override;
  void NoteRefusedCode(const std::vector<std::string>& who, long long now, int limit,
                       long long window, long long block) override;
  bool CodesBlocked(const std::vector<std::string>& who, long long now) override;
  bool Reachable() override;

 private:
  /// One connection for one call, given back when the call is done.
  class Lease {
   public:
    explicit Lease(PostgresStore& store) : store_(store), c_(store.Acquire()) {}
    ~Lease() { store_.Release(c_); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    PGconn* get() const { return c_; }

   private:
    PostgresStore& store_;
    PGconn* c_;
  };
  PGconn* Open();
  PGconn* Acquire();
  void Release(PGconn* c);

  std::string url_;
  std::size_t maxOpen_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<PGconn*> idle_;
  std::size_t open_ = 0;
};

}  // namespace server
