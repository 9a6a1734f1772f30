// SPDX-License-Identifier: MIT
// A survivor's weapons, the band's melee/ranged switch, pick-ups, dropping at death, the item
// talents and experience with its levels.
#include <gtest/gtest.h>

#include "LevelRolesFixture.h"
#include "data/rows/RoleData.h"
#include "data/rows/WeaponData.h"
#include "level/player/Weapon.h"
#include "level/player/WeaponAttack.h"
#include "level/roles/RoleManage.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace dusk::test {
namespace {

using game::RoleControl;

// Checks that a survivor's weapon slots, the objects under its weapon points, its range and its
// damage change together. Tests make survivors through the fixture, then raise the pick-up
// callback, switch the band with CheckAttackType, or hurt and level the role, and read the result
// from its fields. Touch fills the cool-down before it raises the callback, so touches can follow
// each other at once. A test of the cool-down itself has to raise the callback directly.
class SurvivorWeapons : public LevelRoles {
 protected:
  /// A weapon lying on the ground at `at`.
  game::Weapon* Lying(int id, engine::Vec2 at) {
    auto* w = Make("WeaponDaoJu")->GetComponent<game::Weapon>();
    w->SetDaoJuId(id);
    w->transform().SetPosition({at.x, at.y, 0});
    return w;
  }

  /// `role` touches the weapon (the touch the item announces).
  void Touch(RoleControl* role, game::Weapon* w) {
    role->GetWeaponCDLerp = role->GetWeaponCD;
    game::ActionCallBack::GetWeaponAction(w->gameObject(), w->id, role->gameObject());
  }

  // Reads the slot and not curWeaponData, so it also finds a weapon that is carried but not in
  // use. An empty slot gives 0.
  static int HeldId(const RoleControl* role, bool ranged) {
    const game::WeaponData* w = ranged ? role->YuanChengData : role->JinZhanData;
    return w ? w->ID : 0;
  }
};

TEST_F(SurvivorWeapons, EveryRoleIsArmedByItsKind) {
  RoleControl* plain = Survivor(1000, Start());
  EXPECT_EQ(HeldId(plain, false), 100);
  EXPECT_EQ(plain->curWeaponData, plain->JinZhanData);
  EXPECT_FLOAT_EQ(plain->palyerAttackRange, 1.5f);
  // AttackSpeed is a reciprocal: 0.9 + 0.2 = 1.1 gives about 0.91, so a longer interval means a
  // smaller value.
  EXPECT_FLOAT_EQ(plain->AttackSpeed, 1 / (0.9f + 0.2f));
  ASSERT_EQ(plain->humanWeaponPoint->childCount(), 2) << "the model and the carried pick-up";
  // The order matters: the model is child 0 and the hidden pick-up is child 1, and later tests
  // fetch them by these indexes.
  EXPECT_EQ(plain->humanWeaponPoint->GetChild(0)->name(), "101");
  EXPECT_TRUE(plain->humanWeaponPoint->GetChild(1)->CompareTag(game::CommonText::Weapon));
  EXPECT_FALSE(plain->humanWeaponPoint->GetChild(1)->activeSelf());
  // Damage is the role's own 6 plus the weapon's 4.
  EXPECT_FLOAT_EQ(plain->JinZhanWeapon->weaponAtt, 6 + 4);

  EXPECT_EQ(HeldId(Survivor(1019, Start()), false), 288);
  RoleControl* soldier = Survivor(1024, Start());
  EXPECT_EQ(HeldId(soldier, false), 289);
  EXPECT_EQ(HeldId(soldier, true), 290);
  EXPECT_EQ(Survivor(1021, Start())->humanWeaponPoint->childCount(), 0);
}

TEST_F(SurvivorWeapons, TheSoldierFollowsTheBandsModeAndOtherOwnWeaponRolesStayMelee) {
  RoleControl* soldier = Survivor(1024, Start());
  RoleControl* swordswoman = Survivor(1019, Start());
  // False puts the band in ranged mode and true puts it back in melee.
  hero->CheckAttackType(false);
  EXPECT_FALSE(soldier->CurrentIsJinZhan);
  EXPECT_EQ(soldier->curWeaponData->ID, 290);
  EXPECT_FLOAT_EQ(soldier->palyerAttackRange, 10);
  EXPECT_FLOAT_EQ(soldier->AttackSpeed, 1 / 0.8f);
  // Both weapon points keep their contents, and the mode decides which of them is shown.
  EXPECT_TRUE(soldier->humanWeaponYuanChengPoint->activeSelf());
  EXPECT_FALSE(soldier->humanWeaponPoint->activeSelf());
  EXPECT_TRUE(swordswoman->CurrentIsJinZhan);
  EXPECT_EQ(swordswoman->curWeaponData->ID, 288);

  hero->CheckAttackType(true);
  EXPECT_EQ(soldier->curWeaponData->ID, 289);
  EXPECT_FLOAT_EQ(soldier->palyerAttackRange, 1.5f);
  EXPECT_TRUE(soldier->humanWeaponPoint->activeSelf());

  // A soldier who joins a band already fighting at range takes up his gun.
  hero->CheckAttackType(false);
  EXPECT_FALSE(Survivor(1024, Start())->CurrentIsJinZhan);
}

TEST_F(SurvivorWeapons, AGunPickedUpInMeleeModeIsCarriedButTheRoleFightsOnInMelee) {
  RoleControl* a = Survivor(1000, Start());
  game::Weapon* gun = Lying(125, {Start().x + 1, Start().y});
  Touch(a, gun);
  EXPECT_EQ(HeldId(a, true), 125);
  EXPECT_EQ(a->humanWeaponYuanChengPoint->childCount(), 2);
  // The very object that lay on the ground is hung on the role, not a copy of it.
  EXPECT_EQ(gun->gameObject()->parent(), a->humanWeaponYuanChengPoint.get());
  EXPECT_EQ(a->curWeaponData->ID, 100);
  EXPECT_TRUE(a->CurrentIsJinZhan);
  EXPECT_FLOAT_EQ(a->palyerAttackRange, 1.5f);

  // The gun is already in its slot, so the switch alone brings it into use, with no second touch.
  hero->CheckAttackType(false);
  EXPECT_EQ(a->curWeaponData->ID, 125);
  EXPECT_FLOAT_EQ(a->palyerAttackRange, 10);
}

TEST_F(SurvivorWeapons, OnlyAStrongerWeaponIsTakenAndTheOldOneIsLeftInItsPlace) {
  RoleControl* a = Survivor(1000, Start());
  game::Weapon* same = Lying(100, {Start().x + 1, Start().y});
  // The weapon must be strictly stronger: a second 100 against the 100 already held is refused.
  Touch(a, same);
  EXPECT_EQ(same->gameObject()->parent(), nullptr) << "equal Power: left on the ground";

  const engine::Vec2 there{Start().x + 1.5f, Start().y};
  game::Weapon* better = Lying(112, there);
  Touch(a, better);
  StepFrames(1);
  EXPECT_EQ(HeldId(a, false), 112);
  EXPECT_EQ(a->curWeaponData->ID, 112);
  ASSERT_EQ(a->humanWeaponPoint->childCount(), 2);
  EXPECT_EQ(a->humanWeaponPoint->GetChild(1), better->gameObject());
  // The new bonus replaces the old one: 6 + 25 = 31, not 6 + 4 + 25 = 35.
  EXPECT_FLOAT_EQ(a->JinZhanWeapon->weaponAtt, 6 + 25);
  // The knife it carried now lies where the axe lay, ready to be picked up.
  engine::GameObject* dropped = nullptr;
  // The refused weapon also has id 100 and still lies about, so it is ruled out by its address.
  for (auto* w : engine::GameObject::FindGameObjectsWithTag(game::CommonText::Weapon))
    if (w->GetComponent<game::Weapon>()->id == 100 && w != same->gameObject()) dropped = w;
  ASSERT_NE(dropped, nullptr);
  EXPECT_LT(engine::Vec2::Distance(dropped->transform().position(), there), 0.01f);
  EXPECT_TRUE(dropped->activeInHierarchy());

  // The cool-down: a second touch right away is not answered.
  game::Weapon* best = Lying(120, there);
  // An empty timer stands for a touch just made. Touch would fill it again and hide the refusal.
  a->GetWeaponCDLerp = 0;
  game::ActionCallBack::GetWeaponAction(best->gameObject(), best->id, a->gameObject());
  EXPECT_EQ(HeldId(a, false), 112);
}

TEST_F(SurvivorWeapons, AFallenSurvivorsPickUpsLieWhereItFellAndItsModelsAreGone) {
  RoleControl* a = Survivor(1000, Start());
  Touch(a, Lying(125, {Start().x + 1, Start().y}));
  // A Ref turns false once its object is destroyed, where a plain pointer could not be tested
  // safely.
  engine::Ref<engine::GameObject> model = a->humanWeaponPoint->GetChild(0);
  // Copied before the blow, as the role may not be read for its place afterwards.
  const engine::Vec2 fell = a->transform().position();
  a->NpcHit(10000, true);
  StepFrames(1);
  EXPECT_FALSE(model);
  EXPECT_EQ(a->JinZhanData, nullptr);
  EXPECT_EQ(a->YuanChengData, nullptr);
  int lying = 0;
  for (auto* w : engine::GameObject::FindGameObjectsWithTag(game::CommonText::Weapon)) {
    ++lying;
    EXPECT_LT(engine::Vec2::Distance(w->transform().position(), fell), 0.01f);
    // The dropped items belong to the scene, so they do not go when the survivor's body does.
    EXPECT_EQ(w->parent(), hero->CurrentScene.get());
  }
  // Two items: the knife it started with and the gun it picked up.
  EXPECT_EQ(lying, 2);
}

TEST_F(SurvivorWeapons, SeveralLevelsAtOnceGrowTheRoleOnceWithTheNewLevel) {
  RoleControl* a = Survivor(1000, Start());
  // A copy of the row is changed so that the shared table keeps its values for others. The role
  // points at this local from here on, so it must not be used after the test returns.
  game::RoleData row = *a->DataInfo;
  row.LvMax = 10;
  a->DataInfo = &row;
  const float hp = a->MaxHp;
  const float att = a->GongJiLi;
  // The wound makes the later check for full HP mean something, since an unhurt role would pass it
  // without any healing.
  a->NpcHit(30, true);
  a->AddExpend(25);
  EXPECT_EQ(a->Level, 3);
  // Growth is applied once, times the level reached: 3 x HpUp. Growing at levels 2 and 3 in turn
  // would add 5 x HpUp.
  EXPECT_FLOAT_EQ(a->MaxHp, hp + 3 * row.HpUp);
  EXPECT_FLOAT_EQ(a->HP, a->MaxHp);
  EXPECT_FLOAT_EQ(a->GongJiLi, att + 3 * row.AttUp);
  EXPECT_FLOAT_EQ(a->JinZhanWeapon->weaponAtt, a->GongJiLi + 4) << "the knife's own bonus stays";
  EXPECT_EQ(a->SprLevel->sprite().name(), "Sprite/Level/level3");
  // Levels do not use up experience: 25 + 4 = 29 is kept, and it is not enough for level 4.
  a->AddExpend(4);
  EXPECT_EQ(a->Level, 3);

  // LvUp acts as the cap here, so the next 100 points leave the 29 untouched.
  a->Level = row.LvUp;
  a->AddExpend(100);
  EXPECT_FLOAT_EQ(a->CurrentExpend, 29) << "at the cap experience is lost";
}

TEST_F(SurvivorWeapons, ATalentRunsFromJoiningEveryPeriodUntilDeath) {
  RoleControl* priest = Survivor(1022, Start());  // a healing item every 35 s
  auto blessing = [priest] {
    // Track 1 has no entry while nothing plays on it, hence the null test before the name is read.
    auto e = priest->bodyAnim->GetCurrent(1);
    return e && e->animation == "skill";
  };
  // The two waits bracket the period: nothing at 34.8 s, the skill clip by 35.1 s.
  StepSeconds(34.8);
  EXPECT_FALSE(blessing());
  StepSeconds(0.3);
  EXPECT_TRUE(blessing());
  // Still scheduled after its first run, so it repeats, and death has to cancel it.
  EXPECT_TRUE(priest->IsInvoking("GetDaoJuTianFu"));
  priest->NpcHit(10000, true);
  EXPECT_FALSE(priest->IsInvoking("GetDaoJuTianFu"));
}

}  // namespace
}  // namespace dusk::test
