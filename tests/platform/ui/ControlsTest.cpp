// SPDX-License-Identifier: MIT
#include "UiTestBase.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace dusk::test {
namespace {

using engine::GameObject;
using engine::InputField;
using engine::KeyCode;
using engine::Toggle;
using engine::ToggleGroup;
using engine::Vec2;

// Plays clicks, drags, text and key presses into toggles, a toggle group, an input field and a
// slider, then checks their state and the change events they report. Input is injected and handled
// when a frame is stepped, so a check has to come after that step, while setters called from code
// are checked directly. Listeners append to a vector, which lets the tests check the order and
// number of notifications as well as the final state. Widgets are placed around a screen centre at
// (0, 0), and the click positions are derived from their rectangles.
class ControlsTest : public UiTestBase {
 protected:
  // Builds a clickable 40 by 40 panel whose child check mark is the toggle's graphic. The listener
  // keeps the log pointer and a copy of the name, so the log has to outlive any change of the
  // toggle; it records "a+" for on and "a-" for off.
  Toggle* MakeToggle(const std::string& name, Vec2 pos, ToggleGroup* group,
                     std::vector<std::string>* log) {
    auto* img = Panel(name, nullptr, pos, {40, 40});
    auto* check = Panel("Checkmark", img->gameObject(), {0, 0}, {20, 20}, {0, 1, 0, 1});
    auto* t = img->gameObject()->AddComponent<Toggle>();
    t->SetGraphic(check);
    t->SetGroup(group);
    t->onValueChanged.Add(nullptr,
                          [log, name](bool on) { log->push_back(name + (on ? "+" : "-")); });
    return t;
  }
};

TEST_F(ControlsTest, AToggleGroupKeepsExactlyOneOn) {
  auto* group =
      Rect("Content", nullptr, {0, 0}, {10, 10})->gameObject()->AddComponent<ToggleGroup>();
  std::vector<std::string> log;
  Toggle* a = MakeToggle("a", {-80, 0}, group, &log);
  Toggle* b = MakeToggle("b", {0, 0}, group, &log);
  Toggle* c = MakeToggle("c", {80, 0}, group, &log);
  StepFrames(1);  // the group starts: with none on, the first is turned on
  EXPECT_TRUE(a->isOn());
  EXPECT_EQ(log, (std::vector<std::string>{"a+"}));
  log.clear();
  Click({80, 0});
  EXPECT_TRUE(c->isOn());
  EXPECT_FALSE(a->isOn());
  EXPECT_FALSE(b->isOn());
  // The toggle that was on is switched off and reported before the clicked one reports itself, so
  // a listener sees the old choice leave first.
  EXPECT_EQ(log, (std::vector<std::string>{"a-", "c+"}));
  EXPECT_EQ(group->ActiveToggles().size(), 1u);
  // The one that is on cannot be clicked off.
  Click({80, 0});
  EXPECT_TRUE(c->isOn());
  // Its check mark shows only while it is on.
  EXPECT_EQ(c->graphic()->crossFadeAlpha(), 1);
  EXPECT_EQ(a->graphic()->crossFadeAlpha(), 0);
  // Setting one on from code switches the others off too.
  b->SetIsOn(true);
  EXPECT_EQ(group->GetFirstActiveToggle(), b);
  EXPECT_FALSE(c->isOn());
  // With switching off allowed, all may be off.
  group->SetAllowSwitchOff(true);
  Click({0, 0});
  EXPECT_FALSE(group->AnyTogglesOn());
  // A toggle that is not interactable ignores clicks.
  a->SetInteractable(false);
  Click({-80, 0});
  EXPECT_FALSE(a->isOn());
}

TEST_F(ControlsTest, AToggleWithoutGroupFlipsAndSilentSetsDoNotNotify) {
  std::vector<std::string> log;
  Toggle* t = MakeToggle("audio", {0, 0}, nullptr, &log);
  Click({0, 0});
  Click({0, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"audio+", "audio-"}));
  // The state changes but the log keeps its two entries from the clicks.
  t->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(t->isOn());
  EXPECT_EQ(log.size(), 2u);
}

class InputFieldTest : public UiTestBase {
 protected:
  // The base set-up has to run first, as the panels are created in the scene it prepares. The tip
  // image serves as placeholder and is shown while the text is empty; the listener records each
  // reported text in changes.
  void SetUp() override {
    UiTestBase::SetUp();
    auto* bg = Panel("InputField", nullptr, {0, 0}, {200, 40});
    auto* label = Rect("Text", bg->gameObject(), {0, 0}, {190, 30})
                      ->gameObject()
                      ->AddComponent<engine::Text>();
    tip = Panel("TipImage", bg->gameObject(), {0, 0}, {190, 30});
    field = bg->gameObject()->AddComponent<InputField>();
    field->SetTextComponent(label);
    field->SetPlaceholder(tip);
    field->onValueChanged.Add(nullptr, [this](const std::string& s) { changes.push_back(s); });
  }
  // One call is one frame of input, so several characters typed together are reported as a single
  // change.
  void Type(const std::string& s) {
    input().InjectText(s);
    StepFrames(1);
  }
  // Down and up are injected before the same frame, which makes one call count as one key press.
  void Key(KeyCode k) {
    input().InjectKeyDown(k);
    input().InjectKeyUp(k);
    StepFrames(1);
  }
  InputField* field = nullptr;
  engine::Image* tip = nullptr;
  std::vector<std::string> changes;
};

TEST_F(InputFieldTest, EditsChineseTextOneCharacterAtATime) {
  Type("无效");  // not selected yet: ignored
  EXPECT_EQ(field->text(), "");
  Click({0, 0});
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(engine().Service<engine::EventSystem>().wantsTextInput());
  Type("礼包");
  Type("码A1");
  EXPECT_EQ(field->text(), "礼包码A1");
  EXPECT_EQ(field->textComponent()->text(), "礼包码A1");
  EXPECT_FALSE(tip->enabled());
  Key(KeyCode::Backspace);
  Key(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "礼包码");
  Key(KeyCode::Backspace);  // one whole Chinese character (three bytes)
  EXPECT_EQ(field->text(), "礼包");
  // Moves the caret between the two characters, so the next text goes in the middle; Delete then
  // removes what follows the caret, while Backspace removes what precedes it.
  Key(KeyCode::LeftArrow);
  Type("大");
  EXPECT_EQ(field->text(), "礼大包");
  Key(KeyCode::Delete);
  EXPECT_EQ(field->text(), "礼大");
  Key(KeyCode::Backspace);
  Key(KeyCode::Backspace);
  Key(KeyCode::Backspace);  // nothing left to remove: no change reported
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(tip->enabled());
  // Nine edits, nine entries: the ignored text, the arrow key and the last Backspace add nothing.
  EXPECT_EQ(changes, (std::vector<std::string>{"礼包", "礼包码A1", "礼包码A", "礼包码", "礼包",
                                               "礼大包", "礼大", "礼", ""}));
}

TEST_F(InputFieldTest, TheLimitCountsCharactersAndEnterEndsTheEdit) {
  field->SetCharacterLimit(4);
  std::string ended;
  field->onEndEdit.Add(nullptr, [&](const std::string& s) { ended = s; });
  Click({0, 0});
  Type("新年快乐啊");
  // The limit counts characters, not bytes: these four take twelve bytes in UTF-8, and the fifth
  // is dropped.
  EXPECT_EQ(field->text(), "新年快乐");
  Type("x");
  EXPECT_EQ(field->text(), "新年快乐");
  field->SetText("abcdefg");  // set from code: truncated and reported
  EXPECT_EQ(field->text(), "abcd");
  EXPECT_EQ(changes.back(), "abcd");
  Key(KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, "abcd");
  Type("z");  // no longer editing
  EXPECT_EQ(field->text(), "abcd");
  // Bad bytes and control characters never reach the text.
  Click({0, 0});
  // Removes the "d" first, because at the limit of 4 there would be no room for the "9".
  Key(KeyCode::Backspace);
  // The "9" is a separate piece because a hex escape takes in every hex digit after it, so joined
  // up it would become part of the control character.
  Type(std::string("\xff\x01") + "9");
  EXPECT_EQ(field->text(), "abc9");
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEdit) {
  Click({0, 0});
  EXPECT_TRUE(field->isFocused());
  // The field covers x -100 to 100 and y -20 to 20, so this point lies outside it.
  Click({140, 80});
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(engine().Service<engine::EventSystem>().wantsTextInput());
}

TEST_F(ControlsTest, ASliderFollowsThePointerAndMovesItsFill) {
  auto* bg = Rect("UISlider", nullptr, {0, 0}, {200, 20});
  bg->gameObject()->AddComponent<engine::Image>();
  auto* area = Rect("Fill Area", bg->gameObject(), {0, 0}, {0, 0});
  // Anchoring to opposite corners ties the fill area to the slider's own rectangle.
  area->SetAnchors({0, 0}, {1, 1});
  auto* fill = Rect("Fill", area->gameObject(), {0, 0}, {0, 0});
  auto* slider = bg->gameObject()->AddComponent<engine::Slider>();
  slider->SetFillRect(fill);
  std::vector<float> values;
  slider->onValueChanged.Add(nullptr, [&](float v) { values.push_back(v); });
  // The slider spans x -100 to 100, so x 50 gives (50 + 100) / 200 = 0.75, which also becomes the
  // fill's right anchor.
  Click({50, 0});  // three quarters along
  EXPECT_NEAR(slider->value(), 0.75f, 1e-3f);
  EXPECT_NEAR(fill->anchorMax().x, 0.75f, 1e-3f);
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  // The drag ends at the left edge, the minimum of the range.
  Drag({50, 0}, {-100, 0});
  EXPECT_EQ(slider->value(), 0);
  slider->SetValue(42);
  // Values beyond the range are clamped, so 42 becomes the maximum of 10.
  EXPECT_EQ(slider->value(), 10);
  EXPECT_NEAR(slider->normalizedValue(), 1, 1e-6f);
  EXPECT_FALSE(values.empty());
}

}  // namespace
}  // namespace dusk::test
