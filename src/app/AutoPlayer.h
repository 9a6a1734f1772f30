// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {
class PlayerCtr;
class RoleControl;
}  // namespace game

namespace dusk {

/// A bot that plays levels through the player's own input: the game controller's left stick
/// (which pushes the on-screen joystick), presses on the HUD's buttons and on the level end's
/// buttons, all injected into engine::Input before each frame. It reads the level (the hero's
/// counters, zombies, survivors, items, doors, the end point, the walkable mesh) but never moves
/// or changes anything itself. Its rules are a decision list (AutoPlayerRules.cpp); its random
/// choices come from its own generator, seeded from --seed, so a headless run repeats exactly.
///
/// It plays the level it was started with again and again, `levels` times or until the run's
/// --seconds or --frames are used up, and prints one line per level:
/// `autoplay: mode=stage stage=1 result=victory days=1 kills=12 band=4 money=30 game=95.2s
/// wall=0.8s`.
class AutoPlayer {
 public:
  /// `levels`: how many levels to play; 0 for as many as the run's limits allow.
  AutoPlayer(LevelStart level, unsigned seed, long levels, std::ostream& out);

  /// Reads the level and injects this frame's input.
  void BeforeFrame();
  /// True once the last level has ended.
  bool finished() const { return finished_; }
  /// Prints the level in progress, if any, as unfinished.
  void Finish();

  /// What one level came to (also printed).
  struct Summary {
    std::string mode;
    int stage = 0;
    std::string result;  // victory, defeat or unfinished
    int days = 0, kills = 0, band = 0, money = 0;
    double gameSeconds = 0, wallSeconds = 0;
    std::string Line() const;
  };
  const std::vector<Summary>& summaries() const { return summaries_; }

 private:
  // What the rules decided for this frame.
  struct Intent {
    std::optional<engine::Vec2> walkTo;  // a world point to walk to along the mesh
    std::optional<engine::Vec2> flee;    // a direction to run in
    bool gather = false;                 // hold the gather button
    bool switchAttack = false;           // press the attack type switch once
    std::string why;
  };
  // What the rules see of the level, read every few frames.
  struct View {
    game::PlayerCtr* hero = nullptr;
    engine::Vec2 at;
    float hp = 1;  // share of the hero's maximum
    int food = 0, ammo = 0, band = 1;
    bool melee = true, inRoom = false;
    std::vector<engine::Vec2> zombiesNear;  // within kNear, nearest first
    int zombiesClose = 0;                   // of those, how many are within biting range soon
    engine::Vec2 ahead;                     // the way on towards the end (unit length)
    std::optional<engine::Vec2> nearestZombie;
    std::optional<engine::Vec2> survivor;                       // nearest waiting survivor
    std::optional<engine::Vec2> food_, ammo_, medicine, money;  // nearest item of each kind
    std::optional<engine::Vec2> door;                           // a room door not seen lately
    std::optional<engine::Vec2> refreshPoint;                   // one not stood in lately
    std::optional<engine::Vec2> roomExit;                       // in a room: its way out
    engine::Vec2 end;
  };
  using Rule = bool (AutoPlayer::*)(const View&, Intent&);
  struct NamedRule {
    const char* name;
    Rule rule;
  };
  static const std::vector<NamedRule>& Rules();

  // The decision list's rules (AutoPlayerRules.cpp), in their order.
  bool RetreatWhenHurt(const View& v, Intent& out);
  bool SwitchWeaponByAmmunition(const View& v, Intent& out);
  bool FightWhenStrong(const View& v, Intent& out);
  bool KiteWhenSwamped(const View& v, Intent& out);
  bool HoldWhenBlocked(const View& v, Intent& out);
  bool AvoidWhenWeak(const View& v, Intent& out);
  bool PickUpWhatIsShort(const View& v, Intent& out);
  bool RecruitSurvivors(const View& v, Intent& out);
  bool LeaveTheRoom(const View& v, Intent& out);
  bool VisitARoom(const View& v, Intent& out);
  bool HeadForTheEnd(const View& v, Intent& out);

  // The level and the run (AutoPlayer.cpp).
  bool InLevel() const;
  void StartNextLevel();
  void EndLevel(const std::string& result);
  bool HandleLevelEnd();
  View Look();
  void Decide(const View& v);
  void Steer(const View& v);
  void SetStick(engine::Vec2 direction);
  void HoldGather(bool on);
  void Press(engine::GameObject* button);
  std::optional<engine::Vec2> NextCorner(engine::Vec2 from, engine::Vec2 to);
  /// Length of the way on the mesh (the straight line when there is no mesh).
  float WalkDistance(engine::Vec2 from, engine::Vec2 to) const;
  void Unstick(const View& v, engine::Vec2& direction);

  LevelStart level_;
  long levels_;
  bool moreLevels_ = true;
  std::ostream& out_;
  std::mt19937 random_;
  bool finished_ = false;
  bool trace_ = false;
  bool playing_ = false;     // a level is under way
  bool restarting_ = false;  // the next level is being loaded
  long frame_ = 0;
  double levelGameStart_ = 0, levelWallStart_ = 0;
  std::vector<Summary> summaries_;

  Intent intent_;
  // An errand (a walk chosen by a rule below the fights) is kept until it is done or runs out,
  // unless a rule above it answers: no dithering between two goals.
  struct Errand {
    std::size_t rule = 0;
    Intent intent;
    double until = 0;
    bool inRoom = false;  // where it was chosen: going in or out of a room ends it
  };
  std::optional<Errand> errand_;
  View view_;
  double nextLook_ = 0;
  engine::Vec2 stick_;
  bool gatherHeld_ = false;
  double nextSwitch_ = 0;
  // Walking along the mesh: the goal and the corners to it, planned again now and then.
  std::optional<engine::Vec2> pathGoal_;
  std::vector<engine::Vec2> corners_;
  double nextPlan_ = 0;
  // Stuck: where the hero stood a while ago, and a detour while it lasts.
  engine::Vec2 lastAt_;
  double lastAtTime_ = 0;
  engine::Vec2 detour_;
  double detourUntil_ = 0;
  // Rooms: doors visited (by position) with the time, and the time of entering the room now in.
  std::vector<std::pair<engine::Vec2, double>> doorsSeen_;
  // Refresh points stood in (by position) with the time.
  std::vector<std::pair<engine::Vec2, double>> pointsSeen_;
  // The level end's screen: frames it has been up, and its result once read.
  long endFrames_ = 0;
  double roomSince_ = -1;
  double diedAt_ = -1;
  double nextRoomVisit_ = 30;
};

}  // namespace dusk
