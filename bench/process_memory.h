#pragma once
// This process's memory, for benchmarks' counters (Linux).
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

namespace bench {

// The peak resident set so far, in KiB.
inline double PeakRssKib() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss);
}

// The resident set now, in KiB.
inline double ResidentKib() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

}  // namespace bench
