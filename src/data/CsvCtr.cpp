// SPDX-License-Identifier: MIT
#include "data/CsvCtr.h"

#include "data/TableParser.h"
#include "data/UserMgr.h"
#include "frame/GameEnums.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace game {
namespace {

// Turns the text of the eight configuration tables into lists of typed rows and finds rows in them
// by id. Load asks the source for each name in TableNames, LoadTable picks the matching reader,
// and the reader takes rows from a TableParser until Next returns false. RequiredRows then checks
// the finished lists. Faults gather in error_ instead of stopping the work, so one start-up
// reports the problems of several tables together. Look-ups scan their list from the front, which
// costs time in proportion to its length.
template <typename Row, typename Key>
const Row* FindFirst(const std::vector<Row>& rows, Key Row::*key, int id) {
  for (const Row& row : rows) {
    if (row.*key == id) return &row;
  }
  return nullptr;
}

// The other readers follow this shape: the number given to Next covers the columns read below it
// (15 for columns 0 to 14), cells are read by position, and the row is stored only while the
// parser has no fault. A new column needs both the count and the positions changed.
void ReadHeroes(TableParser& p, std::vector<HeroData>& out) {
  while (p.Next(15)) {
    HeroData r;
    r.ID = p.Key();
    r.Name = p.String(1);
    r.LvUpper = p.Int(2, "LvUpper");
    r.Hp = p.Int(3, "Hp");
    if (r.Hp <= 0) p.Refuse(3, "Hp", "a hero starts with more than 0 health");
    r.HpUp = p.Int(4, "HpUp");
    r.Att = p.Int(5, "Att");
    if (r.Att < 0) p.Refuse(5, "Att", "an attack takes health, it never gives it: 0 or more");
    r.AttUp = p.Int(6, "AttUp");
    r.AttSp = p.Float(7, "AttSp");
    // The hero waits 1 / AttSp seconds between attacks.
    if (r.AttSp <= 0) p.Refuse(7, "AttSp", "a hero attacks more than 0 times a second");
    r.AttSpUp = p.Float(8, "AttSpUp");
    r.JiNengXiaoGuo = p.Float(9, "JiNengXiaoGuo");
    r.JiNengCD = p.Float(10, "JiNengCD");
    r.JiNengDes = p.String(11);
    r.Describe = p.String(12);
    r.Expend = p.Int(13, "Expend");
    r.LvNum = p.Int(14, "LvNum");
    // A row with a fault is dropped, while the rows stored before it stay in the list.
    if (p.ok()) out.push_back(std::move(r));
  }
}

// Beyond the parsing itself, only the form of the talent cell is checked here; health, attack and
// speed get no range check as they do for heroes.
void ReadRoles(TableParser& p, std::vector<RoleData>& out) {
  while (p.Next(15)) {
    RoleData r;
    r.ID = p.Key();
    r.Name = p.String(1);
    r.Quality = p.Int(2, "Quality");
    r.DebrisPrice = p.Int(3, "DebrisPrice");
    r.Hp = p.Int(4, "Hp");
    r.HpUp = p.Int(5, "HpUp");
    r.Att = p.Float(6, "Att");
    r.AttUp = p.Float(7, "AttUp");
    r.AttSp = p.Float(8, "AttSp");
    r.AttSpUp = p.Float(9, "AttSpUp");
    r.LvUp = p.Int(10, "LvUp");
    r.LvMax = p.Int(11, "LvMax");
    r.Describe = p.String(12);
    std::string_view talent = p.Field(13);
    // Column 13 packs two numbers: "5-12" gives TeShuTime 5 and TeShuID 12. The cut is at the
    // first '-', so a time with a minus sign would leave an empty first part.
    std::size_t dash = talent.find('-');
    if (dash == std::string_view::npos) {
      // Fail is used for text of the wrong form, Refuse for a number that was read but is not
      // allowed.
      p.Fail(13, "TeShuTime-TeShuID", "\"" + std::string(talent) + "\" has no '-'");
    } else {
      std::string_view id = talent.substr(dash + 1);
      // Drops a second '-' and what follows it: "5-12-3" still gives 12. With no second dash find
      // returns npos and the whole rest is kept.
      id = id.substr(0, id.find('-'));
      r.TeShuTime = p.FloatPart(talent.substr(0, dash), 13, "TeShuTime");
      r.TeShuID = p.IntPart(id, 13, "TeShuID");
    }
    // Only 1 means true: any other number leaves the role without its own weapon.
    r.SelfHasWeapon = p.Int(14, "SelfHasWeapon") == 1;
    if (p.ok()) out.push_back(std::move(r));
  }
}

void ReadZombies(TableParser& p, std::vector<ZombieData>& out) {
  while (p.Next(13)) {
    ZombieData r;
    r.ID = p.Key();
    r.Name = p.String(1);
    r.Type = p.Int(2, "Type");
    r.HP = p.Float(3, "HP");
    r.AttWhite = p.Float(4, "AttWhite");
    r.AttSpWhite = p.Float(5, "AttSpWhite");
    r.AttSpUpWhite = p.Float(6, "AttSpUpWhite");
    r.AttBlack = p.Float(7, "AttBlack");
    r.AttSpBlack = p.Float(8, "AttSpBlack");
    r.AttSpUpBlack = p.Float(9, "AttSpUpBlack");
    r.DieAddExpend = p.Float(10, "DieAddExpend");
    r.AttackYanChi = p.Float(11, "AttackYanChi");
    r.Dic = p.String(12);
    if (p.ok()) out.push_back(std::move(r));
  }
}

// A row has five values but six cells, because the range holds a comma itself. "1,3,50,(2,6),10"
// is read as type 1, quality 3, weight 50, MinNum 2 from "(2", MaxNum 6 from "6)" and WeightAdd
// 10.
void ReadDrawWeights(TableParser& p, std::vector<ChoukaData>& out) {
  while (p.Next(6)) {
    ChoukaData r;
    r.ChoukaType = p.Key();
    r.Quality = p.Int(1, "Quality");
    r.Weight = p.Int(2, "Weight");
    // A row of weight 0 is never drawn and a negative one takes numbers from the rows after it.
    if (r.Weight <= 0) p.Refuse(2, "Weight", "a row is drawn by a weight of 1 or more");
    // The range "(min,max)" is cut in two by the comma split: "(min" and "max)".
    std::string_view low = p.Field(3);
    std::size_t open = low.find('(');
    if (open == std::string_view::npos) {
      p.Fail(3, "MinNum", "\"" + std::string(low) + "\" has no '('");
    } else {
      low = low.substr(open + 1);
      r.MinNum = p.IntPart(low.substr(0, low.find('(')), 3, "MinNum");
    }
    std::string_view high = p.Field(4);
    // The closing bracket may be absent: find then returns npos and the whole cell is parsed, so
    // "6)" and "6" both give 6.
    r.MaxNum = p.IntPart(high.substr(0, high.find(')')), 4, "MaxNum");
    // Only fragment rows have their range checked; in other rows the two numbers must parse but
    // may hold any value. Asking ok() first avoids judging a range whose cells could not be read.
    if (r.ChoukaType == static_cast<int>(ChoukaType::RoleDebris) && p.ok()) {
      // The card gives MinNum to MaxNum - 1 fragments (MinNum when the two are equal).
      if (r.MinNum < 1) p.Refuse(3, "MinNum", "a fragments card gives at least 1 fragment");
      if (r.MaxNum < r.MinNum) p.Refuse(4, "MaxNum", "the range ends below its start");
    }
    r.WeightAdd = p.Int(5, "WeightAdd");
    if (r.WeightAdd < 0) p.Refuse(5, "WeightAdd", "the weight grows by 0 or more a ten-draw");
    if (p.ok()) out.push_back(r);
  }
}

void ReadWeapons(TableParser& p, std::vector<WeaponData>& out) {
  while (p.Next(7)) {
    WeaponData r;
    r.ID = p.Key();
    r.Name = p.String(1);
    r.AttackType = p.Int(2, "AttackType");
    r.PingZhi = p.Int(3, "PingZhi");
    r.Attack = p.Int(4, "Attack");
    r.AttackSpeed = p.Float(5, "AttackSpeed");
    r.Power = p.Int(6, "Power");
    if (p.ok()) out.push_back(std::move(r));
  }
}

void ReadItems(TableParser& p, std::vector<DaoJuInfoData>& out) {
  while (p.Next(5)) {
    DaoJuInfoData r;
    r.BianHao = p.Key();
    r.Name = p.String(1);
    r.Level = p.Int(2, "Level");
    r.HuiFuType = p.Int(3, "HuiFuType");
    r.HuiFuNumber = p.Float(4, "HuiFuNumber");
    if (p.ok()) out.push_back(std::move(r));
  }
}

void ReadRefreshPoints(TableParser& p, std::vector<RefreshData>& out) {
  while (p.Next(4)) {
    RefreshData r;
    r.BianHao = p.Key();
    std::string_view ids = p.Field(1);
    // Splits "3|5|9" into 3, 5 and 9. The loop leaves at the piece without a '|' after it, or as
    // soon as a piece fails. A trailing '|' yields one more, empty, piece to parse.
    while (p.ok()) {
      std::size_t bar = ids.find('|');
      r.ShuaXinId.push_back(p.IntPart(ids.substr(0, bar), 1, "ShuaXinId"));
      if (bar == std::string_view::npos) break;
      ids.remove_prefix(bar + 1);
    }
    r.RreshGaiLv = p.Int(2, "RreshGaiLv");
    r.RreshTime = p.Float(3, "RreshTime");
    if (p.ok()) out.push_back(std::move(r));
  }
}

// The order of the file is kept, and it matters: RequiredRows checks this list by position, not by
// id alone.
void ReadMaps(TableParser& p, std::vector<MapData>& out) {
  while (p.Next(4)) {
    MapData r;
    r.Id = p.Key();
    r.Name = p.String(1);
    r.PreName = p.String(2);
    r.isOpen = p.Int(3, "isOpen");
    if (p.ok()) out.push_back(std::move(r));
  }
}

}  // namespace

// Wraps LoadTable in the TableSource form, so both constructors share one loading path.
CsvCtr::CsvCtr()
    : CsvCtr([](std::string_view name) { return engine::Resources::LoadTable(name); }) {}

CsvCtr::CsvCtr(const TableSource& source) { Load(source); }

// The comparison keeps a second instance, when destroyed, from clearing a pointer to another one.
CsvCtr::~CsvCtr() {
  if (UserMgr::Tables == this) UserMgr::Tables = nullptr;
}

bool CsvCtr::Load(const TableSource& source) {
  error_.clear();
  bool all = true;
  for (std::string_view name : TableNames) {
    // Calling an empty std::function throws, so an empty source is treated as one where every
    // table is missing.
    std::optional<std::string> text = source ? source(name) : std::nullopt;
    if (!text) {
      // Keep the lists consistent with what was asked for: a missing table is an empty one.
      LoadTable(name, "");
      AddError("table \"" + std::string(name) + "\": assets/tables/" + std::string(name) +
               ".csv is missing");
      all = false;
      continue;
    }
    // LoadTable stands left of && so that it runs even after an earlier failure. The other way
    // round, the first fault would leave the later lists unread.
    all = LoadTable(name, *text) && all;
  }
  // RequiredRows comes first for the same reason: its faults are added even when a table has
  // already failed.
  return RequiredRows() && all;
}

bool CsvCtr::RequiredRows() {
  // The sizes must stand in the order of TableNames, because the loop below pairs the two by
  // index.
  const std::size_t rows[] = {HeroData.size(),      RoleData.size(),       ZombieDataList.size(),
                              choukaData.size(),    WeaPonDataList.size(), DaoJuDataList.size(),
                              FreshDataList.size(), MapList.size()};
  bool ok = true;
  auto fault = [&](std::string text) {
    AddError(std::move(text));
    ok = false;
  };
  // An empty list is reported only if error_ does not name its table yet, so a missing file is not
  // reported again as an empty one.
  for (std::size_t i = 0; i < TableNames.size(); ++i)
    if (rows[i] == 0 &&
        error_.find("table \"" + std::string(TableNames[i]) + "\"") == std::string::npos)
      fault("table \"" + std::string(TableNames[i]) +
            "\": no rows (the file is empty or holds only its header)");

  // An empty table was dealt with above, so the starting rows are looked for only in tables that
  // have rows.
  if (!HeroData.empty() && !GetHeroData(UserMgr::StartingHero))
    fault("table \"HeroData\": no row for the starting hero " +
          std::to_string(UserMgr::StartingHero));
  for (int role : UserMgr::StartingRoles)
    if (!RoleData.empty() && !GetRoleData(role))
      fault("table \"RoleData\": no row for the starting role " + std::to_string(role));

  if (!MapList.empty()) {
    // Positions are fixed by use: 0 the tutorial, 1 the endless run, then the stages in order.
    for (int position = 0; position < StageCount + 2; ++position) {
      // Position 0 expects Id 100000, position 1 expects 200000, position 2 expects 100001 (stage
      // 1) and position 17 expects 100016 (stage 16).
      int id = position == 0   ? TutorialMapId
               : position == 1 ? EndlessMapId
                               : StageMapId + position - 1;
      std::string what = position == 0   ? "the tutorial"
                         : position == 1 ? "the endless run"
                                         : "stage " + std::to_string(position - 1);
      what += " (Id " + std::to_string(id) + ")";
      // Tested before the list is indexed below. Rows after position 17 are not looked at.
      if (static_cast<std::size_t>(position) >= MapList.size()) {
        fault("table \"地图表\": the table ends before the row of " + what);
        break;
      }
      if (MapList[static_cast<std::size_t>(position)].Id != id) {
        // Rows are one a line after the header, so row i is on line i + 2.
        fault("table \"地图表\", line " + std::to_string(position + 2) + ": expected the row of " +
              what + ", found Id " +
              std::to_string(MapList[static_cast<std::size_t>(position)].Id));
        // One missing or extra row shifts all that follow, so only the first mismatch is reported.
        break;
      }
    }
  }
  return ok;
}

// Each branch ties an index of TableNames to a list and its reader, so reordering the names means
// reordering the branches. An unknown name leaves the lists untouched. Earlier faults are not
// cleared here, only in Load, so ok() can stay false after a successful call.
bool CsvCtr::LoadTable(std::string_view name, std::string_view text) {
  TableParser p(name, text);
  if (name == TableNames[0]) {
    HeroData.clear();
    ReadHeroes(p, HeroData);
  } else if (name == TableNames[1]) {
    RoleData.clear();
    ReadRoles(p, RoleData);
  } else if (name == TableNames[2]) {
    ZombieDataList.clear();
    ReadZombies(p, ZombieDataList);
  } else if (name == TableNames[3]) {
    choukaData.clear();
    ReadDrawWeights(p, choukaData);
  } else if (name == TableNames[4]) {
    WeaPonDataList.clear();
    ReadWeapons(p, WeaPonDataList);
  } else if (name == TableNames[5]) {
    DaoJuDataList.clear();
    ReadItems(p, DaoJuDataList);
  } else if (name == TableNames[6]) {
    FreshDataList.clear();
    ReadRefreshPoints(p, FreshDataList);
  } else if (name == TableNames[7]) {
    MapList.clear();
    ReadMaps(p, MapList);
  } else {
    AddError("no configuration table is named \"" + std::string(name) + "\"");
    return false;
  }
  // On a fault the list may hold part of the table; only the result and error_ tell it from a
  // complete one.
  if (!p.ok()) {
    AddError(p.error());
    return false;
  }
  // An early end is a warning, not a fault, and the call still succeeds. If it leaves no rows at
  // all, RequiredRows reports the table.
  if (const auto& end = p.earlyEnd())
    // The rule of the tables: a row without a number in column 0 ends the table. Whoever meant
    // it as a comment learns here what it cost.
    engine::Log::Warning("table \"" + std::string(name) + "\" ends at line " +
                         std::to_string(end->line) + " (\"" + end->first + "\" is no number): " +
                         std::to_string(end->rowsUnread) + " row(s) after it are not read");
  return true;
}

void CsvCtr::AddError(std::string text) {
  engine::Log::Error(text);
  if (!error_.empty()) error_ += '\n';
  error_ += text;
}

// The prefix game:: is needed for the row type, because inside this class plain HeroData means the
// list.
const game::HeroData* CsvCtr::GetHeroData(int heroid) const {
  return FindFirst(HeroData, &game::HeroData::ID, heroid);
}

// The copy is independent of the list, so it outlives a reload and changes to it do not reach the
// table.
std::optional<game::HeroData> CsvCtr::GetHeroDataCopy(int heroid) const {
  const game::HeroData* row = GetHeroData(heroid);
  if (!row) return std::nullopt;
  return *row;
}

const game::RoleData* CsvCtr::GetRoleData(int roleid) const {
  return FindFirst(RoleData, &game::RoleData::ID, roleid);
}

std::optional<game::RoleData> CsvCtr::GetRoleDataCopy(int roleid) const {
  const game::RoleData* row = GetRoleData(roleid);
  if (!row) return std::nullopt;
  return *row;
}

const game::ZombieData* CsvCtr::GetZombie(int ZombieID) const {
  return FindFirst(ZombieDataList, &game::ZombieData::ID, ZombieID);
}

const game::WeaponData* CsvCtr::GetWeaponData(int WeaponId) const {
  return FindFirst(WeaPonDataList, &game::WeaponData::ID, WeaponId);
}

const game::DaoJuInfoData* CsvCtr::GetDaoJuInfo(int id) const {
  return FindFirst(DaoJuDataList, &game::DaoJuInfoData::BianHao, id);
}

const game::RefreshData* CsvCtr::GetDaoJuRefreshInfo(int id) const {
  return FindFirst(FreshDataList, &game::RefreshData::BianHao, id);
}

}  // namespace game
