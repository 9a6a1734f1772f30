// SPDX-License-Identifier: MIT
#include <optional>
#include <string>
#include <string_view>

#include "data/CsvCtr.h"
#include "fuzz/targets/FuzzTargets.h"
#include "platform/core/Log.h"

namespace dusk::fuzz {

void FuzzTables(const std::uint8_t* data, std::size_t size) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The same text as every one of the eight tables: each reads it by its own columns.
  game::CsvCtr tables([&](std::string_view) -> std::optional<std::string> { return text; });
  FuzzCheck(tables.ok() == tables.error().empty(), "ok() and error() disagree");
  if (tables.ok())
    FuzzCheck(!tables.HeroData.empty() && !tables.MapList.empty(),
              "tables without rows were accepted");
  // Look-ups walk the rows that were read.
  for (int id : {10003, 1000, 1001, 5001, 101, 1, 100001}) {
    tables.GetHeroData(id);
    tables.GetHeroDataCopy(id);
    tables.GetRoleData(id);
    tables.GetZombie(id);
    tables.GetWeaponData(id);
    tables.GetDaoJuInfo(id);
    tables.GetDaoJuRefreshInfo(id);
  }
  // Loading again over the same lists starts from empty lists.
  const auto heroes = tables.HeroData.size();
  tables.Load([&](std::string_view) -> std::optional<std::string> { return text; });
  FuzzCheck(tables.HeroData.size() == heroes, "a second load read different rows");
}

}  // namespace dusk::fuzz
