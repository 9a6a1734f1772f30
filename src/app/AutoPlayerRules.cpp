// SPDX-License-Identifier: MIT
// The bot's decision list: the rules are asked in this order and the first that answers true
// decides where the hero goes this frame. A rule that only adds an action (switching weapons)
// answers false and lets the list go on.
#include <algorithm>

#include "app/AutoPlayer.h"
#include "platform/core/Engine.h"

namespace dusk {
namespace {

constexpr float kLowHealth = 0.35f;     // share of the hero's HP at which it retreats
constexpr float kWantsMedicine = 0.7f;  // below this share a medicine is worth a walk
constexpr int kRangedAmmo = 20;         // enough ammunition to shoot
constexpr int kMeleeAmmo = 3;           // too little to go on shooting
constexpr float kSwitchPause = 3;       // seconds between two switches
constexpr float kItemReach = 12;        // how far the hero walks for an item it needs
constexpr float kMoneyReach = 8;        // and for money it merely likes
constexpr float kNearReach = 6;         // anything lying this close is worth the step
constexpr float kSurvivorReach = 25;    // how far it walks to recruit
constexpr float kRoomStay = 12;         // seconds spent in a room at most
constexpr float kDoorWalk = 18;         // how far a walk to a door may be
constexpr float kDoorDetour = 6;        // and how much further from the end its street may be

double Now() { return engine::Engine::Instance().time(); }

engine::Vec2 Away(engine::Vec2 from, const std::vector<engine::Vec2>& threats) {
  engine::Vec2 push;
  for (engine::Vec2 z : threats) {
    engine::Vec2 d = from - z;
    const float len = std::max(d.Length(), 0.3f);
    push = push + d * (1 / (len * len));
  }
  return push.Normalized();
}

// How many zombies the band can take on at once: the hero counts for three, each member for two.
int Strength(const int band) { return 3 + 2 * (band - 1); }

}  // namespace

const std::vector<AutoPlayer::NamedRule>& AutoPlayer::Rules() {
  static const std::vector<NamedRule> rules = {
      {"retreat", &AutoPlayer::RetreatWhenHurt},
      {"switch", &AutoPlayer::SwitchWeaponByAmmunition},
      {"fight", &AutoPlayer::FightWhenStrong},
      {"kite", &AutoPlayer::KiteWhenSwamped},
      {"hold", &AutoPlayer::HoldWhenBlocked},
      {"avoid", &AutoPlayer::AvoidWhenWeak},
      {"pick-up", &AutoPlayer::PickUpWhatIsShort},
      {"recruit", &AutoPlayer::RecruitSurvivors},
      {"leave-room", &AutoPlayer::LeaveTheRoom},
      {"visit-room", &AutoPlayer::VisitARoom},
      {"explore", &AutoPlayer::HeadForTheEnd},
  };
  return rules;
}

// Hurt and zombies close: run from them with the band gathered, to a medicine if one lies near.
bool AutoPlayer::RetreatWhenHurt(const View& v, Intent& out) {
  if (v.hp >= kLowHealth || v.zombiesNear.empty()) return false;
  out.gather = true;
  if (v.medicine && engine::Vec2::Distance(*v.medicine, v.at) < kItemReach)
    out.walkTo = v.medicine;
  else
    out.flee = Away(v.at, v.zombiesNear);
  return true;
}

// Shoot while there is ammunition and strike when it runs out (the HUD's attack type switch).
bool AutoPlayer::SwitchWeaponByAmmunition(const View& v, Intent& out) {
  const bool want = (v.melee && v.ammo >= kRangedAmmo) || (!v.melee && v.ammo < kMeleeAmmo);
  if (want && Now() >= nextSwitch_) {
    out.switchAttack = true;
    nextSwitch_ = Now() + kSwitchPause;
  }
  return false;
}

// Zombies near and no more than the band can take, or no more than that at its throat: stand and
// let hero and band fight (a centred stick is what starts the hero's own attacks).
bool AutoPlayer::FightWhenStrong(const View& v, Intent&) {
  if (v.zombiesNear.empty()) return false;
  const int strength = Strength(v.band);
  return static_cast<int>(v.zombiesNear.size()) <= strength ||
         (v.zombiesClose > 0 && v.zombiesClose <= strength);
}

// More at its throat than the band can take: step back from them, the band gathered, so that
// they string out and come on a few at a time.
bool AutoPlayer::KiteWhenSwamped(const View& v, Intent& out) {
  if (v.zombiesClose <= Strength(v.band)) return false;
  out.gather = true;
  out.flee = Away(v.at, v.zombiesNear);
  return true;
}

// Too many to take at once stand in the way on, none of them close yet: wait for them here, so
// that the first to arrive are fought before the rest come up (running into the crowd or back
// into a corner is worse).
bool AutoPlayer::HoldWhenBlocked(const View& v, Intent& out) {
  if (v.zombiesNear.empty() || v.zombiesClose > 0) return false;
  const engine::Vec2 to = v.zombiesNear.front() - v.at;
  if (to.x * v.ahead.x + to.y * v.ahead.y <= 0.5f * to.Length()) return false;
  out.gather = true;
  return true;
}

// More zombies than the band can take, not in the way: go on towards the end, veering away from
// them, with the band gathered.
bool AutoPlayer::AvoidWhenWeak(const View& v, Intent& out) {
  if (v.zombiesNear.empty()) return false;
  out.gather = true;
  out.walkTo = v.roomExit ? *v.roomExit : v.end;
  out.flee = Away(v.at, v.zombiesNear);
  return true;
}

// Short of food, ammunition or health: fetch the nearest item that helps; money when it is close,
// and food or ammunition lying right by the way.
bool AutoPlayer::PickUpWhatIsShort(const View& v, Intent& out) {
  auto near = [this, &v](const std::optional<engine::Vec2>& item, float reach) {
    return item && engine::Vec2::Distance(*item, v.at) < reach &&
           WalkDistance(v.at, *item) < reach * 1.5f;
  };
  // What it merely likes it takes only by the way on, not by going back for it.
  auto onTheWay = [&v, &near](const std::optional<engine::Vec2>& item, float reach) {
    if (!near(item, reach)) return false;
    const engine::Vec2 to = *item - v.at;
    return v.inRoom || to.x * v.ahead.x + to.y * v.ahead.y > -1.5f;
  };
  // In a room what lies about is what the hero came in for: all of it is worth the few steps
  // (medicine only when it heals someone).
  if (v.inRoom) {
    for (const auto& item : {v.money, v.food_, v.ammo_, v.hp < 1 ? v.medicine : std::nullopt})
      if (item && (!out.walkTo ||
                   engine::Vec2::Distance(*item, v.at) < engine::Vec2::Distance(*out.walkTo, v.at)))
        out.walkTo = item;
    if (out.walkTo) return true;
  }
  if (v.food < 3 * v.band && near(v.food_, kItemReach))
    out.walkTo = v.food_;
  else if (v.ammo < kRangedAmmo && onTheWay(v.ammo_, kItemReach))
    out.walkTo = v.ammo_;
  else if (v.hp < kWantsMedicine && near(v.medicine, kItemReach))
    out.walkTo = v.medicine;
  else if (onTheWay(v.money, kMoneyReach))
    out.walkTo = v.money;
  else if (onTheWay(v.food_, kNearReach))
    out.walkTo = v.food_;  // as a player takes what lies by the way, short or not
  else if (onTheWay(v.ammo_, kNearReach))
    out.walkTo = v.ammo_;
  else if ((v.food < 3 * v.band || v.ammo < kRangedAmmo || v.hp < kWantsMedicine) &&
           onTheWay(v.refreshPoint, kItemReach))
    out.walkTo = v.refreshPoint;  // nothing lying about: stand in a refresh point for a while
  return out.walkTo.has_value();
}

// A survivor waits not far off: walk up to it so that it joins the band.
bool AutoPlayer::RecruitSurvivors(const View& v, Intent& out) {
  if (!v.survivor || engine::Vec2::Distance(*v.survivor, v.at) > kSurvivorReach ||
      WalkDistance(v.at, *v.survivor) > kSurvivorReach * 1.5f)
    return false;
  out.walkTo = v.survivor;
  return true;
}

// In a room for long enough (its items taken): walk out through its exit.
bool AutoPlayer::LeaveTheRoom(const View& v, Intent& out) {
  if (!v.inRoom || !v.roomExit) return false;
  const bool wanted = v.food_ || v.ammo_ || v.money || (v.medicine && v.hp < 1);
  if (Now() - roomSince_ < kRoomStay && wanted) return false;
  out.walkTo = v.roomExit;
  return true;
}

// Now and then, a door on the way: walk into it to see the room behind.
bool AutoPlayer::VisitARoom(const View& v, Intent& out) {
  if (v.inRoom || !v.door || Now() < nextRoomVisit_) return false;
  // Leaving puts the hero three units below the door: a door whose street is round the block,
  // or that leaves it further from the end than a short step back, is not on the way.
  const engine::Vec2 out_{v.door->x, v.door->y - 3};
  if (WalkDistance(v.at, out_) > kDoorWalk) return false;
  if (WalkDistance(out_, v.end) > WalkDistance(v.at, v.end) + kDoorDetour) return false;
  out.walkTo = v.door;
  return true;
}

// Nothing else to do: explore towards the map's end point.
bool AutoPlayer::HeadForTheEnd(const View& v, Intent& out) {
  out.walkTo = v.end;
  return true;
}

}  // namespace dusk
