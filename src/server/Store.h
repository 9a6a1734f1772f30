// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace server {

/// The launch notice.
struct Notice {
  std::string title;
  std::string content;
};

/// What a gift code pays. `type` 64 removes ads and pays nothing else.
struct GiftAward {
  static constexpr int kAdsRemoved = 64;
  int type = 1;
  int money = 0;
  int ten = 0;  ///< ten-draws
  /// (id, count): a hero id with any count, a role id with 0 for a whole role or the number of
  /// fragments.
  std::vector<std::pair<int, int>> items;
};

struct GiftCode {
  std::string code;
  GiftAward award;
  std::optional<long long> expiresAt;  ///< seconds since 1970 UTC; none: never
  int maxUses = 0;                     ///< devices that may redeem it; 0: any number
  int used = 0;
  long long createdAt = 0;
};

enum class RedeemResult {
  Ok,
  Repeated,  ///< this device was paid this code before: the same award again, paid nothing new
  Unknown,
  Expired,
  Exhausted,
};

/// A store that cannot do what it was asked (the connection broke, the disk is full...).
struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Where the server keeps reports, the notice and the gift codes. Every call is safe from any
/// thread; every write is committed before the call returns.
class Store {
 public:
  virtual ~Store() = default;

  virtual void SaveReport(const std::string& kind, const std::string& deviceId,
                          const std::string& body, long long receivedAt) = 0;
  virtual long long CountReports(const std::string& kind) = 0;
  /// The JSON bodies of the last `limit` reports of a kind, newest first.
  virtual std::vector<std::string> LastReports(const std::string& kind, int limit) = 0;

  virtual std::optional<Notice> GetNotice() = 0;
  virtual void SetNotice(const Notice& notice) = 0;

  /// False when the code exists already.
  virtual bool AddCode(const GiftCode& code) = 0;
  /// Adds every code in one transaction, or none: the index of the first code that exists
  /// already (in the store or earlier in `codes`), -1 when all were added.
  virtual long AddCodes(const std::vector<GiftCode>& codes) = 0;
  virtual std::vector<GiftCode> ListCodes() = 0;
  /// Pays a code once per device, atomically: several server processes may share the store.
  /// A device that was paid the code before gets Repeated with the award of that payment.
  virtual RedeemResult Redeem(const std::string& code, const std::string& deviceId, long long now,
                              GiftAward& award) = 0;

  /// Counts one refused code against each of `who` (a device, an address): once one of them
  /// reaches `limit` refusals within `window` seconds, it is blocked for `block` seconds and
  /// its count starts again.
  virtual void NoteRefusedCode(const std::vector<std::string>& who, long long now, int limit,
                               long long window, long long block) = 0;
  /// True while one of `who` is blocked.
  virtual bool CodesBlocked(const std::vector<std::string>& who, long long now) = 0;

  /// True when the store answers a query now.
  virtual bool Reachable() = 0;

  /// A store by its description: "postgresql://..." (or "postgres://...") for PostgreSQL,
  /// anything else is the path of an SQLite file. `connections`: how many calls may run at
  /// once (PostgreSQL; SQLite runs one at a time). Throws StoreError when it cannot be opened.
  static std::unique_ptr<Store> Open(const std::string& where, std::size_t connections = 1);
};

/// The tables of every backend, in its SQL: `autoId` is the type and key of a row id that numbers
/// itself, `bigInt` the type of a 64-bit integer.
std::string StoreSchema(const std::string& autoId, const std::string& bigInt);

/// The JSON text of an award and back (the form both backends store).
std::string AwardToJson(const GiftAward& award);
GiftAward AwardFromJson(const std::string& text);

}  // namespace server
