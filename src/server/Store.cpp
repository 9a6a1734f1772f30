// SPDX-License-Identifier: MIT
#include "server/Store.h"

#include <nlohmann/json.hpp>

#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

namespace server {
namespace {

// Holds what the storage backends share: choosing one from a description, the table definitions,
// and the JSON form of an award. The schema is one template whose two type marks are filled in per
// backend, so a table change here reaches each backend that uses it. Awards written by AwardToJson
// are read back by AwardFromJson, so the member names in the two must stay in step.
void ReplaceAll(std::string& text, const std::string& mark, const std::string& with) {
  // The search resumes behind the inserted text, so a replacement that contains the mark cannot
  // loop forever.
  for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + with.size()))
    text.replace(at, mark.size(), with);
}

}  // namespace

std::unique_ptr<Store> Store::Open(const std::string& where, std::size_t connections) {
  // Searching backwards from position 0 can only match at the start, which makes this a prefix
  // test.
  if (where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0)
    return std::make_unique<PostgresStore>(where, connections);
  return std::make_unique<SqliteStore>(where);
}

// The statements use IF NOT EXISTS, so running them on an existing store keeps its data, but an
// edited column does not reach tables already there.
std::string StoreSchema(const std::string& autoId, const std::string& bigInt) {
  std::string sql = R"(
CREATE TABLE IF NOT EXISTS reports (
  id {autoId},
  kind TEXT NOT NULL,
  device_id TEXT NOT NULL,
  body TEXT NOT NULL,
  received_at {bigInt} NOT NULL);
CREATE INDEX IF NOT EXISTS reports_kind ON reports(kind, id);
CREATE TABLE IF NOT EXISTS notice (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  title TEXT NOT NULL,
  content TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS codes (
  code TEXT PRIMARY KEY,
  award TEXT NOT NULL,
  expires_at {bigInt},
  max_uses INTEGER NOT NULL,
  used INTEGER NOT NULL DEFAULT 0,
  created_at {bigInt} NOT NULL);
CREATE TABLE IF NOT EXISTS redemptions (
  code TEXT NOT NULL,
  device_id TEXT NOT NULL,
  redeemed_at {bigInt} NOT NULL,
  PRIMARY KEY (code, device_id));
CREATE TABLE IF NOT EXISTS refused_codes (
  who TEXT NOT NULL,
  refused_at {bigInt} NOT NULL);
CREATE INDEX IF NOT EXISTS refused_codes_who ON refused_codes(who, refused_at);
CREATE INDEX IF NOT EXISTS refused_codes_at ON refused_codes(refused_at);
CREATE TABLE IF NOT EXISTS code_blocks (
  who TEXT PRIMARY KEY,
  blocked_until {bigInt} NOT NULL);
)";
  ReplaceAll(sql, "{autoId}", autoId);
  ReplaceAll(sql, "{bigInt}", bigInt);
  return sql;
}

std::string AwardToJson(const GiftAward& award) {
  nlohmann::json items = nlohmann::json::array();
  // Each item becomes a two-element array: money 100 with item (7, 2) gives
  // {"items":[[7,2]],"money":100,"ten":0,"type":1}.
  for (auto [id, count] : award.items) items.push_back({id, count});
  return nlohmann::json{
      {"type", award.type}, {"money", award.money}, {"ten", award.ten}, {"items", items}}
      .dump();
}

GiftAward AwardFromJson(const std::string& text) {
  GiftAward a;
  // The false turns off parse exceptions; bad text gives a discarded value, which fails the object
  // test and becomes a StoreError.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) throw StoreError("a stored award is not JSON: " + text.substr(0, 80));
  // Absent members take the same defaults as a fresh GiftAward.
  a.type = j.value("type", 1);
  a.money = j.value("money", 0);
  a.ten = j.value("ten", 0);
  if (auto it = j.find("items"); it != j.end() && it->is_array())
    for (const auto& item : *it)
      if (item.is_array() && item.size() == 2 && item[0].is_number_integer() &&
          item[1].is_number_integer())
        a.items.emplace_back(item[0].get<int>(), item[1].get<int>());
  return a;
}

}  // namespace server
