// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/rows/ChoukaData.h"
#include "data/rows/DaoJuInfoData.h"
#include "data/rows/HeroData.h"
#include "data/rows/MapData.h"
#include "data/rows/RefreshData.h"
#include "data/rows/RoleData.h"
#include "data/rows/WeaponData.h"
#include "data/rows/ZombieData.h"

namespace game {

/// The eight configuration tables, loaded at once and read by every other part of the game.
/// One instance, owned by the main manager. Look-ups return the first matching row (nullptr
/// when none); the pointers stay valid until the tables are loaded again. A missing or
/// malformed table makes ok() false with error() naming the table, line and column (each fault
/// is also logged); the main manager stops start-up then. So does a table without rows and one
/// without the rows a new profile starts from (RequiredRows).
class CsvCtr {
 public:
  /// The text of assets/tables/<name>.csv, nothing when missing.
  using TableSource = std::function<std::optional<std::string>(std::string_view name)>;

  /// Resource names in load order: heroes, roles, zombies, draw weights, weapons, items,
  /// refresh points, maps.
  static constexpr std::array<std::string_view, 8> TableNames = {
      "HeroData",   "RoleData",   "ZombieData",   "ChoukaData",
      "WeaponData", "道具配置表", "刷新点配置表", "地图表"};

  /// Loads every table through engine::Resources::LoadTable.
  CsvCtr();
  /// Loads every table from `source` (tests and tools).
  explicit CsvCtr(const TableSource& source);
  /// Clears UserMgr::Tables when it points here, so the profile never reads freed tables.
  ~CsvCtr();

  /// Map ids: the tutorial, the endless run, and stage n at StageMapId + n.
  static constexpr int TutorialMapId = 100000;
  static constexpr int EndlessMapId = 200000;
  static constexpr int StageMapId = 100000;
  /// The stages the game ships maps for.
  static constexpr int StageCount = 16;

  /// Empties every list and loads the eight tables in order, then checks RequiredRows. False
  /// when any table failed.
  bool Load(const TableSource& source);
  /// Checks what the game cannot start without: every table has rows, the hero table has the
  /// starting hero, the role table the starting roles, and the map table the tutorial, the
  /// endless run and every stage in that order. False with the faults added to error().
  bool RequiredRows();
  /// Parses one table's text into its list (emptied first); `name` is its resource name.
  /// False, with the fault added to error(), for a malformed text or an unknown name.
  bool LoadTable(std::string_view name, std::string_view text);

  /// True when every table loaded without a fault.
  bool ok() const { return error_.empty(); }
  /// Every fault, one line each; empty when ok().
  const std::string& error() const { return error_; }

  const game::HeroData* GetHeroData(int heroid) const;
  /// A copy the caller may change freely (GetHeroData(id, true) of the original design).
  std::optional<game::HeroData> GetHeroDataCopy(int heroid) const;
  const game::RoleData* GetRoleData(int roleid) const;
  std::optional<game::RoleData> GetRoleDataCopy(int roleid) const;
  const game::ZombieData* GetZombie(int ZombieID) const;
  const game::WeaponData* GetWeaponData(int WeaponId) const;
  /// By `BianHao`.
  const game::DaoJuInfoData* GetDaoJuInfo(int id) const;
  /// By `BianHao`.
  const game::RefreshData* GetDaoJuRefreshInfo(int id) const;

  // The lists, in table order. Only the ten-draw changes anything: the Weight of choukaData
  // rows 0 and 1.
  std::vector<game::HeroData> HeroData;
  std::vector<game::RoleData> RoleData;
  std::vector<game::ZombieData> ZombieDataList;
  std::vector<game::ChoukaData> choukaData;        // Chouka: draw weights
  std::vector<game::WeaponData> WeaPonDataList;    // WeaPon (sic)
  std::vector<game::DaoJuInfoData> DaoJuDataList;  // DaoJu: items
  std::vector<game::RefreshData> FreshDataList;    // item refresh points
  std::vector<game::MapData> MapList;

 private:
  void AddError(std::string text);

  std::string error_;
};

}  // namespace game
