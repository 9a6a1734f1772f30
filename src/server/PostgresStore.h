// SPDX-License-Identifier: MIT
#pragma once

#include <mutex>

#include "server/Store.h"

typedef struct pg_conn PGconn;

namespace server {

/// The store for operators who run several server processes behind a load balancer: one
/// PostgreSQL database shared by all of them. A code is paid under a row lock, so two processes
/// never pay the same device twice. A broken connection is opened again on the next call.
class PostgresStore : public Store {
 public:
  /// `url`: a libpq connection URI, e.g. "postgresql://user@127.0.0.1:5432/dusktown".
  explicit PostgresStore(const std::string& url);
  ~PostgresStore() override;

  void SaveReport(const std::string& kind, const std::string& deviceId, const std::string& body,
                  long long receivedAt) override;
  long long CountReports(const std::string& kind) override;
  std::vector<std::string> LastReports(const std::string& kind, int limit) override;
  std::optional<Notice> GetNotice() override;
  void SetNotice(const Notice& notice) override;
  bool AddCode(const GiftCode& code) override;
  std::vector<GiftCode> ListCodes() override;
  RedeemResult Redeem(const std::string& code, const std::string& deviceId, long long now,
                      GiftAward& award) override;
  void NoteRefusedCode(const std::vector<std::string>& who, long long now, int limit,
                       long long window, long long block) override;
  bool CodesBlocked(const std::vector<std::string>& who, long long now) override;

 private:
  PGconn* Connection();
  std::mutex mutex_;
  PGconn* conn_ = nullptr;
  std::string url_;
};

}  // namespace server
