#pragma once
// Single-line text input. Focus comes from a click (selection); typed text
// arrives from engine/input's text of the frame (or InsertText), filtered by
// the content type and character limit. Read-only fields still select but
// never change. on_value_changed follows every change; on_end_edit runs when
// the field loses focus or on Return.
#include <string>
#include <string_view>

#include "engine/core/delegate.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

enum class ContentType {
  Standard,
  Autocorrected,
  IntegerNumber,
  DecimalNumber,
  Alphanumeric,
  Name,
  EmailAddress,
  Password,
  Pin
};

class InputField : public Selectable, public IPointerClickHandler {
 public:
  Ref<Text> text_component;
  Ref<Graphic> placeholder;
  ContentType content_type = ContentType::Standard;
  int character_limit = 0;  // 0: none
  bool read_only = false;
  Event<std::string> on_value_changed;
  Event<std::string> on_end_edit;
  std::string text_field;  // scene data "text"; use text()/set_text()

  const std::string& text() const { return text_field; }
  void set_text(const std::string& t) { SetText(t, true); }
  void SetTextWithoutNotify(const std::string& t) { SetText(t, false); }
  bool is_focused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  // Editing as the keyboard does it; nothing happens unless focused and editable.
  void InsertText(std::string_view utf8);
  void Backspace();
  void Submit();

  // The character accepted at this position of the text for the content type.
  bool IsValidChar(const std::string& current, size_t pos, char32_t c) const;

  void OnPointerClick(PointerEventData& d) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void SetText(const std::string& t, bool notify);
  std::string Filter(const std::string& t) const;
  void UpdateLabel();
  bool focused_ = false;
};

}  // namespace engine
