// SPDX-License-Identifier: MIT
// Pick-ups, healing, the band's ammunition and experience sharing, with their rising icons and
// experience texts on the HUD.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeroFightFixture.h"
#include "data/CsvCtr.h"
#include "data/rows/DaoJuInfoData.h"
#include "data/rows/RoleData.h"
#include "data/rows/ZombieData.h"
#include "level/player/Weapon.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace dusk::test {
namespace {

using game::RoleControl;

// Feeds items, damage and experience to the hero and his band, then compares the hero's counters
// with the HUD and with the pop-ups shown there. Items arrive in two ways: by contact, through a
// pooled object laid on the road, or by a direct call with an item number. Pop-ups vanish after
// about half a second, so tests that count them wait between steps. Each test starts with a held
// hero in a running level, and some change rows of the item table first.
class PickUps : public HeroFight {
 protected:
  // The base set-up comes first, then the level; only after that can the hero be held.
  void SetUp() override {
    HeroFight::SetUp();
    Enter(10001);
    HoldHero();
  }

  // Takes the object from the pool, gives it its item number and only then lays it at its place.
  game::Weapon* Item(int id, engine::Vec2 at) {
    auto* item = game::RoleManage::Inst->GetWuQiObj<game::Weapon>("WeaponDaoJu");
    item->SetDaoJuId(id);
    item->transform().SetPosition({at.x, at.y, 0});
    return item;
  }

  /// The shown pop-ups of one kind ("UI/DaoJuIcon" or "UIAddExpend") on the HUD.
  std::vector<engine::GameObject*> Shown(const std::string& name) const {
    // Finished pop-ups can remain under the HUD as inactive children, so the name alone is not
    // enough.
    std::vector<engine::GameObject*> out;
    for (const auto& child : hud->gameObject()->children())
      if (child->name() == name && child->activeSelf()) out.push_back(child.get());
    return out;
  }

  static std::string TextOf(engine::GameObject* go) {
    auto* t = go->GetComponentInChildren<engine::Text>(true);
    return t ? t->text() : "";
  }

  /// The item table's row `id`, changed for the test.
  game::DaoJuInfoData& Row(int id) {
    // Writes through to the loaded table, so code that reads this row afterwards sees the change.
    // The number must have a row, as the pointer is not checked.
    return const_cast<game::DaoJuInfoData&>(*game::StartMgr::CsvCtr()->GetDaoJuInfo(id));
  }

  const engine::Vec2 spot{9, 2};
};

TEST_F(PickUps, TheHeroTakesAFoodItemWithItsRisingIconAndASurvivorDoesNot) {
  RoleControl* member = Member(1000, {spot.x - 3, spot.y});
  game::Weapon* item = Item(6, spot);  // a drumstick: 20 food
  const int food = hero->CurrentFoodNumber;
  // The survivor stands on the item alone first; with the hero there too, nobody could tell who
  // had taken it.
  Put(member->gameObject(), spot);
  StepFrames(3);
  EXPECT_TRUE(item->gameObject()->activeSelf()) << "survivors take only weapons";
  EXPECT_EQ(hero->CurrentFoodNumber, food);

  Put(hero->gameObject(), spot);
  StepFrames(3);
  EXPECT_EQ(hero->CurrentFoodNumber, food + 20);
  EXPECT_EQ(hud->GetCurrentFoodNumber(), food + 20);
  EXPECT_FALSE(item->gameObject()->activeSelf()) << "back in the pool";
  const auto icons = Shown(game::CommonText::DaoJuIconPath);
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(TextOf(icons[0]), "+20");
  EXPECT_NEAR(icons[0]->transform().localScale().x, 0.6f, 1e-4f);
  auto* picture = icons[0]->FindPath("Image")->GetComponent<engine::Image>();
  EXPECT_EQ(picture->sprite().name(), game::LoadedObject::getTexture("6").name());
  // A little more than the half second for which the icon rises.
  StepSeconds(0.55);
  EXPECT_TRUE(Shown(game::CommonText::DaoJuIconPath).empty()) << "gone after half a second";
  // The hero has been standing on the spot all the while, so a second pick-up would show here.
  EXPECT_EQ(hero->CurrentFoodNumber, food + 20) << "taken once";
}

TEST_F(PickUps, EachKindOfItemReachesItsCounterInWholeAmounts) {
  // The fraction is dropped and not rounded: 2.9 must add 2 and show +2.
  Row(3).HuiFuNumber = 2.9f;  // orange juice worth 2.9 food
  struct Case {
    int id;
    int food, ammunition, money;
    const char* shows;
  };
  for (const Case& c :
       {Case{3, 2, 0, 0, "+2"}, Case{12, 0, 10, 0, "+10"}, Case{19, 0, 0, 200, "+200"}}) {
    // The counters are compared by their change, so the amounts the hero starts with do not
    // matter.
    const int food = hero->CurrentFoodNumber;
    const int ammunition = hero->CurrentDanYaoNumber;
    const int money = hero->CurrentMoneyNumber;
    hero->AddDaoJuShow(c.id, hero->transform().position());
    EXPECT_EQ(hero->CurrentFoodNumber - food, c.food) << c.id;
    EXPECT_EQ(hero->CurrentDanYaoNumber - ammunition, c.ammunition) << c.id;
    EXPECT_EQ(hero->CurrentMoneyNumber - money, c.money) << c.id;
    EXPECT_EQ(hud->GetCurrentFoodNumber(), hero->CurrentFoodNumber);
    EXPECT_EQ(hud->GetCurrentDanYaoNumber(), hero->CurrentDanYaoNumber);
    EXPECT_EQ(hud->GetCurrentMoneyNumber(), hero->CurrentMoneyNumber);
    const auto icons = Shown(game::CommonText::DaoJuIconPath);
    ASSERT_FALSE(icons.empty());
    EXPECT_EQ(TextOf(icons.back()), c.shows);
    // Lets this icon disappear before the next case looks for its own.
    StepSeconds(0.55);
  }
}

TEST_F(PickUps, AHealingItemHealsEveryoneByTheirOwnMaximumWithoutAnIconAndNeverAboveIt) {
  RoleControl* member = Member(1000, {spot.x - 3, spot.y});
  // Both are brought to half health, so 20 percent of the maximum leads to 0.5 + 0.2 = 0.7 for
  // each of them, whatever their maximum is.
  hero->PlayerHit(hero->MaxHP * 0.5f, true);
  member->NpcHit(member->MaxHp * 0.5f, true);
  hero->AddDaoJuShow(9, hero->transform().position());  // small pills: 20 percent
  EXPECT_FLOAT_EQ(hero->CurrentHp, hero->MaxHP * 0.7f);
  EXPECT_FLOAT_EQ(member->HP, member->MaxHp * 0.7f);
  EXPECT_TRUE(Shown(game::CommonText::DaoJuIconPath).empty());
  // 0.7 + 0.8 would be 1.5 times the maximum, so this checks the upper limit.
  hero->AddDaoJuShow(11, hero->transform().position());  // medicine chest: 80 percent
  EXPECT_FLOAT_EQ(hero->CurrentHp, hero->MaxHP);
  EXPECT_FLOAT_EQ(member->HP, member->MaxHp);
}

TEST_F(PickUps, AFallenHeroTakesNothingAndTheItemStays) {
  // Damage of the full maximum brings the hero down before he is put on the item.
  hero->PlayerHit(hero->MaxHP, false);
  game::Weapon* item = Item(19, spot);
  const int money = hero->CurrentMoneyNumber;
  Put(hero->gameObject(), spot);
  StepFrames(3);
  EXPECT_TRUE(item->gameObject()->activeSelf());
  EXPECT_EQ(hero->CurrentMoneyNumber, money);
}

TEST_F(PickUps, AnItemWithoutARowIsRefusedWithAnError) {
  const int food = hero->CurrentFoodNumber;
  hero->AddDaoJuShow(77, hero->transform().position());
  EXPECT_EQ(hero->CurrentFoodNumber, food);
  EXPECT_TRUE(Shown(game::CommonText::DaoJuIconPath).empty());
  // The error has to name the refused item number.
  EXPECT_TRUE(engine::Log::Contains("道具 77"));
}

TEST_F(PickUps, TheBandsAmmunitionNeverGoesBelowZero) {
  // The call adds a signed amount. With 50 rounds this passes -47 and leaves 3; the next call
  // would lead to -2 and must stop at 0.
  hero->BulletReDuce(3 - hero->CurrentDanYaoNumber);
  hero->BulletReDuce(-5);
  EXPECT_EQ(hero->CurrentDanYaoNumber, 0);
  EXPECT_EQ(hud->GetCurrentDanYaoNumber(), 0);
  Row(12).HuiFuNumber = -4;  // a broken row cannot take it below either
  hero->AddDaoJuShow(12, hero->transform().position());
  EXPECT_EQ(hero->CurrentDanYaoNumber, 0);
}

TEST_F(PickUps, AKillShareIsEqualAndWholeForTheWholeBandWithItsTexts) {
  std::vector<RoleControl*> band;
  for (int i = 0; i < 4; ++i) band.push_back(Member(1000 + i, {spot.x - 3, spot.y + 0.5f * i}));
  hero->AddJinYan(25);
  for (RoleControl* member : band) EXPECT_FLOAT_EQ(member->CurrentExpend, 6) << "25 / 4, truncated";
  const auto texts = Shown("UIAddExpend");
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(TextOf(texts[0]), "EXP+6");
  StepSeconds(0.6);
  EXPECT_TRUE(Shown("UIAddExpend").empty()) << "back in the pool once risen";

  // A zombie killed by the hero pays the band; so does one killed by a survivor at its cap.
  RoleControl* zombie = Zombie(5005, {spot.x + 3, spot.y});
  zombie->EnemyHit(nullptr, 1e6f);
  // The cast drops the fraction, as the payment does: 25 points among four give 6 each.
  const float share =
      static_cast<float>(static_cast<int>(zombie->DataZombieInfo->DieAddExpend / 4));
  for (RoleControl* member : band) EXPECT_FLOAT_EQ(member->CurrentExpend, 6 + share);
  // Puts the first member at its level cap; its kill must still pay the others.
  band[0]->Level = band[0]->DataInfo->LvUp;
  RoleControl* other = Zombie(5005, {spot.x + 4, spot.y});
  other->EnemyHit(band[0], 1e6f);
  // Starts at 1 to leave out the capped member. The others still receive a quarter each, so the
  // share does not grow because one member is at its cap.
  for (std::size_t i = 1; i < band.size(); ++i)
    EXPECT_FLOAT_EQ(band[i]->CurrentExpend, 6 + 2 * share);
}

TEST_F(PickUps, AShareCanRaiseAMemberSeveralLevelsAtOnceWithItsBadge) {
  RoleControl* member = Member(1000, {spot.x - 3, spot.y});
  const int perLevel = member->DataInfo->LvMax;
  // The only member gets the whole amount. If a level costs 100, then 201 points pay for two
  // levels and leave one over, which takes it from level 1 to 3.
  hero->AddJinYan(static_cast<float>(perLevel * 2 + 1));
  EXPECT_EQ(member->Level, 3);
  ASSERT_NE(member->SprLevel, nullptr);
  EXPECT_EQ(engine::Resources::BaseName(member->SprLevel->sprite().name()), "level3");
}

TEST_F(PickUps, NoBandNoShare) {
  hero->AddJinYan(25);
  EXPECT_TRUE(Shown("UIAddExpend").empty());
}

TEST_F(PickUps, TalentsBringTheirItemsToTheBandWithTheIconsHealingItemsLack) {
  RoleControl* chef = Member(1020, {spot.x - 3, spot.y});
  const int food = hero->CurrentFoodNumber;
  chef->GetDaoJuTianFu();  // a drumstick
  EXPECT_EQ(hero->CurrentFoodNumber, food + 20);
  ASSERT_EQ(Shown(game::CommonText::DaoJuIconPath).size(), 1u);
  // Waits until the first icon has gone, so that the count of one below can only mean the new one.
  StepSeconds(0.55);

  // Works on a copy, so the shared role row keeps its own talent.
  game::RoleData healer = *chef->DataInfo;
  healer.TeShuID = 10;  // a medicine bottle: 40 percent
  chef->DataInfo = &healer;
  // Half health plus 40 percent of the maximum gives the 0.9 expected below.
  hero->PlayerHit(hero->MaxHP * 0.5f, true);
  chef->GetDaoJuTianFu();
  EXPECT_FLOAT_EQ(hero->CurrentHp, hero->MaxHP * 0.9f);
  // A talent's healing does show an icon, unlike the same kind of item given through AddDaoJuShow,
  // and its text is the percentage.
  const auto icons = Shown(game::CommonText::DaoJuIconPath);
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(TextOf(icons[0]), "+40");
  StepSeconds(0.55);

  RoleControl* priest = Member(1022, {spot.x - 3, spot.y + 1});
  priest->GetDaoJuTianFu();
  EXPECT_TRUE(Shown(game::CommonText::DaoJuIconPath).empty()) << "the priest blesses instead";
}

}  // namespace
}  // namespace dusk::test
