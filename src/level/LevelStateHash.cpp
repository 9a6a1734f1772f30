// SPDX-License-Identifier: MIT
#include "level/LevelStateHash.h"

#include <bit>
#include <cstdio>
#include <vector>

#include "frame/CommonText.h"
#include "level/player/GameUI.h"
#include "level/player/PlayerCtr.h"
#include "level/roles/RoleControl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {
namespace {

// Boils the running level down to five separate 32-bit hashes that two runs can compare. Now reads
// the hero and HUD instances, walks the active scene for roles and feeds the values in a fixed
// order into one digest per part; Describe reads the same sources but returns text, and
// Differences works on finished hashes alone. These enumerators index the digests and, through
// PartName, the names, so their order must match kNames and their count kParts.
enum Part { kHero, kSurvivors, kZombies, kClock, kCounters };

// FNV-1a over the values' bytes, 32 bits.
class LevelDigest {
 public:
  void Add(std::uint32_t v) {
    // Shifting takes the low byte first whatever the machine's byte order: 0x01020304 goes in as
    // 04, 03, 02, 01.
    for (int i = 0; i < 4; ++i) {
      h_ ^= (v >> (8 * i)) & 0xffu;
      h_ *= 16777619u;
    }
  }
  void Add(int v) { Add(static_cast<std::uint32_t>(v)); }
  void Add(bool v) { Add(v ? 1u : 0u); }
  // Takes the bits, not the rounded value, so 0.0 and -0.0 hash differently.
  void Add(float v) { Add(std::bit_cast<std::uint32_t>(v)); }
  std::uint32_t value() const { return h_; }

 private:
  // A part that was fed nothing keeps this value, so a level without zombies still differs from
  // the 0 of no level.
  std::uint32_t h_ = 2166136261u;
};

void AddRole(LevelDigest& d, const RoleControl& role) {
  const engine::Vec3 at = role.transform().position();
  d.Add(at.x);
  d.Add(at.y);
  d.Add(role.HP);
  d.Add(static_cast<int>(role.roleState));
  d.Add(role.Level);
  d.Add(role.RoleJueSeID);
}

// Every role in play (active), in the order the scene holds them.
void CollectRoles(const engine::GameObject& go, std::vector<const RoleControl*>& out) {
  // An inactive object hides its whole subtree, so activeSelf is enough: the walk reaches a child
  // only through active parents.
  if (!go.activeSelf()) return;
  if (const RoleControl* role = RoleControl::Of(&go)) out.push_back(role);
  for (const auto& child : go.children()) CollectRoles(*child, out);
}

std::vector<const RoleControl*> RolesInPlay() {
  std::vector<const RoleControl*> roles;
  if (engine::Scene* scene = engine::Engine::Instance().activeScene())
    for (engine::GameObject* root : scene->GetRootGameObjects()) CollectRoles(*root, roles);
  return roles;
}

}  // namespace

// Index 2 gives "zombies"; -1 or 5 gives "?" instead of reading outside the table.
const char* LevelStateHash::PartName(int part) {
  static constexpr const char* kNames[kParts] = {"hero", "survivors", "zombies", "clock",
                                                 "counters"};
  return part >= 0 && part < kParts ? kNames[part] : "?";
}

LevelStateHash LevelStateHash::Now() {
  LevelStateHash h;
  const PlayerCtr* hero = PlayerCtr::GetInstance;
  const GameUI* hud = GameUI::Instance;
  if (!hero || !hud) return h;
  std::array<LevelDigest, kParts> d;

  const engine::Vec3 at = hero->transform().position();
  d[kHero].Add(at.x);
  d[kHero].Add(at.y);
  d[kHero].Add(hero->CurrentHp);
  d[kHero].Add(hero->MaxHP);
  d[kHero].Add(static_cast<int>(hero->roleState));
  d[kHero].Add(hero->IsRoom);
  d[kHero].Add(hero->CurrentIsJinZan);

  for (const RoleControl* role : RolesInPlay()) {
    const engine::GameObject& go = *role->gameObject();
    // Roles with neither tag are left out. No count is hashed, but each role adds six values, so
    // an extra one still changes its part.
    if (go.CompareTag(CommonText::Npc))
      AddRole(d[kSurvivors], *role);
    else if (go.CompareTag(CommonText::Enemy))
      AddRole(d[kZombies], *role);
  }

  d[kClock].Add(static_cast<int>(hud->DayState));
  d[kClock].Add(hud->TimeCtr);
  d[kClock].Add(hud->GetCurrentDay());
  d[kClock].Add(hud->TimeZhiZhen);
  d[kClock].Add(hud->CurrentNumber);
  d[kClock].Add(engine::Time::timeScale());

  // The hero's numbers and the HUD's own copies both go in, so a mismatch between the two shows up
  // too.
  for (int n : {hero->CurrentFoodNumber, hero->CurrentDanYaoNumber, hero->CurrentMoneyNumber,
                hero->CurrentPeopleNumber, hero->KillZombieNumber, hero->QiehuanNumber,
                hero->CurrentSceneIndex, hud->GetCurrentFoodNumber(), hud->GetCurrentDanYaoNumber(),
                hud->GetCurrentMoneyNumber(), hud->GetCurrentPeopleNumber()})
    d[kCounters].Add(n);

  for (int i = 0; i < kParts; ++i) h.parts[static_cast<std::size_t>(i)] = d[i].value();
  return h;
}

std::string LevelStateHash::Describe() {
  const PlayerCtr* hero = PlayerCtr::GetInstance;
  const GameUI* hud = GameUI::Instance;
  if (!hero || !hud) return "no level";
  int survivors = 0, zombies = 0;
  for (const RoleControl* role : RolesInPlay()) {
    survivors += role->gameObject()->CompareTag(CommonText::Npc);
    zombies += role->gameObject()->CompareTag(CommonText::Enemy);
  }
  const engine::Vec3 at = hero->transform().position();
  // snprintf cuts a longer line to fit and still terminates it. Positions are rounded to three
  // decimals, so x = 1.0001 and 1.0002 read alike here though their hero hashes differ.
  char line[320];
  std::snprintf(line, sizeof line,
                "hero at (%.3f, %.3f) with %.1f HP, %d survivors, %d zombies, day %d, food %d, "
                "ammunition %d, money %d, band %d, kills %d",
                static_cast<double>(at.x), static_cast<double>(at.y),
                static_cast<double>(hero->CurrentHp), survivors, zombies, hud->GetCurrentDay(),
                hero->CurrentFoodNumber, hero->CurrentDanYaoNumber, hero->CurrentMoneyNumber,
                hero->CurrentPeopleNumber, hero->KillZombieNumber);
  return line;
}

// If parts 0 and 3 differ, the result is "hero, clock".
std::string LevelStateHash::Differences(const LevelStateHash& other) const {
  std::string out;
  for (int i = 0; i < kParts; ++i)
    if (parts[static_cast<std::size_t>(i)] != other.parts[static_cast<std::size_t>(i)])
      out += (out.empty() ? "" : ", ") + std::string(PartName(i));
  return out;
}

}  // namespace game
