// SPDX-License-Identifier: MIT
// Held weapons, bullets, items on the ground and the thrown arc.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelRolesFixture.h"
#include "level/player/BulletCtr.h"
#include "level/player/PaoWuXian.h"
#include "level/player/Weapon.h"
#include "level/player/WeaponAttack.h"
#include "level/roles/RoleManage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenAnimation.h"

namespace dusk::test {
namespace {

using game::BulletCtr;
using game::RoleControl;
using game::WeaponAttack;
using game::WeaponType;

// Drives the melee swing, the pooled bullet, the ground item and the thrown arc in a running level
// and checks what each has done after a stepped stretch of time. The helpers put a blade, a zombie
// or a bullet at a world position, mostly around one shared spot on the road, so a test has only
// offsets and durations to choose. Bullets are taken from RoleManage's pool and go back to it,
// while blades, items and arcs are made from templates by name.
class Weapons : public LevelRoles {
 protected:
  /// The held melee weapon on its own at `at`.
  WeaponAttack* Blade(engine::Vec2 at) {
    engine::GameObject* go = Make("101");
    go->transform().SetPosition({at.x, at.y, 0});
    return go->GetComponent<WeaponAttack>();
  }

  /// A zombie that stands still where it is put.
  RoleControl* Dummy(engine::Vec2 at) {
    // This kind starts with 90 HP, the figure the damage checks below subtract from.
    RoleControl* z = Zombie(5002, at);
    z->agent->SetEnabled(false);
    return z;
  }

  // The bullet is placed before SetMove starts it. The angle turns about z with 0 pointing up, so
  // -90 flies right.
  BulletCtr* Fire(engine::Vec2 from, float angle, float att = 10) {
    BulletCtr* b = game::RoleManage::Inst->GetObj<BulletCtr>(game::CommonText::BulletPath);
    b->transform().SetPosition({from.x, from.y, 0});
    b->SetMove(true, {0, 0, angle}, 20, att, nullptr);
    return b;
  }

  // Initialised while the fixture is constructed, before SetUp runs, so OnRoad can rely only on
  // what the base class constructors have prepared.
  const engine::Vec2 spot = OnRoad(10);
};

TEST_F(Weapons, ASwingThatFindsNobodyStaysArmedAndHitsTheFirstZombieToComeOnce) {
  WeaponAttack* blade = Blade(spot);
  blade->AttackFunc(nullptr, WeaponType::JinZhan, 1, 12);
  StepSeconds(1);
  EXPECT_TRUE(blade->isAttack) << "nobody in the circle: still armed after the swing";
  // Both zombies are put down before time moves on, so they compete for the same armed swing: this
  // one lies 0.4 from the blade, the other about 1.03.
  RoleControl* near = Dummy({spot.x, spot.y + 0.4f});
  RoleControl* farther = Dummy({spot.x + 0.5f, spot.y + 0.9f});
  StepSeconds(0.5);
  EXPECT_FALSE(blade->isAttack);
  EXPECT_FLOAT_EQ(near->HP, 90 - 12) << "the nearest one takes the hit";
  EXPECT_FLOAT_EQ(farther->HP, 90) << "one swing, one zombie";
  // Another second with both still in place shows that the swing is spent: a second hit would
  // leave 66.
  StepSeconds(1);
  EXPECT_FLOAT_EQ(near->HP, 90 - 12);
}

TEST_F(Weapons, ASwingOnlyEverShrinksToTheAttackInterval) {
  WeaponAttack* blade = Blade(spot);
  blade->DefaultDurationTime = 0.5f;  // as with a template swing of 0.5 s
  blade->AttackFunc(nullptr, WeaponType::JinZhan, 0.3f, 0);
  EXPECT_FLOAT_EQ(blade->DefaultDurationTime, 0.3f);
  EXPECT_FLOAT_EQ(blade->anim->duration, 0.3f);
  EXPECT_FLOAT_EQ(blade->weaponAtt, 10) << "AttackValue 0 keeps the damage";
  // Half of the 0.3 s swing is 0.15 s, so the blade is still unarmed at 0.13 s and armed at 0.17
  // s.
  StepSeconds(0.13);
  EXPECT_FALSE(blade->isAttack);
  StepSeconds(0.04);
  EXPECT_TRUE(blade->isAttack) << "armed at half the swing";
  blade->AttackFunc(nullptr, WeaponType::JinZhan, 0.8f, 0);
  EXPECT_FLOAT_EQ(blade->DefaultDurationTime, 0.3f) << "a slower interval does not lengthen it";
}

TEST_F(Weapons, ABulletHurtsOnlyTheFirstOfTwoZombiesItTouchesAtOnce) {
  RoleControl* a = Dummy(spot);
  RoleControl* b = Dummy(spot);
  BulletCtr* bullet = Fire({spot.x - 1.5f, spot.y + 0.5f}, -90);  // flies right
  StepSeconds(0.3);
  // Both stand on the same point, so either may be touched first. The summed loss does not depend
  // on which: 10 is one hit, 20 would be two.
  EXPECT_FLOAT_EQ((90 - a->HP) + (90 - b->HP), 10);
  EXPECT_FALSE(bullet->gameObject()->activeSelf()) << "back in the pool at once";
  EXPECT_EQ(bullet->gameObject()->parent(), game::RoleManage::Inst->gameObject());
}

TEST_F(Weapons, ABulletThatHitsNothingComesBackAfterFiveSecondsAndIsTakenAgain) {
  BulletCtr* bullet = Fire({spot.x, spot.y}, 0);  // up, over the houses
  StepSeconds(4.9);
  EXPECT_TRUE(bullet->gameObject()->activeSelf());
  StepSeconds(0.2);
  EXPECT_FALSE(bullet->gameObject()->activeSelf());
  BulletCtr* again = Fire({spot.x, spot.y}, 0);
  EXPECT_EQ(again, bullet) << "the pool hands out the same bullet";
  StepSeconds(1);
  game::RoleManage::Inst->PopGameObjByFunc(again->gameObject());  // as on a hit
  again = Fire({spot.x, spot.y}, 0);
  // The first flight was cut off after 1 s, so a timer left over from it would fire about 4 s into
  // this one. Being active at 4.5 s rules that out, and the bullet's own 5 s run out in the next
  // step.
  StepSeconds(4.5);
  EXPECT_TRUE(again->gameObject()->activeSelf()) << "an old flight's timer does not cut it short";
  StepSeconds(0.6);
  EXPECT_FALSE(again->gameObject()->activeSelf());
}

TEST_F(Weapons, AnItemAnnouncesTheHeroAndSurvivorsButNotZombies) {
  std::vector<std::string> touches;
  game::ActionCallBack::GetWeaponAction.Add(
      this, [&touches](engine::GameObject*, int id, engine::GameObject* who) {
        touches.push_back(who->tag() + ":" + std::to_string(id));
      });
  auto item = [this](engine::Vec2 at) {
    auto* w = Make("WeaponDaoJu")->GetComponent<game::Weapon>();
    w->SetDaoJuId(7);
    w->transform().SetPosition({at.x, at.y, 0});
    return w;
  };
  item({spot.x, spot.y});
  Dummy(spot);
  StepFrames(3);
  EXPECT_TRUE(touches.empty());
  Survivor(1000, {HeroAt().x + 2, HeroAt().y});
  item({HeroAt().x + 2, HeroAt().y});
  item(HeroAt());
  StepFrames(3);
  EXPECT_EQ(touches.size(), 2u);
  EXPECT_NE(std::find(touches.begin(), touches.end(), "Npc:7"), touches.end());
  EXPECT_NE(std::find(touches.begin(), touches.end(), "Player:7"), touches.end());
  // The action is not owned by the test and the listener refers to a local vector, so it must be
  // removed before the test returns. The checks above are EXPECTs, which do not return early, so a
  // failed one still gets here.
  game::ActionCallBack::GetWeaponAction.Remove(this);
}

TEST_F(Weapons, AThrownObjectFliesItsArcAndStopsNearTheEnd) {
  auto* arc = Make("PaoWuXian")->GetComponent<game::PaoWuXian>();
  arc->starPos = {0, 0, 0};
  arc->enPos = {10, 0, 0};
  StepFrames(1);
  // The control point lies halfway along and 5 up. A quadratic curve passes at half that height,
  // hence 2.5 in the middle.
  EXPECT_EQ(arc->curvePos, (engine::Vec3{5, 5, 0}));
  const engine::Vec3 middle = arc->PointAt(0.5f);
  EXPECT_NEAR(middle.x, 5, 1e-4);
  EXPECT_NEAR(middle.y, 2.5, 1e-4);
  // The frame stepped above already counts towards the flight, so it is taken off to arrive at 1.5
  // s, the middle of a 3 s flight.
  StepSeconds(1.5 - engine::Time::deltaTime());
  EXPECT_NEAR(arc->transform().position().x, 5, 0.1);
  EXPECT_NEAR(arc->transform().position().y, 2.5, 0.1);
  // The curve here is x = 10t, y = 10t(1 - t). At 2.8 s the object is still about 0.91 from the
  // end, at 2.95 s about 0.23, so the 0.5 limit is crossed between the two checks.
  StepSeconds(1.3);
  EXPECT_TRUE(arc->IsMove);
  StepSeconds(0.15);
  EXPECT_FALSE(arc->IsMove) << "within 0.5 of the end about 2.9 s after the start";
  EXPECT_LT(arc->startTime, 3);
}

}  // namespace
}  // namespace dusk::test
