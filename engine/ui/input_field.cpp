/*
 * Edits a string at its end: typed text is appended, Backspace removes the last code point. Update
 * feeds the frame's input to InsertText, Backspace and Submit while focused_ is set. Edits and
 * set_text meet in SetText, which filters the whole string, stores it, redraws the label and
 * raises on_value_changed if asked and the text differs. Losing focus through DeactivateInputField
 * raises on_end_edit.
 */
#include "engine/ui/input_field.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"

namespace engine {
namespace {
// Splits UTF-8 into code points with their bytes; invalid bytes are dropped.
template <class F>
void ForEachCodePoint(std::string_view s, F&& f) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xC3 >> 5 is 6, so two bytes. A continuation byte in lead
    // position gives 0 and is skipped.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
      ++i;
      continue;
    }
    char32_t cp = n == 1 ? c : n == 2 ? c & 0x1f : n == 3 ? c & 0x0f : c & 0x07;
    bool ok = true;
    for (size_t k = 1; k < n; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 =
      // 0xE9.
      cp = (cp << 6) | (cc & 0x3f);
    }
    if (ok) f(cp, s.substr(i, n));
    // After a broken sequence only the lead is skipped, as the byte that broke it may start a
    // character itself.
    i += ok ? n : 1;
  }
}
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  ForEachCodePoint(s, [&](char32_t, std::string_view) { ++n; });
  return n;
}
}  // namespace

bool InputField::IsValidChar(const std::string& current, size_t pos, char32_t c) const {
  if (c == '\n' || c == '\r' || c == 0 || c == '\t') return false;
  bool digit = c >= '0' && c <= '9';
  switch (content_type) {
    case ContentType::IntegerNumber:
      // A minus fits only at the very start and only once, so "1-2" filters to "12".
      return digit || (c == '-' && pos == 0 && current.find('-') == std::string::npos);
    case ContentType::DecimalNumber:
      return digit || (c == '-' && pos == 0 && current.find('-') == std::string::npos) ||
             (c == '.' && current.find('.') == std::string::npos);
    case ContentType::Pin:
      return digit;
    case ContentType::Alphanumeric:
      return digit || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    default:
      return true;
  }
}

std::string InputField::Filter(const std::string& t) const {
  std::string out;
  size_t count = 0;
  ForEachCodePoint(t, [&](char32_t c, std::string_view bytes) {
    if (character_limit > 0 && count >= static_cast<size_t>(character_limit)) return;
    // Judged against the text accepted so far, not the input: for IntegerNumber "a-5" gives "-5",
    // and dropped characters use up none of the limit.
    if (!IsValidChar(out, count, c)) return;
    out.append(bytes);
    ++count;
  });
  return out;
}

void InputField::SetText(const std::string& t, bool notify) {
  std::string v = Filter(t);
  // Equal text raises no event, but the label is still rewritten.
  if (v == text_field) {
    UpdateLabel();
    return;
  }
  text_field = std::move(v);
  UpdateLabel();
  if (notify) on_value_changed(text_field);
}

void InputField::UpdateLabel() {
  if (Text* label = text_component.get()) {
    // One star per code point, so a two-byte character shows as one star.
    if (content_type == ContentType::Password || content_type == ContentType::Pin)
      label->text = std::string(CodePoints(text_field), '*');
    else
      label->text = text_field;
  }
  if (Graphic* p = placeholder.get()) p->set_enabled(text_field.empty());
}

void InputField::ActivateInputField() {
  if (!is_active_and_enabled()) return;
  focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a handler that deactivates the field again returns at once and
  // on_end_edit runs once.
  focused_ = false;
  on_end_edit(text_field);
}

void InputField::InsertText(std::string_view utf8) {
  if (!focused_ || read_only || !IsInteractable()) return;
  std::string next = text_field;
  // The limit counts code points already there: with limit 3, "ab" plus "cd" gives "abc".
  size_t count = CodePoints(next);
  ForEachCodePoint(utf8, [&](char32_t c, std::string_view bytes) {
    if (character_limit > 0 && count >= static_cast<size_t>(character_limit)) return;
    if (!IsValidChar(next, count, c)) return;
    next.append(bytes);
    ++count;
  });
  SetText(next, true);
}

void InputField::Backspace() {
  if (!focused_ || read_only || !IsInteractable() || text_field.empty()) return;
  std::string next = text_field;
  // In 61 C3 A9 the index steps from 2 back to 1, leaving "a". The empty check above keeps size()
  // - 1 from wrapping.
  size_t i = next.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(next[i]) >> 6) == 2) --i;  // start of the last code point
  next.erase(i);
  SetText(next, true);
}

void InputField::Submit() {
  if (!focused_) return;
  DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData& d) {
  if (d.button != InputButton::Left || !IsInteractable()) return;
  ActivateInputField();
}

void InputField::OnSelect() {
  Selectable::OnSelect();
  if (IsInteractable()) ActivateInputField();
}

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  DeactivateInputField();
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  // Scene data is written straight into text_field, so it is filtered here, without an event.
  text_field = Filter(text_field);
  UpdateLabel();
}

void InputField::OnDisable() {
  // Disabling drops focus without on_end_edit.
  focused_ = false;
  Selectable::OnDisable();
}

void InputField::Update() {
  Selectable::Update();
  if (!focused_) return;
  // Typed text goes in before Return is looked at, so on_end_edit carries this frame's characters.
  if (!Input::input_string().empty()) InsertText(Input::input_string());
  if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
  if (Input::GetKeyDown(KeyCode::Return))
    Submit();
  else if (Input::GetKeyDown(KeyCode::Escape))
    DeactivateInputField();
}

VEXO_ENUM(ContentType, {{"Standard", ContentType::Standard},
                        {"Autocorrected", ContentType::Autocorrected},
                        {"IntegerNumber", ContentType::IntegerNumber},
                        {"DecimalNumber", ContentType::DecimalNumber},
                        {"Alphanumeric", ContentType::Alphanumeric},
                        {"Name", ContentType::Name},
                        {"EmailAddress", ContentType::EmailAddress},
                        {"Password", ContentType::Password},
                        {"Pin", ContentType::Pin}});
VEXO_REGISTER(InputField, Selectable) {
  b.Field("text_component", &InputField::text_component)
      .Field("placeholder", &InputField::placeholder)
      .Field("content_type", &InputField::content_type)
      .Field("character_limit", &InputField::character_limit)
      .Field("read_only", &InputField::read_only)
      .Field("text", &InputField::text_field);
}

}  // namespace engine
