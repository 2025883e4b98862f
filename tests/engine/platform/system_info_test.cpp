#include "engine/platform/system_info.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

// The kernel's files in a made-up root: cpufreq first, then /proc/cpuinfo,
// else unknown; graphics memory only from a card that reports its own.
TEST(SystemInfo, ReadsWhatTheKernelReportsElseUnknown) {
  const fs::path root =
      fs::temp_directory_path() / ("vexo_sysinfo_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::remove_all(root);
  EXPECT_EQ(engine::SystemInfo::ProcessorFrequencyMHz(root.string()), -1);
  EXPECT_EQ(engine::SystemInfo::GraphicsMemoryMB(root.string()), -1);

  Write(root / "proc/cpuinfo", "processor\t: 0\nmodel name\t: Test\ncpu MHz\t\t: 1799.6\n");
  EXPECT_EQ(engine::SystemInfo::ProcessorFrequencyMHz(root.string()), 1800);
  Write(root / "sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "3400000\n");
  EXPECT_EQ(engine::SystemInfo::ProcessorFrequencyMHz(root.string()), 3400);

  Write(root / "sys/class/drm/card0-HDMI-A-1/device/mem_info_vram_total", "999999999999\n");
  Write(root / "sys/class/drm/card0/device/vendor", "0x8086\n");  // no memory of its own
  EXPECT_EQ(engine::SystemInfo::GraphicsMemoryMB(root.string()), -1);
  Write(root / "sys/class/drm/card1/device/mem_info_vram_total", std::to_string(8LL << 30) + "\n");
  EXPECT_EQ(engine::SystemInfo::GraphicsMemoryMB(root.string()), 8192);
  fs::remove_all(root);
}

}  // namespace
