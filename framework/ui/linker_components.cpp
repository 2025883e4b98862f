// Names under "Vexo::Linker" that scenes, templates and settings assets may
// use for framework classes: each is an alias of its class and behaves
// exactly as it does.
#include <typeindex>

#include "engine/core/registry.h"
#include "framework/core/vexo_settings.h"
#include "framework/localization/language_menu.h"
#include "framework/ui/canvas_constructor.h"
#include "framework/ui/click_bases.h"
#include "framework/ui/dialogue_panel.h"
#include "framework/ui/pause_panel.h"
#include "framework/ui/quit_menu.h"
#include "framework/ui/screen_geometry.h"
#include "framework/ui/service_fade.h"
#include "framework/ui/service_panels.h"
#include "framework/ui/smart_aspect_ratio.h"

namespace Vexo {
namespace {
// The constant exists only so that its initializer runs at program start and adds the aliases. The
// order of such initializers across source files is not fixed by the language, so this one must
// not rely on another file's having run.
[[maybe_unused]] const bool kLinkerNames = [] {
  // Types are named by typeid, which needs the complete class, hence the include for each one. The
  // alias may differ from the class name, as ProjectSettingsContainer does for VexoSettingsData.
  const std::pair<const char*, std::type_index> names[] = {
      {"Alignment", typeid(Alignment)},
      {"CanvasBlocker", typeid(CanvasBlocker)},
      {"DialoguePanel", typeid(DialoguePanel)},
      {"LanguageTextKey", typeid(Localization::LanguageTextKey)},
      {"PausePanel", typeid(PausePanel)},
      {"PointerClickHandler", typeid(PointerClickHandler)},
      {"QuitMenu", typeid(QuitMenu)},
      {"SettingsPanel", typeid(SettingsPanel)},
      {"SlidingPanel", typeid(Localization::SlidingPanel)},
      {"ServiceMessage", typeid(ServiceMessage)},
      {"WarningPanel", typeid(WarningPanel)},
      {"SmartAspectRatio", typeid(SmartAspectRatio)},
      {"ServiceFade", typeid(ServiceFade)},
      {"ProjectSettingsContainer", typeid(VexoSettingsData)},
  };
  for (auto& [name, type] : names) {
    // Each name is added in two spellings, so PausePanel answers to both Vexo::Linker::PausePanel
    // and Vexo.Linker.PausePanel.
    engine::TypeRegistry::AddAlias(std::string("Vexo::Linker::") + name, type);
    engine::TypeRegistry::AddAlias(std::string("Vexo.Linker.") + name, type);
  }
  return true;
}();
}  // namespace
}  // namespace Vexo
