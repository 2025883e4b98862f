#pragma once
// Marker for functions that the hidden debug menu calls when it builds
// itself, with the menu block to fill:
//   VEXO_HIDDEN_MENU_EXTENSION(AddMyLine, HiddenMenuExtension::GUILine, 0);
// Higher priorities run first. What each kind gets from HiddenMenuContext:
//   BuildInfo  info_text(): the information text, to append to
//   Utility    current_block(): a row, for one control
//   GUILine    current_block(): the vertical container of control lines
//   GUIBlock   current_block(): the content; block_height(): the height so far,
//              set_block_height() the new one after the block
//   OnClosed   nothing (the menu is closing)
#include <nlohmann/json.hpp>
#include <string>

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
  // Null outside BuildInfo extensions.
  static std::string* info_text();
  static void set_info_text(std::string* text);
  static float block_height();
  static void set_block_height(float height);
};

}  // namespace Vexo

#define VEXO_HIDDEN_MENU_EXTENSION(func, kind, priority) \
  VEXO_STATIC("hidden_menu.extension", func, {{"kind", static_cast<int>(kind)}, {"priority", priority}})
