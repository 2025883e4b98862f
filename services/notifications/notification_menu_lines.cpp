// The notification lines of the hidden debug menu: a test push shown while
// the game is closed, and what the plug-in has saved.
#include "engine/core/application.h"
#include "framework/ui/canvas_constructor.h"
#include "services/hidden_menu/hidden_menu_extension.h"
#include "services/notifications/native_notifications.h"

namespace Vexo {
namespace {
void AddTestPushButton() {
  engine::RectTransform* block = HiddenMenuContext::current_block();
  if (!block) return;
  CanvasConstructor::AddButton(block, "Test Push", [] {
    NativeNotifications::Builder(10020, "Test Title", "Test message", true).DelayMillis(10000).Build();
    engine::Application::Quit();
  });
}
VEXO_HIDDEN_MENU_EXTENSION(AddTestPushButton, HiddenMenuExtension::Utility, 0);

void AddSavedNotificationsInfo() {
  std::string* text = HiddenMenuContext::info_text();
  if (!text) return;
  std::string saved = NativeNotifications::GetAllNotifications().value_or("");
  if (!saved.empty()) *text += saved + "\n";
}
VEXO_HIDDEN_MENU_EXTENSION(AddSavedNotificationsInfo, HiddenMenuExtension::BuildInfo, 0);
}  // namespace
}  // namespace Vexo
