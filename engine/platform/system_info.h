#pragma once
// Hardware facts the platform reports, for diagnostics: -1 where it reports
// none. On Linux they are read from the kernel's files under `root`.
#include <string>

namespace engine {

class SystemInfo {
 public:
  // The processor's top frequency in MHz (cpufreq), else the one /proc/cpuinfo gives.
  static int ProcessorFrequencyMHz(const std::string& root = "/");
  // The first graphics card's own memory in MB, where its driver reports it.
  static int GraphicsMemoryMB(const std::string& root = "/");
};

}  // namespace engine
