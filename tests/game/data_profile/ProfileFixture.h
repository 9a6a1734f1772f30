// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/CsvCtr.h"
#include "data/UserMgr.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "platform/store/TempDir.h"

namespace profile_test {

/// A fresh store file per test, an empty profile in memory and a few hand-made table rows.
class ProfileTest : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, but TearDown still runs, so it has to
  // cope with a half-finished set-up.
  void SetUp() override {
    engine::Log::SetEcho(false);
    std::string error;
    ASSERT_TRUE(engine::Prefs::Open(dir / "profile.db", error)) << error;
    // The loader finds no text for any table, so the rows below are the only ones a test sees.
    tables = std::make_unique<game::CsvCtr>(
        [](std::string_view) -> std::optional<std::string> { return std::nullopt; });
    tables->HeroData = {Hero(10003, "皇家骑士", 400, 20, 1.f),
                        Hero(10001, "烈焰战士", 420, 22, 1.2f)};
    tables->RoleData = {Role(1000, "宅男", 1), Role(1001, "白领", 2), Role(1027, "特警", 4)};
    tables->MapList = {Map(100000, "新手教学", "Map0", 1), Map(100001, "废弃小区", "Map1", 1),
                       Map(100002, "街心公园", "Map2", 0)};
    game::UserMgr::ResetProfile();
    game::UserMgr::Tables = tables.get();
    // Cleared last, so that messages from the set-up cannot satisfy a test's log checks.
    engine::Log::Clear();
  }

  // Tables is a raw pointer to an object this fixture owns, so it is reset before that object
  // dies. The real clock comes back here because a fake one would carry over into the next test.
  void TearDown() override {
    game::UserMgr::Tables = nullptr;
    game::UserMgr::ResetProfile();
    engine::Prefs::Close();
    engine::Clock::UseReal();
  }

  // Growth is the same for every hero: 35 health, 4 attack and 0.08 attack speed a point, up to
  // level 20.
  static game::HeroData Hero(int id, const char* name, int hp, int att, float attSp) {
    game::HeroData row;
    row.ID = id;
    row.Name = name;
    row.Hp = hp;
    row.Att = att;
    row.AttSp = attSp;
    row.HpUp = 35;
    row.AttUp = 4;
    row.AttSpUp = 0.08f;
    row.LvUpper = 20;
    return row;
  }
  static game::RoleData Role(int id, const char* name, int quality) {
    game::RoleData row;
    row.ID = id;
    row.Name = name;
    row.Quality = quality;
    return row;
  }
  static game::MapData Map(int id, const char* name, const char* preName, int isOpen) {
    game::MapData row;
    row.Id = id;
    row.Name = name;
    row.PreName = preName;
    row.isOpen = isOpen;
    return row;
  }

  store_test::TempDir dir;
  std::unique_ptr<game::CsvCtr> tables;
};

}  // namespace profile_test
