// SPDX-License-Identifier: MIT
// A long endless run as the bot plays it headless, timed as a whole: what grows with the hours
// of play (the crowd met on late maps, the band, whatever the level keeps) shows here.
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "app/AutoPlayer.h"
#include "data/UserMgr.h"
#include "data/records/RoleList.h"
#include "frame/GameEnums.h"
#include "frame/StartMgr.h"
#include "level/player/GameUI.h"
#include "level/player/PlayerCtr.h"
#include "level/roles/RoleControl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

constexpr double kLongFrame = 1.0 / 60;
constexpr int kLongBand = 35;          // the hero's band, the hero not counted
constexpr double kLongSeconds = 3800;  // twenty days and nights
constexpr float kLongUnbreakable = 1e9f;

/// The squad the level-fight play script brings (tests/scripts/level-fight.seed.json).
game::RoleList LongSquad() {
  game::RoleList squad;
  for (int id : {1008, 1019, 1024, 1022, 1002}) {
    game::UserRoleData role;
    role.ID = id;
    role.IsHave = true;
    squad.CurrentRoleList.push_back(role);
  }
  return squad;
}

// The bot plays the endless mode (seed 6) for twenty days from the first map on, with the squad
// of five; the band grows as the bot meets survivors (to about 35 by day 20). Nobody dies, so
// the run lasts the whole twenty days and the band stays whole: the hero's and the band's health
// is topped up each frame, and ammunition and food never run out. Counters: game seconds played
// per wall second over the whole run and over its last two days, the day and band at the end.
void BM_LongEndless(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    bench::BenchGame setup(bench::FreshBenchDir("long-endless"), 6);
    engine::Engine& engine = setup.engine;
    if (!setup.OpenLogin()) {
      state.SkipWithError(setup.error.c_str());
      return;
    }
    game::UserMgr::ChuShiHuaUser(10001);
    game::UserMgr::CurrentRoleList = LongSquad();
    game::StartMgr::Inst->SetCurrentMoShi(static_cast<int>(game::StartGameMoShi::WuJing));
    game::StartMgr::Inst->GameSceenIndex = 0;
    if (!engine.LoadSceneNow("TileMapScene")) {
      state.SkipWithError("TileMapScene did not load");
      return;
    }
    std::ostringstream lines;
    dusk::AutoPlayer bot({game::StartGameMoShi::WuJing, 0}, 6, 0, lines);
    auto keepWhole = [&] {
      game::PlayerCtr* hero = game::PlayerCtr::GetInstance;
      if (!hero) return;
      hero->MaxHP = hero->CurrentHp = kLongUnbreakable;
      hero->CurrentDanYaoNumber = hero->CurrentFoodNumber = 100000000;
      for (auto& member : hero->friendList)
        if (game::RoleControl* r = member.get()) r->MaxHp = r->HP = kLongUnbreakable;
    };
    using Clock = std::chrono::steady_clock;
    const long frames = static_cast<long>(kLongSeconds / kLongFrame);
    const long lateFrom = frames - static_cast<long>(2 * 190 / kLongFrame);
    Clock::duration late{};
    state.ResumeTiming();
    const auto t0 = Clock::now();
    for (long f = 0; f < frames; ++f) {
      const auto f0 = Clock::now();
      keepWhole();
      bot.BeforeFrame();
      engine.Step(kLongFrame);
      if (f >= lateFrom) late += Clock::now() - f0;
    }
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    state.PauseTiming();
    game::PlayerCtr* hero = game::PlayerCtr::GetInstance;
    state.counters["game_s_per_wall_s"] = kLongSeconds / wall;
    state.counters["late_game_s_per_wall_s"] = static_cast<double>(frames - lateFrom) * kLongFrame /
                                               std::chrono::duration<double>(late).count();
    state.counters["day"] = game::GameUI::Instance ? game::GameUI::Instance->GetCurrentDay() : 0;
    state.counters["band"] = hero ? static_cast<double>(hero->friendList.size()) : 0;
    state.counters["maps"] = hero ? hero->QiehuanNumber : 0;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LongEndless)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
