// SPDX-License-Identifier: MIT
#pragma once

#include <mutex>

#include "server/Store.h"

struct sqlite3;

namespace server {

/// The embedded store: one SQLite file in WAL mode with synchronous FULL, so a crash or a power
/// cut loses no answered request. One connection, used by one thread at a time.
class SqliteStore : public Store {
 public:
  explicit SqliteStore(const std::string& file);
  ~SqliteStore() override;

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
  void Exec(const char* sql);
  std::mutex mutex_;
  sqlite3* db_ = nullptr;
};

}  // namespace server
