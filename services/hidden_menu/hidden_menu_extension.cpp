/*
 * Holds the block, text pointer and height that the menu and its extensions pass to each other.
 * The menu sets them before a call; extensions read them and may write back the height.
 */
#include "services/hidden_menu/hidden_menu_extension.h"

#include "engine/core/transform.h"

namespace Vexo {
namespace {
// One shared set of values, so extensions have to run one at a time, and each must read its block
// during its own call.
engine::Ref<engine::RectTransform> g_block;
std::string* g_text = nullptr;
float g_height = 0;
}  // namespace
engine::RectTransform* HiddenMenuContext::current_block() { return g_block.get(); }
void HiddenMenuContext::set_current_block(engine::RectTransform* block) { g_block = block; }
std::string* HiddenMenuContext::info_text() { return g_text; }
void HiddenMenuContext::set_info_text(std::string* text) { g_text = text; }
float HiddenMenuContext::block_height() { return g_height; }
void HiddenMenuContext::set_block_height(float height) { g_height = height; }
}  // namespace Vexo
