#pragma once
// Marker for functions that the hidden debug menu calls when it builds
// itself, with the menu block to fill:
//   VEXO_HIDDEN_MENU_EXTENSION(AddMyLine, HiddenMenuExtension::GUILine, 0);
#include "engine/core/registry.h"

namespace engine {
class RectTransform;
}

namespace Vexo {

enum class HiddenMenuExtension { BuildInfo = 0, Utility = 1, GUILine = 2, GUIBlock = 3, OnClosed = 4 };

// The block the menu hands to the extension being built.
class HiddenMenuContext {
 public:
  static engine::RectTransform* current_block();
  static void set_current_block(engine::RectTransform* block);
};

}  // namespace Vexo

#define VEXO_HIDDEN_MENU_EXTENSION(func, kind, priority) \
  VEXO_STATIC("hidden_menu.extension", func, {{"kind", static_cast<int>(kind)}, {"priority", priority}})
