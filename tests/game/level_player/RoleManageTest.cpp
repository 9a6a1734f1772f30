// SPDX-License-Identifier: MIT
#include <string>
#include <vector>

#include "LevelPlayerFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace dusk::test {
namespace {

using game::RoleManage;

/// The role manager as the level scene holds it, with the generated effect templates.
constexpr const char* kManager = R"({"version": 1, "root": {"name": "RoleManage", "components": [
  {"type": "RoleManage", "fields": {
    "SceneList": ["Map/Map0"],
    "PicCommon": ["Sprite/Level/level1", "Sprite/Hero/10001/head", "Sprite/Hero/10002/head"],
    "roleSuiCongList": ["Spine/Hero/10002", "Spine/Hero/10003"],
    "WeaPonSpriteList": ["Sprite/WuQi/115", "Sprite/WuQi/116"],
    "WeaponDaoJuSpriteList": ["Sprite/DaoJu/1"],
    "bl_Die": "Effect/Die", "EffectHit1": "Effect/Hit1", "EffcetHit2": "Effect/Hit2",
    "mAddHpEffect": "Effect/AddHp", "AddLv": "Effect/LevelUp"}}]}})";

// Runs the manager alone, without a level scene or a hero, so the child count and the pools hold
// nothing but what the manager and the test make.
class Pools : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Has to come before Instantiate: the template names its component by type, and the cleared
    // statics ensure that Inst below is this test's manager.
    RegisterLevelTypes(engine().registry());
    std::string error;
    auto t = engine::Template::Parse(kManager, "test manager", error);
    ASSERT_TRUE(t) << error;
    engine::Instantiate(*t);
    manage = RoleManage::Inst;
    ASSERT_NE(manage, nullptr);
    StepFrames(1);  // the effect pools are filled at start
  }
  // Pooled effects at rest are children of the manager, so a changed count reveals objects made or
  // lost.
  int ChildrenOfManager() { return manage->gameObject()->childCount(); }

  RoleManage* manage = nullptr;
};

constexpr const char* kBullet = "Effect/Hit1";  // any template with a sprite on its root

TEST_F(Pools, TheEffectPoolsAreFilledOnceAtStart) {
  EXPECT_EQ(manage->bl_DieList.size(), 20u);
  EXPECT_EQ(manage->EffcetHit1List.size(), 40u);
  EXPECT_EQ(manage->EffcetHit2List.size(), 40u);
  EXPECT_EQ(manage->AddHpEffect.size(), 40u);
  EXPECT_EQ(manage->AddExpendEffect.size(), 20u);
  // 20 + 40 + 40 + 40 + 20 = 160, the five pools together.
  EXPECT_EQ(ChildrenOfManager(), 160);
  for (auto& e : manage->EffcetHit1List) EXPECT_FALSE(e->activeSelf());
}

TEST_F(Pools, TheFortyFirstHitEffectWithinASecondIsNotShown) {
  std::vector<engine::GameObject*> shown;
  // Takes the whole first pool. Kind 0 draws from it, and no effect is free again until its second
  // is over.
  for (int i = 0; i < 40; ++i) shown.push_back(manage->GetEffectHit(0));
  for (auto* e : shown) {
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->activeSelf());
  }
  EXPECT_EQ(manage->GetEffectHit(0), nullptr);
  EXPECT_NE(manage->GetEffectHit(7), nullptr);  // any other kind comes from the second pool
  EXPECT_EQ(ChildrenOfManager(), 160);          // nothing made for the shortage

  // The effects were all taken at the same moment, so at 0.9 s none is back and at 1.1 s all are.
  StepSeconds(0.9);
  EXPECT_EQ(manage->GetEffectHit(0), nullptr);
  StepSeconds(0.2);
  EXPECT_FALSE(shown.front()->activeSelf());
  engine::GameObject* again = manage->GetEffectHit(0);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again, shown.front());  // back at the end of its list, in order
}

TEST_F(Pools, HealingSticksToItsTargetAndLevelUpsReturnAfterHalfASecond) {
  engine::GameObject* role = engine::GameObject::Create("Role");
  role->transform().SetPosition({4, 5, 0});
  engine::GameObject* heal = manage->GetEffectAdHp(role);
  ASSERT_NE(heal, nullptr);
  EXPECT_EQ(heal->parent(), role);
  // A local position of zero under the role puts the effect at the role's own place and lets it
  // move along.
  EXPECT_EQ(heal->transform().localPosition(), (engine::Vec3{0, 0, 0}));

  engine::GameObject* up = manage->GetAddExpendEffect();
  ASSERT_NE(up, nullptr);
  // The level-up effect is tested on both sides of its half second, at 0.4 s and 0.6 s.
  StepSeconds(0.4);
  EXPECT_TRUE(up->activeSelf());
  StepSeconds(0.2);
  EXPECT_FALSE(up->activeSelf());
  EXPECT_EQ(up->parent(), manage->gameObject());
  EXPECT_EQ(manage->AddExpendEffect.size(), 20u);

  // The healing effect has now had 1.1 s. It must be under the manager again, since left under the
  // role it would share the role's fate and be lost to its pool.
  StepSeconds(0.5);
  EXPECT_FALSE(heal->activeSelf());
  EXPECT_EQ(heal->parent(), manage->gameObject());
  EXPECT_EQ(manage->AddHpEffect.size(), 40u);
}

TEST_F(Pools, AFreedObjectIsHandedOutAgainAtTheTopLevelAndScaleOne) {
  auto* first = manage->GetObj<engine::SpriteRenderer>(kBullet);
  ASSERT_NE(first, nullptr);
  engine::GameObject* bullet = first->gameObject();
  EXPECT_EQ(bullet->name(), kBullet);
  EXPECT_EQ(bullet->parent(), nullptr);

  engine::GameObject* holder = engine::GameObject::Create("Holder");
  // Parent and scale are changed on purpose, as a user of the object might do; GetObj has to undo
  // both before it hands the object out again.
  bullet->SetParent(holder);
  bullet->transform().SetLocalScale({2, 3, 1});
  // The return is delayed: the object stays active for half a second and only then goes back under
  // the manager.
  manage->POPGameObj(bullet, 0.5f);
  StepSeconds(0.4);
  EXPECT_TRUE(bullet->activeSelf());
  StepSeconds(0.2);
  EXPECT_FALSE(bullet->activeSelf());
  EXPECT_EQ(bullet->parent(), manage->gameObject());

  auto* again = manage->GetObj<engine::SpriteRenderer>(kBullet);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->gameObject(), bullet);
  EXPECT_TRUE(bullet->activeSelf());
  EXPECT_EQ(bullet->parent(), nullptr);
  EXPECT_EQ(bullet->transform().localScale(), engine::Vec3::One());
  // An object stays in its pool's list while it is in use, so taking it again adds no second
  // entry.
  EXPECT_EQ(manage->PoolGameObj[kBullet].size(), 1u);
}

TEST_F(Pools, AKeyIsLoadedOnceAndObjectsInUseAreNotHandedOutTwice) {
  engine::GameObject* a = manage->GetObjGameObject(kBullet);
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(manage->KeyObj.size(), 1u);
  const auto loaded = manage->KeyObj.at(kBullet);
  // Later requests take the stored template, not the resource cache.
  engine().templateCache().clear();
  engine::GameObject* b = manage->GetObjGameObject(kBullet);
  // The suffix changes the object's name but not its pool: all three objects are listed under the
  // plain key.
  engine::GameObject* c = manage->GetObjGameObject(kBullet, "_2");
  ASSERT_NE(b, nullptr);
  ASSERT_NE(c, nullptr);
  // `a` is still active and therefore not free, so the request has to make a new object.
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_EQ(c->name(), std::string(kBullet) + "_2");
  EXPECT_EQ(manage->KeyObj.at(kBullet), loaded);
  // The cache was emptied above and is still empty, which shows that the later requests didn't
  // load the template again.
  EXPECT_EQ(engine().templateCache().count(kBullet), 0u);
  EXPECT_EQ(manage->PoolGameObj[kBullet].size(), 3u);
}

TEST_F(Pools, APooledObjectDestroyedBySomebodyElseIsDropped) {
  engine::GameObject* a = manage->GetObjGameObject(kBullet);
  engine::Destroy(a);
  // Destruction takes effect with the frame. After it the pool holds an entry without an object,
  // which the next request must discard instead of handing out.
  StepFrames(1);
  engine::GameObject* b = manage->GetObjGameObject(kBullet);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(manage->PoolGameObj[kBullet].size(), 1u);
  EXPECT_EQ(manage->PoolGameObj[kBullet].front().get(), b);
}

TEST_F(Pools, AMissingTemplateYieldsNothing) {
  EXPECT_EQ(manage->GetObjGameObject("Weapon/NoSuchThing"), nullptr);
  // This pool takes name and folder apart, unlike GetObjGameObject, which takes the whole path.
  EXPECT_EQ(manage->GetObjNoScript("NoSuchThing", "UI/"), nullptr);
  // A failed load must not leave an entry behind, or later requests would find a key without a
  // template.
  EXPECT_TRUE(manage->KeyObj.empty());
}

TEST_F(Pools, ThePlainPoolActivatesAFreeObjectWithoutMovingIt) {
  engine::GameObject* text = manage->GetObjNoScript("Hit2", "Effect/");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->name(), "Hit2");
  // Returns the object at once, without the delay that POPGameObj was given above.
  manage->PopGameObjByFunc(text);
  EXPECT_FALSE(text->activeSelf());
  EXPECT_EQ(text->parent(), manage->gameObject());
  EXPECT_EQ(manage->GetObjNoScript("Hit2", "Effect/"), text);
  EXPECT_TRUE(text->activeSelf());
  // Unlike GetObj, this pool leaves a reused object under the manager, so a caller who needs it
  // elsewhere has to move it.
  EXPECT_EQ(text->parent(), manage->gameObject());
}

TEST_F(Pools, LookUpsFindTheFirstOfAName) {
  EXPECT_EQ(manage->GetPicCommon("level1"), engine::Sprite::Load("Sprite/Level/level1"));
  // "head" occurs twice in the PicCommon list, for 10001 and for 10002. Names are matched by the
  // last part of the path, and the earlier entry wins.
  EXPECT_EQ(manage->GetPicCommon("head"), engine::Sprite::Load("Sprite/Hero/10001/head"));
  EXPECT_FALSE(manage->GetPicCommon("level2"));
  EXPECT_EQ(manage->Getspr("116"), engine::Sprite::Load("Sprite/WuQi/116"));
  EXPECT_FALSE(manage->Getspr("117"));
  // The two look-ups search different lists: Getspr finds sprites from WeaPonSpriteList,
  // GetWeaPonspr those from WeaponDaoJuSpriteList.
  EXPECT_EQ(manage->GetWeaPonspr("1"), engine::Sprite::Load("Sprite/DaoJu/1"));
  ASSERT_NE(manage->GetSkeletonDataAsset(10003), nullptr);
  // The numeric id is matched against the asset's name, so 10003 finds "10003" and an id that
  // isn't listed gives null.
  EXPECT_EQ(manage->GetSkeletonDataAsset(10003)->name(), "10003");
  EXPECT_EQ(manage->GetSkeletonDataAsset(10004), nullptr);
  EXPECT_EQ(manage->GetYuanChengWeapon("209"), nullptr);
}

}  // namespace
}  // namespace dusk::test
