#include "framework/core/awake_static.h"

#include "engine/core/log.h"

namespace Vexo {
namespace {
void ResetGate() { AwakeStatic::enabled = true; }
VEXO_ON_SHUTDOWN(ResetGate);
}  // namespace

void AwakeStatic::Done(const std::type_info*) {
  if (enabled) return;
  // The engine's hook runner ends the hook without a word; say why here.
  engine::Log::Warning("SkipAwakeStatic: by Vexo Settings.");
  throw SkipAwakeStatic();
}

}  // namespace Vexo
