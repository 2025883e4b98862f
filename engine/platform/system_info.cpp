/*
 * Reads the processor clock and graphics memory from the kernel's text files below a given root,
 * trying the sources in order and returning the first positive figure, or -1 when none gives one.
 */
#include "engine/platform/system_info.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The whole number a file starts with, or -1.
long long ReadNumber(const fs::path& p) {
  std::ifstream in(p);
  long long v = -1;
  if (!(in >> v) || v < 0) return -1;
  return v;
}

}  // namespace

int SystemInfo::ProcessorFrequencyMHz(const std::string& root) {
  const fs::path base(root);
  long long khz = ReadNumber(base / "sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
  // cpufreq reports kHz: 3600000 becomes 3600.
  if (khz > 0) return static_cast<int>(khz / 1000);
  std::ifstream in(base / "proc/cpuinfo");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("cpu MHz", 0) != 0) continue;
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    double mhz = std::strtod(line.c_str() + colon + 1, nullptr);
    // Adding 0.5 rounds to the nearest MHz: 2899.6 gives 2900.
    if (mhz > 0) return static_cast<int>(mhz + 0.5);
  }
  return -1;
}

int SystemInfo::GraphicsMemoryMB(const std::string& root) {
  const fs::path drm = fs::path(root) / "sys/class/drm";
  std::error_code ec;
  std::vector<fs::path> cards;
  // With an error code passed, a missing folder gives an empty loop instead of an exception, and
  // the result is -1.
  for (const auto& e : fs::directory_iterator(drm, ec)) {
    const std::string name = e.path().filename().string();
    // Whole cards only ("card0"), not their connectors ("card0-HDMI-A-1").
    if (name.rfind("card", 0) == 0 && name.find('-') == std::string::npos) cards.push_back(e.path());
  }
  // Directory order is unspecified; sorting makes the choice of card repeatable.
  std::sort(cards.begin(), cards.end());
  for (const auto& c : cards) {
    long long bytes = ReadNumber(c / "device/mem_info_vram_total");
    if (bytes > 0) return static_cast<int>(bytes / (1024 * 1024));
  }
  return -1;
}

}  // namespace engine
