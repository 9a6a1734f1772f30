// SPDX-License-Identifier: MIT
#include "app/AutoPlayer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>

#include "app/ReplayFormat.h"
#include "app/ScriptInput.h"
#include "data/CsvCtr.h"
#include "frame/CommonText.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "frame/UISceneLoading.h"
#include "front/NoviceGuidance.h"
#include "level/player/DaoJuFresh.h"
#include "level/player/FreshRoom.h"
#include "level/player/GameUI.h"
#include "level/player/OutRoom.h"
#include "level/player/PlayerCtr.h"
#include "level/player/Weapon.h"
#include "level/roles/RoleControl.h"
#include "level/roles/UIGameEnd.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSystem.h"
#include "platform/ui/Button.h"

namespace dusk {
namespace {

constexpr double kLookEvery = 0.2;       // game seconds between two looks at the level
constexpr double kPlanEvery = 1.0;       // and between two plans of the way
constexpr float kNear = 6.5f;            // zombies closer than this count (the hero sees 7)
constexpr float kClose = 2.5f;           // and closer than this bite within a second
constexpr float kArrived = 0.35f;        // close enough to a point walked to
constexpr float kCornerPassed = 0.4f;    // a path corner this close is passed
constexpr double kStuckCheck = 1.5;      // seconds between two checks for being stuck
constexpr float kStuckMoved = 0.3f;      // moving less than this while pushing is stuck
constexpr double kDetour = 0.8;          // seconds of a detour
constexpr float kFleeWeight = 1.5f;      // the pull away from zombies against the way on
constexpr double kDeathWait = 6;         // seconds after the hero's death with no end panel
constexpr std::size_t kFirstErrand = 6;  // rules from "pick-up" on are errands
constexpr double kErrandSeconds = 12;    // an errand is given up after this long
constexpr double kRoomPause = 10;        // seconds between two room visits
constexpr double kDoorAgain = 150;       // seconds before the same door is worth a visit again
constexpr float kDoorReach = 15;         // how far off a door may be
constexpr double kPointAgain = 40;       // seconds before the same refresh point is tried again
constexpr float kPointReach = 14;        // how far off a refresh point may be
constexpr float kStoodIn = 1.0f;         // this close to a point's centre counts as standing in it
constexpr long kEndScreenWait = 90;      // frames the level end's screen shows before a press

using Visits = std::vector<std::pair<engine::Vec2, double>>;

// A place visited now: a place keeps one entry, with its latest visit (which is the one that
// counts for every later look).
void Remember(Visits& seen, engine::Vec2 p, double now) {
  for (auto& [q, at] : seen)
    if (q.x == p.x && q.y == p.y) {
      at = now;
      return;
    }
  seen.emplace_back(p, now);
}

// Visits `again` seconds ago or more never count again: a long run would otherwise look through
// every visit of the level at each look.
void Forget(Visits& seen, double now, double again) {
  std::erase_if(seen, [&](const auto& d) { return !(now - d.second < again); });
}

double WallNow() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

engine::Input& In() { return engine::Engine::Instance().Service<engine::Input>(); }

bool Alive(const game::RoleControl* r) {
  return r && r->roleState != game::RoleState::Die && r->HP > 0 &&
         r->gameObject()->activeInHierarchy();
}

// The zombies and the survivors, as FindGameObjectsWithTag lists each, in one walk of the scenes.
struct Tagged {
  std::vector<engine::GameObject*> enemies, npcs;
  void Collect(engine::GameObject* go) {
    if (!go->activeSelf()) return;
    if (go->CompareTag(game::CommonText::Enemy))
      enemies.push_back(go);
    else if (go->CompareTag(game::CommonText::Npc))
      npcs.push_back(go);
    for (auto& child : go->children()) Collect(child.get());
  }
  Tagged() {
    for (engine::Scene* scene : engine::Engine::Instance().loadedScenes())
      for (auto& root : scene->roots()) Collect(root.get());
  }
};

// What lies about on a map, as GetComponentsInChildren lists each kind, in one walk: the items,
// and (when asked for) the doors and the refresh points.
struct Furniture {
  bool places = false;
  std::vector<game::Weapon*> items;
  std::vector<game::FreshRoom*> doors;
  std::vector<game::DaoJuFresh*> points;
  void Collect(engine::GameObject* go) {
    if (!go->activeInHierarchy()) return;
    for (auto* item : go->GetComponents<game::Weapon>()) items.push_back(item);
    if (places) {
      for (auto* door : go->GetComponents<game::FreshRoom>()) doors.push_back(door);
      for (auto* point : go->GetComponents<game::DaoJuFresh>()) points.push_back(point);
    }
    for (auto& child : go->children()) Collect(child.get());
  }
};

void KeepNearest(std::optional<engine::Vec2>& best, engine::Vec2 candidate, engine::Vec2 from) {
  if (!best || engine::Vec2::Distance(candidate, from) < engine::Vec2::Distance(*best, from))
    best = candidate;
}

}  // namespace

std::string AutoPlayer::Summary::Line() const {
  char line[256];
  std::snprintf(line, sizeof line,
                "autoplay: mode=%s stage=%d result=%s days=%d kills=%d band=%d money=%d "
                "game=%.1fs wall=%.1fs",
                mode.c_str(), stage, result.c_str(), days, kills, band, money, gameSeconds,
                wallSeconds);
  return line;
}

AutoPlayer::AutoPlayer(LevelStart level, unsigned seed, long levels, std::ostream& out)
    : level_(level), levels_(levels), out_(out), random_(seed) {
  // Every change of rule (and the state every five seconds) into the log.
  trace_ = engine::Engine::Instance().settings().GetInt("autoplay.trace", 0) != 0;
}

// --- the run ---------------------------------------------------------------------------------

bool AutoPlayer::InLevel() const {
  engine::Engine& e = engine::Engine::Instance();
  const bool in = e.activeSceneName() == game::CommonText::GameSceneName &&
                  game::PlayerCtr::GetInstance && game::GameUI::Instance &&
                  game::PlayerCtr::GetInstance->CurrentScene;
  return in;
}

void AutoPlayer::BeforeFrame() {
  ++frame_;
  if (finished_) return;
  engine::Engine& e = engine::Engine::Instance();
  if (!InLevel()) {
    if (endFrames_ > 0) playing_ = false;  // the end screen's level is over
    SetStick({});
    if (restarting_ && e.activeSceneName() == game::CommonText::GameLobby && game::StartMgr::Inst)
      StartNextLevel();
    return;
  }
  if (!playing_) {
    playing_ = true;
    restarting_ = false;
    levelGameStart_ = e.time();
    levelWallStart_ = WallNow();
    nextLook_ = nextPlan_ = lastAtTime_ = detourUntil_ = 0;
    nextRoomVisit_ = e.time() + 8;
    doorsSeen_.clear();
    pointsSeen_.clear();
    endFrames_ = 0;
    corners_.clear();
    pathGoal_.reset();
    roomSince_ = diedAt_ = -1;
  }
  if (HandleLevelEnd()) return;
  if (e.time() >= nextLook_) {
    view_ = Look();
    const std::string before = intent_.why;
    Decide(view_);
    if (trace_ && (intent_.why != before || static_cast<long>(e.time() * 5) % 25 == 0))
      engine::Log::Info("autoplay: " + intent_.why + " t " + std::to_string(e.time()) + " at " +
                        std::to_string(view_.at.x) + "," + std::to_string(view_.at.y) + " end " +
                        std::to_string(view_.end.x) + "," + std::to_string(view_.end.y) + " hp " +
                        std::to_string(view_.hp) + " zombies " +
                        std::to_string(view_.zombiesNear.size()) + " band " +
                        std::to_string(view_.band));
    nextLook_ = e.time() + kLookEvery;
  }
  Steer(view_);
}

void AutoPlayer::StartNextLevel() {
  // As the mode selection does: its panel goes, the loading panel comes, the level loads.
  game::StartMgr& mgr = *game::StartMgr::Inst;
  while (mgr.panelMgr->Count() > 0) mgr.panelMgr->Pop();
  // A new player's lobby tour would stay over the level and swallow the bot's touches: put it
  // aside as its panel goes (the lobby's next push shows it again).
  if (game::NoviceGuidance* tour = game::NoviceGuidance::Inst)
    for (auto& [panel, overlay] : tour->openedUIName)
      if (overlay) overlay->SetActive(false);
  mgr.SetCurrentMoShi(static_cast<int>(level_.mode));
  mgr.GameSceenIndex = level_.index;
  mgr.panelMgr->Push(std::make_unique<game::UISceneLoading>());
  engine::Engine::Instance().LoadSceneAsync(game::CommonText::GameSceneName);
  restarting_ = false;
}

void AutoPlayer::EndLevel(const std::string& result) {
  if (!playing_ || endFrames_ > 0) return;
  playing_ = false;
  HoldGather(false);
  SetStick({});
  Summary s;
  s.mode = ReplayFormat::ModeName(level_.mode);
  s.stage = level_.mode == game::StartGameMoShi::ChuangGuan ? level_.index : 0;
  // The endless mode counts the maps reached.
  if (level_.mode == game::StartGameMoShi::WuJing && game::PlayerCtr::GetInstance)
    s.stage = game::PlayerCtr::GetInstance->QiehuanNumber;
  s.result = result;
  if (auto* hud = game::GameUI::Instance) s.days = hud->GetCurrentDay();
  if (auto* hero = game::PlayerCtr::GetInstance) {
    s.kills = hero->KillZombieNumber;
    s.band = hero->CurrentPeopleNumber;
    s.money = hero->CurrentMoneyNumber;
  }
  s.gameSeconds = engine::Engine::Instance().time() - levelGameStart_;
  s.wallSeconds = WallNow() - levelWallStart_;
  out_ << s.Line() << std::endl;
  summaries_.push_back(s);
  moreLevels_ = levels_ == 0 || static_cast<long>(summaries_.size()) < levels_;
  if (!moreLevels_) finished_ = true;
}

void AutoPlayer::Finish() {
  if (playing_) EndLevel("unfinished");
}

// The level end's screen: read the result, and with more levels to play collect the money,
// which goes back to the lobby. The hero's death with no screen ends the level after a while.
bool AutoPlayer::HandleLevelEnd() {
  game::PlayerCtr* hero = game::PlayerCtr::GetInstance;
  auto* end = game::StartMgr::Inst
                  ? dynamic_cast<game::UIGameEnd*>(game::StartMgr::Inst->panelMgr->Top())
                  : nullptr;
  if (end) {
    SetStick({});
    HoldGather(false);
    if (playing_ && endFrames_ == 0) {
      EndLevel(end->GameState ? "victory" : "defeat");
      playing_ = true;  // still in the level until the lobby comes
      restarting_ = moreLevels_;
    }
    ++endFrames_;
    if (!finished_ && endFrames_ >= kEndScreenWait && endFrames_ % 60 == kEndScreenWait % 60 &&
        end->Submit_Btn)
      Press(end->Submit_Btn->gameObject());
    return true;
  }
  if (hero->roleState == game::RoleState::Die) {
    SetStick({});
    HoldGather(false);
    if (diedAt_ < 0) diedAt_ = engine::Engine::Instance().time();
    if (engine::Engine::Instance().time() - diedAt_ > kDeathWait) {
      EndLevel("defeat");
      restarting_ = moreLevels_;
      if (moreLevels_) {
        // Back to the lobby the way the level end would go.
        engine::Engine::Instance().LoadScene(game::CommonText::GameLobby);
      }
    }
    return true;
  }
  return false;
}

// --- looking at the level --------------------------------------------------------------------

AutoPlayer::View AutoPlayer::Look() {
  View v;
  game::PlayerCtr* hero = game::PlayerCtr::GetInstance;
  v.hero = hero;
  v.at = hero->transform().position();
  v.hp = hero->MaxHP > 0 ? hero->CurrentHp / hero->MaxHP : 1;
  v.food = hero->CurrentFoodNumber;
  v.ammo = hero->CurrentDanYaoNumber;
  v.band = hero->CurrentPeopleNumber;
  v.melee = game::GameUI::Instance->IsJinZan;
  v.inRoom = hero->IsRoom;
  v.end = hero->PlayerEndPoint;
  const double now = engine::Engine::Instance().time();
  if (v.inRoom && roomSince_ < 0) {
    roomSince_ = now;
    Remember(doorsSeen_, view_.door.value_or(v.at), now);
  }
  if (!v.inRoom && roomSince_ >= 0) {
    roomSince_ = -1;
    nextRoomVisit_ = now + kRoomPause;
  }

  const Tagged tagged;
  std::vector<std::pair<float, engine::Vec2>> zombies;
  for (engine::GameObject* go : tagged.enemies)
    if (auto* z = game::RoleControl::Of(go); Alive(z)) {
      const engine::Vec2 p = go->transform().position();
      const float d = engine::Vec2::Distance(p, v.at);
      if (d < kNear) zombies.emplace_back(d, p);
    }
  std::sort(zombies.begin(), zombies.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [d, p] : zombies) {
    v.zombiesNear.push_back(p);
    if (d < kClose) ++v.zombiesClose;
  }
  if (!v.zombiesNear.empty()) v.nearestZombie = v.zombiesNear.front();
  v.ahead = (v.end - v.at).Normalized();
  if (!v.inRoom)
    if (const auto& mesh = engine::Engine::Instance().Service<engine::NavSystem>().activeMesh()) {
      const auto way = mesh->FindPath(v.at, v.end);
      for (std::size_t i = 1; i < way.size(); ++i)
        if (engine::Vec2::Distance(way[i], v.at) > kCornerPassed) {
          v.ahead = (way[i] - v.at).Normalized();
          break;
        }
    }

  for (engine::GameObject* go : tagged.npcs)
    if (auto* r = game::RoleControl::Of(go); Alive(r) && !r->GetisEnable())
      KeepNearest(v.survivor, go->transform().position(), v.at);

  // Items on the map, or in the room the hero is in.
  engine::GameObject* where = hero->CurrentScene.get();
  if (v.inRoom && hero->RoomPos && hero->RoomPos->parent()) where = hero->RoomPos->parent();
  const game::CsvCtr* tables = game::StartMgr::CsvCtr();
  // Out of a room, `where` is the map, whose doors and points are wanted too.
  Furniture found;
  found.places = !v.inRoom && hero->CurrentScene;
  if (where) found.Collect(where);
  if (where && tables)
    for (game::Weapon* item : found.items) {
      const auto* info = item->id < 100 ? tables->GetDaoJuInfo(item->id) : nullptr;
      if (!info) continue;
      const engine::Vec2 p = item->transform().position();
      switch (info->HuiFuType) {
        case 1:
          KeepNearest(v.food_, p, v.at);
          break;
        case 2:
          KeepNearest(v.ammo_, p, v.at);
          break;
        case 3:
          KeepNearest(v.medicine, p, v.at);
          break;
        case 4:
          KeepNearest(v.money, p, v.at);
          break;
      }
    }
  // Doors on the map not visited lately; in a room, its exit.
  if (!v.inRoom && hero->CurrentScene) {
    Forget(doorsSeen_, now, kDoorAgain);
    Forget(pointsSeen_, now, kPointAgain);
    for (game::FreshRoom* door : found.doors) {
      const engine::Vec2 p = door->transform().position();
      if (engine::Vec2::Distance(p, v.at) > kDoorReach) continue;
      const bool seen = std::any_of(doorsSeen_.begin(), doorsSeen_.end(), [&](const auto& d) {
        return engine::Vec2::Distance(d.first, p) < 0.5f && now - d.second < kDoorAgain;
      });
      if (!seen) KeepNearest(v.door, p, v.at);
    }
    for (game::DaoJuFresh* point : found.points) {
      if (point->IsRoom || point->Occupied()) continue;
      const engine::Vec2 p = point->transform().position();
      if (engine::Vec2::Distance(p, v.at) < kStoodIn) Remember(pointsSeen_, p, now);
      if (engine::Vec2::Distance(p, v.at) > kPointReach) continue;
      const bool seen = std::any_of(pointsSeen_.begin(), pointsSeen_.end(), [&](const auto& d) {
        return engine::Vec2::Distance(d.first, p) < 0.5f && now - d.second < kPointAgain;
      });
      if (!seen) KeepNearest(v.refreshPoint, p, v.at);
    }
  }
  if (v.inRoom && where && where != hero->CurrentScene.get())
    if (auto* exit = where->GetComponentInChildren<game::OutRoom>())
      v.roomExit = exit->transform().position();
  return v;
}

void AutoPlayer::Decide(const View& v) {
  const double now = engine::Engine::Instance().time();
  if (errand_ && (now >= errand_->until || !errand_->intent.walkTo || errand_->inRoom != v.inRoom ||
                  engine::Vec2::Distance(*errand_->intent.walkTo, v.at) <= kArrived * 2))
    errand_.reset();
  const auto& rules = Rules();
  intent_ = {};
  for (std::size_t i = 0; i < rules.size(); ++i) {
    if (errand_ && i >= errand_->rule) {
      intent_.walkTo = errand_->intent.walkTo;
      intent_.gather = errand_->intent.gather;
      intent_.why = rules[errand_->rule].name;
      return;
    }
    if ((this->*rules[i].rule)(v, intent_)) {
      intent_.why = rules[i].name;
      if (i >= kFirstErrand && i + 1 < rules.size() && intent_.walkTo)
        errand_ = Errand{i, intent_, now + kErrandSeconds, v.inRoom};
      return;
    }
  }
}

float AutoPlayer::WalkDistance(engine::Vec2 from, engine::Vec2 to) const {
  const auto& mesh = engine::Engine::Instance().Service<engine::NavSystem>().activeMesh();
  if (!mesh) return engine::Vec2::Distance(from, to);
  const auto corners = mesh->FindPath(from, to);
  if (corners.size() < 2) return engine::Vec2::Distance(from, to);
  float length = 0;
  for (std::size_t i = 1; i < corners.size(); ++i)
    length += engine::Vec2::Distance(corners[i - 1], corners[i]);
  // The way ends short of an unreachable point: count what is left as a wall to go round.
  return length + 4 * engine::Vec2::Distance(corners.back(), to);
}

// --- acting through the player's input -------------------------------------------------------

void AutoPlayer::Steer(const View& v) {
  const double now = engine::Engine::Instance().time();
  game::PlayerCtr* hero = game::PlayerCtr::GetInstance;
  const engine::Vec2 at = hero->transform().position();
  if (intent_.switchAttack && !gatherHeld_) {
    intent_.switchAttack = false;
    if (engine::GameObject* button = game::GameUI::Instance->gameObject()->FindPath("AttackType"))
      Press(button);
    return;  // one press a frame
  }
  HoldGather(intent_.gather);

  engine::Vec2 direction;
  if (intent_.walkTo && engine::Vec2::Distance(*intent_.walkTo, at) > kArrived)
    if (auto corner = NextCorner(at, *intent_.walkTo)) direction = (*corner - at).Normalized();
  if (intent_.flee) direction = (direction + *intent_.flee * kFleeWeight).Normalized();
  Unstick(v, direction);
  if (now < detourUntil_) direction = detour_;
  SetStick(direction);
}

std::optional<engine::Vec2> AutoPlayer::NextCorner(engine::Vec2 from, engine::Vec2 to) {
  const double now = engine::Engine::Instance().time();
  if (!pathGoal_ || engine::Vec2::Distance(*pathGoal_, to) > 1 || now >= nextPlan_) {
    pathGoal_ = to;
    nextPlan_ = now + kPlanEvery;
    corners_.clear();
    if (const auto& mesh = engine::Engine::Instance().Service<engine::NavSystem>().activeMesh())
      corners_ = mesh->FindPath(from, to);
    if (!corners_.empty()) corners_.erase(corners_.begin());  // where the hero stands
    if (trace_) {
      std::string line = "autoplay: path";
      for (auto c : corners_) line += " " + std::to_string(c.x) + "," + std::to_string(c.y);
      engine::Log::Info(line);
    }
  }
  while (!corners_.empty() && engine::Vec2::Distance(corners_.front(), from) < kCornerPassed)
    corners_.erase(corners_.begin());
  if (corners_.empty()) return to;
  return corners_.front();
}

// Pushing and not getting anywhere: try a random way for a moment.
void AutoPlayer::Unstick(const View&, engine::Vec2& direction) {
  const double now = engine::Engine::Instance().time();
  const engine::Vec2 at = game::PlayerCtr::GetInstance->transform().position();
  if (now - lastAtTime_ < kStuckCheck) return;
  const bool pushing = direction.SqrLength() > 0.01f || stick_.SqrLength() > 0.01f;
  if (pushing && engine::Vec2::Distance(at, lastAt_) < kStuckMoved && now >= detourUntil_) {
    std::uniform_real_distribution<float> angle(0, 6.2831853f);
    const float a = angle(random_);
    detour_ = {std::cos(a), std::sin(a)};
    detourUntil_ = now + kDetour;
    nextPlan_ = 0;
  }
  lastAt_ = at;
  lastAtTime_ = now;
}

void AutoPlayer::SetStick(engine::Vec2 direction) {
  if (engine::Vec2::Distance(direction, stick_) < 1e-3f) return;
  stick_ = direction;
  In().InjectAxis(engine::GamepadAxis::LeftX, direction.x);
  In().InjectAxis(engine::GamepadAxis::LeftY, direction.y);
}

void AutoPlayer::HoldGather(bool on) {
  if (on == gatherHeld_) return;
  engine::GameObject* button =
      game::GameUI::Instance ? game::GameUI::Instance->gameObject()->FindPath("BtnJiHe") : nullptr;
  auto at = ScriptInput::ScreenCentre(button);
  if (on && !at) return;
  gatherHeld_ = on;
  if (on)
    In().InjectPointerDown(*at);
  else
    In().InjectPointerUp(at.value_or(engine::Vec2{}));
}

void AutoPlayer::Press(engine::GameObject* button) {
  if (auto at = ScriptInput::ScreenCentre(button)) In().InjectClick(*at);
}

}  // namespace dusk
