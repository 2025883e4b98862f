/*
 * Empties BufferManager's scratch table through a hook registered with VEXO_ON_SHUTDOWN.
 */
#include "framework/core/buffer_manager.h"

#include "engine/runtime/startup.h"

namespace Vexo {
namespace {
void ResetBuffer() { BufferManager::Reset(); }
VEXO_ON_SHUTDOWN(ResetBuffer);
}  // namespace
}  // namespace Vexo
