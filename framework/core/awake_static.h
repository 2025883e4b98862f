#pragma once
// The start-up gate: gated hooks call AwakeStatic::Done first; with the
// settings' static_awake_initialization off it throws and the hook ends there.
#include <typeinfo>

#include "engine/runtime/startup.h"

namespace Vexo {

class AwakeStatic {
 public:
  // Derives from the engine's skip, so the hook runner ends the hook quietly.
  class SkipAwakeStatic : public engine::StartupSkip {
   public:
    const char* what() const noexcept override { return "by Vexo Settings."; }
    const char* stack_trace() const { return ""; }
    const char* source() const { return ""; }
    const char* help_link() const { return ""; }
  };

  // True until the settings are first read, then their static_awake_initialization.
  static inline bool enabled = true;

  // The target type is taken and not used.
  static void Done(const std::type_info* target = nullptr);
  template <class T>
  static void Done() {
    Done(&typeid(T));
  }
};

}  // namespace Vexo
