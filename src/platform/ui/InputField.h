// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Graphic;
class Text;

/// A one-line (or multi-line) text entry. A press selects it and starts editing; typed UTF-8
/// text is inserted at the caret, Backspace and Delete remove one whole character (a Chinese
/// character is one), Enter ends a one-line edit. `characterLimit` counts characters (0: none).
/// The text shows in `textComponent`; `placeholder` shows only while the text is empty.
/// onValueChanged runs on every change of the text, typed or set.
class InputField : public Selectable, public IPointerClickHandler, public ITextInputHandler {
 public:
  enum class ContentType {
    Standard = 0,
    Autocorrected = 1,
    IntegerNumber = 2,
    DecimalNumber = 3,
    Alphanumeric = 4,
    Name = 5,
    EmailAddress = 6,
    Password = 7,
    Pin = 8,
  };
  enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

  Event<const std::string&> onValueChanged;
  /// Runs when an edit ends (Enter, Escape, or the field is deselected; not when it is hidden).
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(const std::string& t) { SetTextInternal(t, true); }
  void SetTextWithoutNotify(const std::string& t) { SetTextInternal(t, false); }
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int n);
  ContentType contentType() const { return contentType_; }
  void SetContentType(ContentType t) { contentType_ = t; }
  LineType lineType() const { return lineType_; }
  void SetLineType(LineType t) { lineType_ = t; }
  bool readOnly() const { return readOnly_; }
  void SetReadOnly(bool on) { readOnly_ = on; }
  Text* textComponent() const;
  void SetTextComponent(Text* t);
  Graphic* placeholder() const;
  void SetPlaceholder(Graphic* g);
  /// The caret, in characters from the start.
  int caretPosition() const { return caret_; }
  void SetCaretPosition(int p);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& e) override;
  void OnSelect(PointerEventData& e) override;
  void OnDeselect(PointerEventData& e) override;
  void OnTextInput(const std::string& utf8) override;
  void OnEditKey(EditKey key) override;
  bool WantsTextInput() const override { return focused_ && !readOnly_; }

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& f) override;

 private:
  void SetTextInternal(const std::string& t, bool notify);
  bool Accepts(char32_t cp, const std::string& before) const;
  void UpdateLabel();

  std::string text_;
  int characterLimit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  LineType lineType_ = LineType::SingleLine;
  bool readOnly_ = false;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  int caret_ = 0;
  bool focused_ = false;
};

}  // namespace engine
