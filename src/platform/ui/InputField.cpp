// SPDX-License-Identifier: MIT
#include "platform/ui/InputField.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace engine {
namespace {

// Keeps an edited string, a caret counted in characters and a focus flag in step, and mirrors the
// string into a label and a placeholder. Text set by code is sanitized, freed of newlines on
// one-line fields and cut to the character limit, where zero or less cuts nothing. Typed text goes
// in at the caret one character at a time, through a content filter. Both paths refresh the label
// before listeners run. Typing and edit keys act only while focused, a state that activation
// starts and deactivation or disabling ends.
std::string Truncate(const std::string& s, int limit) {
  if (limit <= 0) return s;
  return s.substr(0, utf8::ByteOffset(s, static_cast<std::size_t>(limit)));
}

}  // namespace

Text* InputField::textComponent() const { return textComponent_.get(); }
void InputField::SetTextComponent(Text* t) {
  textComponent_ = t;
  UpdateLabel();
}
Graphic* InputField::placeholder() const { return placeholder_.get(); }
void InputField::SetPlaceholder(Graphic* g) {
  placeholder_ = g;
  UpdateLabel();
}

// Sets the current text again so that the new limit cuts it; onValueChanged runs only if the text
// really changed.
void InputField::SetCharacterLimit(int n) {
  characterLimit_ = std::max(0, n);
  SetText(text_);
}

void InputField::SetCaretPosition(int p) {
  caret_ = std::clamp(p, 0, static_cast<int>(utf8::Length(text_)));
}

void InputField::SetTextInternal(const std::string& t, bool notify) {
  std::string next = utf8::Sanitize(t);
  // Newlines go before the cut so they use up no room: with a limit of 3, "a\nbc" becomes "abc",
  // not "ab".
  if (lineType_ == LineType::SingleLine) std::erase(next, '\n');
  next = Truncate(next, characterLimit_);
  // An unchanged text raises no event, so a listener that sets the same text again does not loop.
  if (next == text_) {
    UpdateLabel();
    return;
  }
  text_ = std::move(next);
  caret_ = std::min(caret_, static_cast<int>(utf8::Length(text_)));
  if (!focused_) caret_ = static_cast<int>(utf8::Length(text_));
  UpdateLabel();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
  std::string shown = text_;
  // One star per character, not per byte. Only the label is masked; listeners still get the real
  // text.
  if (contentType_ == ContentType::Password || contentType_ == ContentType::Pin)
    shown = std::string(utf8::Length(text_), '*');
  if (Text* t = textComponent_.get()) t->SetText(shown);
  if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

// `before` is the text left of the caret plus what this input has added so far. Typing "-1.5.2"
// into an empty decimal field thus gives "-1.52". Text set by code does not pass through here.
bool InputField::Accepts(char32_t cp, const std::string& before) const {
  bool digit = cp >= '0' && cp <= '9';
  switch (contentType_) {
    case ContentType::IntegerNumber:
    case ContentType::Pin:
      return digit || (cp == '-' && before.empty() && contentType_ != ContentType::Pin);
    case ContentType::DecimalNumber:
      return digit || (cp == '-' && before.empty()) ||
             (cp == '.' && before.find('.') == std::string::npos);
    case ContentType::Alphanumeric:
      return digit || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
    default:
      return true;
  }
}

void InputField::OnTextInput(const std::string& utf8In) {
  if (!focused_ || readOnly_ || !IsInteractable()) return;
  std::string clean = utf8::Sanitize(utf8In);
  // The caret counts characters but substr needs bytes: after two three-byte characters, caret 2
  // is byte 6.
  std::size_t at = utf8::ByteOffset(text_, static_cast<std::size_t>(caret_));
  std::string before = text_.substr(0, at), after = text_.substr(at);
  std::size_t count = utf8::Length(text_);
  int inserted = 0;
  for (std::size_t i = 0; i < clean.size();) {
    std::size_t len;
    char32_t cp = utf8::Decode(clean, i, len);
    std::string ch = clean.substr(i, len);
    i += len;
    if (cp == '\n' && lineType_ != LineType::MultiLineNewline) continue;
    if (cp == '\t') continue;
    // The count covers the text on both sides of the caret. With a limit of 5, typing "xyz" into
    // "abcd" inserts only the x.
    if (characterLimit_ > 0 && count >= static_cast<std::size_t>(characterLimit_)) break;
    if (!Accepts(cp, before)) continue;
    before += ch;
    ++count;
    ++inserted;
  }
  if (inserted == 0) return;
  caret_ += inserted;
  text_ = before + after;
  UpdateLabel();
  onValueChanged.Invoke(text_);
}

void InputField::OnEditKey(EditKey key) {
  if (!focused_) return;
  int len = static_cast<int>(utf8::Length(text_));
  switch (key) {
    case EditKey::Backspace:
    case EditKey::Delete: {
      if (readOnly_ || !IsInteractable()) return;
      // Index of the character to remove. Backspace at the start gives -1 and Delete at the end
      // gives len, and both are ignored. In "añb" with the caret at 2, Backspace erases bytes 1
      // and 2 and leaves the caret at 1.
      int from = key == EditKey::Backspace ? caret_ - 1 : caret_;
      if (from < 0 || from >= len) return;
      std::size_t a = utf8::ByteOffset(text_, static_cast<std::size_t>(from));
      std::size_t b = utf8::ByteOffset(text_, static_cast<std::size_t>(from + 1));
      text_.erase(a, b - a);
      caret_ = from;
      UpdateLabel();
      onValueChanged.Invoke(text_);
      return;
    }
    case EditKey::Left:
      caret_ = std::max(0, caret_ - 1);
      return;
    case EditKey::Right:
      caret_ = std::min(len, caret_ + 1);
      return;
    case EditKey::Home:
      caret_ = 0;
      return;
    case EditKey::End:
      caret_ = len;
      return;
    case EditKey::Enter:
      // The newline goes in as typed text, so the limit, the content filter and the read-only
      // check apply to it too.
      if (lineType_ == LineType::MultiLineNewline) {
        OnTextInput("\n");
        return;
      }
      DeactivateInputField();
      return;
    case EditKey::Escape:
      DeactivateInputField();
      return;
  }
}

void InputField::ActivateInputField() {
  // A click on a field already being edited stops here, which keeps the caret where it was.
  if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
  caret_ = static_cast<int>(utf8::Length(text_));
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that deactivates the field again does not raise
  // onEndEdit twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  ActivateInputField();
}

void InputField::OnSelect(PointerEventData& e) {
  Selectable::OnSelect(e);
  ActivateInputField();
}

void InputField::OnDeselect(PointerEventData& e) {
  DeactivateInputField();
  Selectable::OnDeselect(e);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  // Fields loads the text without touching the label, so it is shown here.
  UpdateLabel();
}

void InputField::OnDisable() {
  // Hidden or destroyed: the edit stops without callbacks (their owners may be going too).
  focused_ = false;
  Selectable::OnDisable();
}

void InputField::Fields(FieldVisitor& f) {
  Selectable::Fields(f);
  f("text", text_);
  f("characterLimit", characterLimit_);
  f("contentType", contentType_);
  f("lineType", lineType_);
  f("readOnly", readOnly_);
  f("textComponent", textComponent_);
  f("placeholder", placeholder_);
  if (f.mode() == FieldVisitor::Mode::Read) {
    text_ = Truncate(utf8::Sanitize(text_), characterLimit_);
    caret_ = static_cast<int>(utf8::Length(text_));
  }
}

}  // namespace engine
