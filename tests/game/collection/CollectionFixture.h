// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "collection/TenUI.h"
#include "collection/UIChouKaPanel.h"
#include "data/CsvCtr.h"
#include "data/LocalMgr.h"
#include "data/UserMgr.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "platform/store/Prefs.h"
#include "support/SceneFixture.h"

namespace dusk::test {

/// The game from its log-in scene with the welcome box closed, and small helpers to shape the
/// draw table, the role table and the saved profile before a panel opens.
class CollectionTest : public LoginSceneFixture {
 protected:
  void SetUp() override;
  /// Settings in place before the log-in scene loads (the ad manager reads them as it starts).
  std::map<std::string, std::string> settings;

  game::PanelMgr& panels() { return *game::StartMgr::Inst->panelMgr; }
  game::CsvCtr& tables() { return *game::StartMgr::csvCtr; }
  std::vector<game::ChoukaData>& rows() { return tables().choukaData; }

  static game::ChoukaData Row(int kind, int quality, int weight, int min = 1, int max = 1,
                              int add = 0) {
    return game::ChoukaData{kind, quality, weight, min, max, add};
  }

  /// Gives every role quality 2 except `ids`, which become the whole pool of `quality`.
  void PoolOf(int quality, std::vector<int> ids) {
    for (game::RoleData& r : tables().RoleData)
      r.Quality = std::find(ids.begin(), ids.end(), r.ID) != ids.end() ? quality : 2;
  }

  static void SaveRecord(int id, int roleNum, int debris = 0, bool isHave = true) {
    game::UserMgr::ChuShiHuaRole(id, roleNum);
    auto r = Record(id);
    r->Debris = debris;
    r->IsHave = isHave;
    game::LocalMgr::GetInstance().SetStringClass(std::to_string(id), *r);
  }
  static std::optional<game::UserRoleData> Record(int id) {
    return game::LocalMgr::GetInstance().GetStringClass<game::UserRoleData>(std::to_string(id));
  }
  static void SaveSquad(const std::vector<int>& ids) {
    game::UserMgr::CurrentRoleList = game::RoleList{};
    for (int id : ids) {
      game::UserRoleData entry;
      entry.ID = id;
      game::UserMgr::ChuShiHuaRoleIdList(entry);
    }
  }
  static std::vector<int> Squad() {
    std::vector<int> ids;
    if (auto list = game::LocalMgr::GetInstance().GetStringClass<game::RoleList>(
            game::UserMgr::CurrentUserRoleIdList))
      for (const auto& e : list->CurrentRoleList) ids.push_back(e.ID);
    return ids;
  }
  /// A player past the first ten-draw: the normal path with pity updates.
  static void PastFirstTenDraw() { game::UserMgr::ChuShiHuaChoukaNum(1); }
  static void SetFreeDraws(int n) {
    game::UserMgr::dailyRefresh->TenNum = n;
    game::LocalMgr::GetInstance().SetStringClass(game::UserMgr::NewDayKey,
                                                 *game::UserMgr::dailyRefresh);
  }
  static int Money() { return game::LocalMgr::GetInstance().GetGameMoney(); }
  static int TenNum() {
    return game::LocalMgr::GetInstance()
        .GetStringClass<game::DailyRefresh>(game::UserMgr::NewDayKey)
        ->TenNum;
  }

  game::TenUI* PushTenDraw() {
    panels().Push(std::make_unique<game::TenUI>());
    return dynamic_cast<game::TenUI*>(panels().Top());
  }
  game::UIChouKaPanel* PushDrawPanel() {
    panels().Push(std::make_unique<game::UIChouKaPanel>());
    StepFrames(2);  // layout settles before anything is touched
    return dynamic_cast<game::UIChouKaPanel*>(panels().Top());
  }
  /// From the start of a ten-draw to its controls: ten cards 0.3 s apart, then 1 s.
  void FinishTenDraw() { StepSeconds(4.2); }

  /// Presses on one object, holds a frame, moves to another in steps and releases there.
  bool Drag(engine::GameObject* from, engine::GameObject* to, int steps = 8);
};

}  // namespace dusk::test
