// SPDX-License-Identifier: MIT
#include "server/Store.h"

#include <nlohmann/json.hpp>

#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

namespace server {

std::unique_ptr<Store> Store::Open(const std::string& spec) {
  if (spec.rfind("postgresql://", 0) == 0 || spec.rfind("postgres://", 0) == 0)
    return std::make_unique<PostgresStore>(spec);
  return std::make_unique<SqliteStore>(spec);
}

std::string AwardToJson(const GiftAward& award) {
  nlohmann::json items = nlohmann::json::array();
  for (auto [id, count] : award.items) items.push_back({id, count});
  return nlohmann::json{
      {"type", award.type}, {"money", award.money}, {"ten", award.ten}, {"items", items}}
      .dump();
}

GiftAward AwardFromJson(const std::string& text) {
  GiftAward a;
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) throw StoreError("a stored award is not JSON: " + text.substr(0, 80));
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
