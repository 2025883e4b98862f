// The framework's own lines in the hidden debug menu: the debug-log, progress and music toggles, the bundle refresh.
#include "framework/asset_bundles/bundles_manager.h"
#include "framework/audio/audio_controller_base.h"
#include "framework/core/vexo_debug.h"
#include "framework/core/vexo_settings.h"
#include "framework/ui/canvas_constructor.h"
#include "services/hidden_menu/hidden_menu_extension.h"

namespace Vexo {
namespace {
// The entries below share one pattern: the menu sets the current block, calls the function, and
// the function adds a control to it.
void AddDebugToggleToHiddenMenu() {
  engine::RectTransform* parent = HiddenMenuContext::current_block();
  // No block means no menu is being built, so nothing is added.
  if (!parent) return;
  using Utility::VexoDebug;
  using Utility::VexoDebugExtensions;
  // The starting state is read from the Game category alone, while a change goes to SetAllDebug.
  CanvasConstructor::AddToggle(parent, "Debug Vexo", VexoDebugExtensions::Mode(VexoDebug::Game) == 1,
                               [](CanvasConstructor::ChangeToggle*, bool on) { VexoDebugExtensions::SetAllDebug(on); });
}
// Priority 100 places this before the Utility entries registered with 0.
VEXO_HIDDEN_MENU_EXTENSION(AddDebugToggleToHiddenMenu, HiddenMenuExtension::Utility, 100);

void AddUnlockProgressToHiddenMenu() {
  engine::RectTransform* parent = HiddenMenuContext::current_block();
  if (!parent) return;
  // The flag is read once for the starting state; later changes flow from the toggle to the flag,
  // not back.
  CanvasConstructor::AddToggle(
      parent, "Unlock progress", VexoSettings::isUnlockedProgress,
      [](CanvasConstructor::ChangeToggle*, bool on) { VexoSettings::isUnlockedProgress = on; });
}
VEXO_HIDDEN_MENU_EXTENSION(AddUnlockProgressToHiddenMenu, HiddenMenuExtension::GUILine, 0);

void AddMuteMusicLine() { Audio::AudioControllerBase::AddMuteMusicToHiddenMenu(HiddenMenuContext::current_block()); }
VEXO_HIDDEN_MENU_EXTENSION(AddMuteMusicLine, HiddenMenuExtension::GUILine, 0);

// Runs as a Utility entry, so the block passed on is a shared row.
void AddReloadBundlesLine() {
  AssetBundles::BundlesManager::AddReloadBundlesToHiddenMenu(HiddenMenuContext::current_block());
}
VEXO_HIDDEN_MENU_EXTENSION(AddReloadBundlesLine, HiddenMenuExtension::Utility, 0);
}  // namespace
}  // namespace Vexo
