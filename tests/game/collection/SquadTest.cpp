// SPDX-License-Identifier: MIT
#include "CollectionFixture.h"
#include "app/ScriptRunner.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace dusk::test {
namespace {

class SquadFormation : public CollectionTest {
 protected:
  void SetUp() override {
    CollectionTest::SetUp();
    SaveRecord(1000, 2);
    SaveRecord(1001, 1);
    panel = PushDrawPanel();
  }
  static engine::GameObject* Slot(int i) {
    return ScriptRunner::FindActive("UIChouKa/List/Slot" + std::to_string(i));
  }
  static engine::GameObject* CardIn(int slot) {
    engine::GameObject* s = Slot(slot);
    for (const auto& c : s->children())
      if (c->activeSelf() && !c->destroyQueued()) return c.get();
    return nullptr;
  }
  std::string Copies(int id) {
    return panel->CardOf(id)->FindChild("TxtHeroNumber")->GetComponent<engine::Text>()->text();
  }
  engine::Vec2 ContentAt() {
    return engine::RectTransform::Of(panel->Content.get())->anchoredPosition();
  }

  game::UIChouKaPanel* panel = nullptr;
};

TEST_F(SquadFormation, DragsFillTheSlotsSwapsMoveOnlyTheCardsAndADropOutsideReturnsTheCopy) {
  ASSERT_TRUE(Drag(panel->CardOf(1000), Slot(1)));
  ASSERT_TRUE(Drag(panel->CardOf(1001), Slot(2)));
  EXPECT_EQ(Squad(), (std::vector<int>{1000, 1001}));
  EXPECT_EQ(Record(1000)->RoleNum, 1);
  EXPECT_EQ(Record(1001)->RoleNum, 0);
  EXPECT_EQ(Copies(1000), "X1");
  EXPECT_EQ(Copies(1001), "X0");
  ASSERT_TRUE(CardIn(1) && CardIn(2));
  EXPECT_EQ(CardIn(1)->name(), "宅男");  // squad cards go by the role's name

  // A second copy of the same role: two entries, the reserve two lower.
  ASSERT_TRUE(Drag(panel->CardOf(1000), Slot(3)));
  EXPECT_EQ(Squad(), (std::vector<int>{1000, 1001, 1000}));
  EXPECT_EQ(Record(1000)->RoleNum, 0);

  // Squad card on squad card: the two change places, nothing is saved.
  engine::GameObject* first = CardIn(1);
  engine::GameObject* second = CardIn(2);
  ASSERT_TRUE(Drag(first, second));
  EXPECT_EQ(CardIn(1), second);
  EXPECT_EQ(CardIn(2), first);
  EXPECT_EQ(Squad(), (std::vector<int>{1000, 1001, 1000}));

  // Onto an empty slot: the card moves, nothing is saved.
  ASSERT_TRUE(Drag(CardIn(3), Slot(5)));
  EXPECT_FALSE(CardIn(3));
  ASSERT_TRUE(CardIn(5));
  EXPECT_EQ(Squad(), (std::vector<int>{1000, 1001, 1000}));

  // Dropped anywhere else: back to the reserve.
  ASSERT_TRUE(Drag(CardIn(1), ScriptRunner::FindActive("UIChouKa/SquadLabel")));
  EXPECT_FALSE(CardIn(1));
  EXPECT_EQ(Squad(), (std::vector<int>{1000, 1000}));
  EXPECT_EQ(Record(1001)->RoleNum, 1);
  EXPECT_EQ(Copies(1001), "X1");

  // The next visit shows the saved squad from the first slot on.
  panels().Pop();
  panel = PushDrawPanel();
  ASSERT_TRUE(CardIn(1) && CardIn(2));
  EXPECT_FALSE(CardIn(3));
}

TEST_F(SquadFormation, DropsThatAreNotAllowedChangeNothing) {
  ASSERT_TRUE(Drag(panel->CardOf(1000), Slot(1)));
  std::vector<int> before = Squad();
  struct Case {
    const char* what;
    engine::GameObject* onto;
  } cases[] = {
      {"an occupied slot", CardIn(1)},
      {"no slot", ScriptRunner::FindActive("UIChouKa/SquadLabel")},
      {"another list card", panel->CardOf(1002)},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Drag(panel->CardOf(1000), c.onto)) << c.what;
    EXPECT_EQ(Squad(), before) << c.what;
    EXPECT_EQ(Record(1000)->RoleNum, 1) << c.what;
    EXPECT_EQ(Copies(1000), "X1") << c.what;
  }
  StepFrames(1);
  // No dragged card is left behind on the panel.
  int loose = 0;
  for (const auto& c : ScriptRunner::FindActive("UIChouKa")->children())
    if (c->name() == "宅男") ++loose;
  EXPECT_EQ(loose, 0);
}

TEST_F(SquadFormation, ARoleWithNoCopyInReserveNeitherDragsNorScrolls) {
  ASSERT_TRUE(Drag(panel->CardOf(1001), Slot(1)));
  ASSERT_EQ(Record(1001)->RoleNum, 0);
  engine::Vec2 before = ContentAt();
  // Pulled upwards across the list: no card follows and the list stays where it was.
  auto* rect = engine::RectTransform::Of(panel->CardOf(1001));
  engine::Rect r = rect->worldRect();
  engine::Vec2 from{r.x + r.width / 2, r.y + r.height / 2};
  input().InjectPointerDown(from);
  StepFrames(1);
  for (int i = 1; i <= 8; ++i) {
    input().InjectPointerMove(from + engine::Vec2{0, 30.f * i});
    StepFrames(1);
  }
  input().InjectPointerUp(from + engine::Vec2{0, 240});
  StepFrames(2);
  EXPECT_EQ(ContentAt(), before);
  EXPECT_EQ(Squad(), (std::vector<int>{1001}));
}

TEST_F(SquadFormation, ASwipeThatLeavesTheCardBeforeTheDragScrollsTheList) {
  engine::Vec2 before = ContentAt();
  auto* rect = engine::RectTransform::Of(panel->CardOf(1000));
  engine::Rect r = rect->worldRect();
  // Pressed just inside the card's lower edge, out of the card a few pixels later (too few to
  // start a drag), then up the list.
  engine::Vec2 press{r.x + r.width / 2, r.y + 3};
  input().InjectPointerDown(press);
  StepFrames(1);
  input().InjectPointerMove(press - engine::Vec2{0, 6});
  StepFrames(1);
  for (int i = 1; i <= 8; ++i) {
    input().InjectPointerMove(press + engine::Vec2{0, 25.f * i});
    StepFrames(1);
  }
  input().InjectPointerUp(press + engine::Vec2{0, 200});
  StepFrames(2);
  EXPECT_GT(ContentAt().y, before.y + 50);  // the content moved up with the pointer
  EXPECT_TRUE(Squad().empty());
  EXPECT_EQ(Record(1000)->RoleNum, 2);
}

}  // namespace
}  // namespace dusk::test
