#include "services/hidden_menu/hidden_menu_extension.h"

#include "engine/core/transform.h"

namespace Vexo {
namespace {
engine::Ref<engine::RectTransform> g_block;
}
engine::RectTransform* HiddenMenuContext::current_block() { return g_block.get(); }
void HiddenMenuContext::set_current_block(engine::RectTransform* block) { g_block = block; }
}  // namespace Vexo
