// SPDX-License-Identifier: MIT
#include <algorithm>

#include "UiTestBase.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Text.h"

namespace dusk::test {
namespace {

using engine::Button;
using engine::CanvasGroup;
using engine::EventTrigger;
using engine::EventTriggerType;
using engine::GameObject;
using engine::PointerEventData;
using engine::Ref;
using engine::Vec2;
using Strings = std::vector<std::string>;

// Checks which object receives clicks, drags, drops, enters and exits when pointer input is
// injected on the canvas. The tests lay out panels, attach a click counter or a Log label, queue a
// press, moves and a release, and let a frame handle them in order. Logged entries in the shared
// events list read label:event@object, where the object is the one under the pointer and a dash
// stands for none. Most expectations compare positions in that list, so the order of delivery is
// tested along with the receiver.
class PointerEventsTest : public UiTestBase {
 protected:
  Button* MakeButton(const std::string& name, GameObject* parent, Vec2 pos, int* clicks) {
    auto* img = Panel(name, parent, pos, {60, 40});
    auto* b = img->gameObject()->AddComponent<Button>();
    // The counter is held by pointer, so the caller's int must live as long as the button can be
    // clicked.
    b->onClick.Add(nullptr, [clicks] { ++*clicks; });
    return b;
  }
  /// The events without enter and exit.
  Strings Presses() const {
    // Entering and leaving depend on where the pointer was before, so tests about presses drop
    // those entries.
    Strings out;
    for (const auto& e : events)
      if (e.find(":enter") == std::string::npos && e.find(":exit") == std::string::npos)
        out.push_back(e);
    return out;
  }
};

TEST_F(PointerEventsTest, AClickNeedsThePressAndTheReleaseOnTheSameButton) {
  int a = 0, b = 0;
  MakeButton("A", nullptr, {-60, 0}, &a);
  MakeButton("B", nullptr, {60, 0}, &b);
  Click({-60, 0});
  EXPECT_EQ(a, 1);
  // Pressed on A, released on B: neither clicks.
  input().InjectPointerDown(Screen({-60, 0}));
  // The three inputs are queued together and handled in the single frame below, in the order they
  // were injected.
  input().InjectPointerMove(Screen({0, 0}));
  input().InjectPointerUp(Screen({60, 0}));
  StepFrames(1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  // A small wobble inside the drag threshold is still a click.
  input().InjectPointerDown(Screen({60, 0}));
  // The move is 4 across and 3 up, so 5 pixels in all.
  input().InjectPointerMove(Screen({64, 3}));
  input().InjectPointerUp(Screen({64, 3}));
  StepFrames(1);
  EXPECT_EQ(b, 1);
  // Released outside everything: no click.
  input().InjectPointerDown(Screen({60, 0}));
  // B reaches only to x 90 and y 20, so this point is clear of it.
  input().InjectPointerUp(Screen({140, 80}));
  StepFrames(1);
  EXPECT_EQ(b, 1);
}

TEST_F(PointerEventsTest, ADragGoesToThePressedObjectWithTheObjectUnderThePointerAtTheDrop) {
  Log(Panel("card", nullptr, {-80, 0}, {80, 40})->gameObject(), "card");
  Log(Panel("slot", nullptr, {80, 0}, {40, 40})->gameObject(), "slot");
  Drag({-80, 0}, {80, 0});
  Strings got = Presses();
  // Guards the fixed indices and the last three entries read below; a shorter list would be read
  // out of bounds.
  ASSERT_GE(got.size(), 6u);
  EXPECT_EQ(got.front(), "card:down@card");
  EXPECT_EQ(got[1], "card:begin@card");  // the first move (32 px) passes the threshold
  // The five stops are x -48, -16, 16, 48 and 80. The first is still over the card, the next three
  // over nothing and the last over the slot, so the three spellings are added up.
  EXPECT_EQ(std::count(got.begin(), got.end(), "card:drag@-") +
                std::count(got.begin(), got.end(), "card:drag@card") +
                std::count(got.begin(), got.end(), "card:drag@slot"),
            5);
  Strings tail(got.end() - 3, got.end());
  // Up and end go to the card that was pressed, while the drop goes to the slot under the pointer,
  // between the two.
  EXPECT_EQ(tail, (Strings{"card:up@slot", "slot:drop@slot", "card:end@slot"}));
  EXPECT_EQ(std::count(got.begin(), got.end(), "card:click@slot"), 0);
}

TEST_F(PointerEventsTest, BelowTheThresholdThereIsNoDrag) {
  Log(Panel("card", nullptr, {0, 0}, {80, 80})->gameObject(), "card");
  engine().Service<engine::EventSystem>().pixelDragThreshold = 10;
  input().InjectPointerDown(Screen({0, 0}));
  // 6 across and 6 up is about 8.5 pixels, under the threshold of 10.
  input().InjectPointerMove(Screen({6, 6}));
  input().InjectPointerUp(Screen({6, 6}));
  StepFrames(1);
  EXPECT_EQ(Presses(), (Strings{"card:down@card", "card:up@card", "card:click@card"}));
}

TEST_F(PointerEventsTest, TheTopmostTargetReceivesAndHandlersBubbleUp) {
  int clicks = 0;
  Button* button = MakeButton("Button", nullptr, {0, 0}, &clicks);
  auto* label = GameObject::Create("Text", button->gameObject());
  label->AddComponent<engine::RectTransform>()->SetSizeDelta({50, 20});
  label->AddComponent<engine::Text>()->SetText("开始");
  Click({0, 0});  // the label is hit, the button above it handles the click
  EXPECT_EQ(clicks, 1);
  // The press data keeps the object that was really hit, the label, even though the button handled
  // the click.
  EXPECT_EQ(
      engine().Service<engine::EventSystem>().pointerData().pointerPressRaycast.gameObject.get(),
      label);

  // A later sibling covers the button; SetAsLastSibling brings the button back on top.
  auto* cover = Panel("Cover", nullptr, {0, 0}, {100, 100});
  Log(cover->gameObject(), "cover");
  Click({0, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Presses(), (Strings{"cover:down@Cover", "cover:up@Cover", "cover:click@Cover"}));
  button->transform().SetAsLastSibling();
  Click({0, 0});
  EXPECT_EQ(clicks, 2);
  // A graphic that is no raycast target lets the touch through.
  cover->transform().SetAsLastSibling();
  // The cover is on top again, so only the switched-off target lets the third click reach the
  // button.
  cover->SetRaycastTarget(false);
  Click({0, 0});
  EXPECT_EQ(clicks, 3);
}

TEST_F(PointerEventsTest, ACanvasGroupStopsTouchesBelowAMessageBoxUntilItCloses) {
  int start = 0, ok = 0;
  auto* screen = Rect("UILobby", nullptr, {0, 0}, {320, 180})->gameObject();
  Button* startButton = MakeButton("StartGame", screen, {0, -40}, &start);
  (void)startButton;
  Click({0, -40});
  EXPECT_EQ(start, 1);

  // The message box is pushed: the screen below stops blocking rays.
  screen->GetOrAddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  auto* box = Rect("UITipsPanel", nullptr, {0, 40}, {120, 60})->gameObject();
  // The reference turns empty once the box is destroyed, which the test checks after the close
  // click.
  Ref<GameObject> boxRef(box);
  Button* close = MakeButton("Button", box, {0, 0}, &ok);
  // This second listener runs beside the counter that MakeButton added, so one click both counts
  // and closes the box.
  close->onClick.Add(nullptr, [&] {
    engine::Destroy(boxRef.get());
    screen->GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
  });
  Click({0, -40});
  EXPECT_EQ(start, 1);
  // The box has no graphic and does not reach this low, so with the screen's rays off nothing at
  // all is hit.
  EXPECT_FALSE(engine().Service<engine::EventSystem>().IsPointerOverGameObject());
  // A group further down that blocks does not undo the one above, unless it ignores its parents.
  auto* inner = startButton->gameObject()->AddComponent<CanvasGroup>();
  Click({0, -40});
  EXPECT_EQ(start, 1);
  inner->SetIgnoreParentGroups(true);
  Click({0, -40});
  EXPECT_EQ(start, 2);
  // The group must be gone before the last click. Left in place, it would let that click through
  // even if the screen were still not blocking rays.
  engine::Destroy(inner);
  StepFrames(1);

  Click({0, 40});
  EXPECT_EQ(ok, 1);
  StepFrames(1);
  EXPECT_FALSE(boxRef);
  Click({0, -40});
  EXPECT_EQ(start, 3);
}

TEST_F(PointerEventsTest, AMaskClipsItsChildrenForDrawingAndTouches) {
  auto* view = Panel("Viewport", nullptr, {0, 0}, {100, 100}, {0, 0, 1, 1});
  view->gameObject()->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
  // The item spans y 15 to 65 and the mask ends at 50, so y 30 shows it and y 60 is cut off.
  auto* item = Panel("Item", view->gameObject(), {0, 40}, {50, 50}, {1, 0, 0, 1});
  Log(item->gameObject(), "item");
  EXPECT_EQ(ColorAt({0, 30}), 0xff0000u);
  EXPECT_EQ(ColorAt({0, 60}), 0x000000u);   // outside the mask
  EXPECT_EQ(ColorAt({-30, 0}), 0x000000u);  // the mask's own graphic is hidden
  // The same point that is not drawn must not be touchable either.
  Click({0, 60});
  EXPECT_TRUE(Presses().empty());
  Click({0, 30});
  EXPECT_EQ(Presses().back(), "item:click@Item");
}

TEST_F(PointerEventsTest, EventTriggerEntriesAreAppendedAndRunInOrder) {
  auto* img = Panel("UILiBao", nullptr, {0, 0}, {100, 100});
  auto* inner = Panel("Bg", img->gameObject(), {0, 30}, {40, 20});
  auto* trigger = img->gameObject()->AddComponent<EventTrigger>();
  Strings got;
  trigger->AddListener(EventTriggerType::PointerClick, [&](PointerEventData& e) {
    got.push_back("first:" + e.pointerCurrentRaycast.gameObject->name());
  });
  trigger->AddListener(EventTriggerType::PointerDown,
                       [&](PointerEventData&) { got.push_back("down"); });
  trigger->AddListener(EventTriggerType::PointerClick,
                       [&](PointerEventData&) { got.push_back("second"); });
  // A second listener for the same event is added beside the first and does not replace it.
  EXPECT_EQ(trigger->CountOf(EventTriggerType::PointerClick), 2);
  Click({0, -30});
  EXPECT_EQ(got, (Strings{"down", "first:UILiBao", "second"}));
  got.clear();
  // The child spans y 20 to 40 and has no handler of its own.
  Click({0, 30});  // on the child: the trigger above handles it, the child is under the pointer
  EXPECT_EQ(got, (Strings{"down", "first:Bg", "second"}));
  (void)inner;
}

TEST_F(PointerEventsTest, EnterAndExitFollowThePointerAcrossTheHierarchy) {
  auto* a = Panel("A", nullptr, {-60, 0}, {80, 80});
  auto* child = Panel("A1", a->gameObject(), {0, 0}, {20, 20});
  auto* b = Panel("B", nullptr, {60, 0}, {80, 80});
  Log(a->gameObject(), "A");
  Log(child->gameObject(), "A1");
  Log(b->gameObject(), "B");
  input().InjectPointerMove(Screen({-80, 0}));
  input().InjectPointerMove(Screen({-60, 0}));   // into the child: only the child is entered
  input().InjectPointerMove(Screen({60, 0}));    // to B: the child and A are left
  input().InjectPointerMove(Screen({150, 80}));  // to nothing
  StepFrames(1);
  // Entering the child does not exit A, its parent. On the way out the child comes first, and
  // exits name the object the pointer has moved to.
  EXPECT_EQ(events, (Strings{"A:enter@A", "A1:enter@A1", "A1:exit@B", "A:exit@B", "B:enter@B",
                             "B:exit@-"}));
}

}  // namespace
}  // namespace dusk::test
