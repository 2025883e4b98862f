/*
 * Asks for confirmation before the app quits, with Escape opening and closing the question. The
 * dialogue is a shared warning panel that gets its callbacks and its own button labels after it is
 * shown. A reference to it is kept, so that the next call can tell whether it is still there.
 */
#include "framework/ui/quit_menu.h"

#include "engine/core/application.h"
#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/core/application_events.h"
#include "framework/localization/localization_manager.h"

namespace Vexo {

void QuitMenu::OnEnable() {
  KeyListener::AddKey(engine::KeyCode::Escape, KeyListener::Handler::Bind<&QuitMenu::OnKey>(this));
}

void QuitMenu::OnDisable() { KeyListener::OnKeyPressed() -= KeyListener::Handler::Bind<&QuitMenu::OnKey>(this); }

void QuitMenu::OnKey(engine::KeyCode key) {
  if (key == engine::KeyCode::Escape) ShowQuitDialogue();
}

void QuitMenu::ShowQuitDialogue() {
  // While the reference resolves, a further call closes the panel, so a second one is not stacked
  // on it.
  if (WarningPanel* p = panel.get()) {
    p->HideMessage();  // closing: the object goes half a second later
    return;
  }
  WarningPanel* p = WarningPanel::Show(LocalizationManager::GetString(localizationKey, defaultMessage), false, true);
  if (!p) return;
  // Only accepting carries an action; cancelling and tapping the fade pass no callback.
  p->OnAccept([] { engine::Application::Quit(); }, false)->OnCancel(nullptr, true)->OnFadeClick(nullptr, true);
  // The shared panel says OK and Cancel; here the answers are to quit or to stay.
  auto label = [](engine::Button* button, const char* key, const char* fallback) {
    // A missing button or text is skipped, and the panel then keeps its own label.
    if (!button) return;
    if (auto* text = button->GetComponentInChildren<engine::Text>(true))
      text->text = LocalizationManager::GetString(key, fallback);
  };
  label(p->accept_button.get(), "quit_yes", "Quit");
  label(p->cancel_button.get(), "quit_no", "Stay");
  panel = p;
}

void QuitMenu::HideDialogue() {
  if (WarningPanel* p = panel.get()) p->HideMessage();
  // The reference is dropped at once, so a following ShowQuitDialogue opens a new panel even if
  // the old one is still closing.
  panel.reset();
}

VEXO_REGISTER(QuitMenu, engine::Behaviour) {
  b.Field("localizationKey", &QuitMenu::localizationKey)
      .Field("defaultMessage", &QuitMenu::defaultMessage)
      .Method("ShowQuitDialogue", &QuitMenu::ShowQuitDialogue)
      .Method("HideDialogue", &QuitMenu::HideDialogue);
}

}  // namespace Vexo
