#pragma once
// The framework's tagged log channels. Plain lines are written only while a
// channel is enabled; warnings, errors and caught exceptions always are.
#include <exception>
#include <string>
#include <string_view>

namespace Vexo::Utility {

enum class VexoDebug { Game = 0, ADS, Audio, Analytics, AssetBundles, SceneLoader, Localization };
constexpr int kVexoDebugCount = 7;

const char* VexoDebugName(VexoDebug channel);

class VexoDebugExtensions {
 public:
  static void Log(VexoDebug channel, std::string_view message);
  // The short type name of `target` goes between tag and message.
  static void Log(VexoDebug channel, std::string_view target_type, std::string_view message);
  static void Warning(VexoDebug channel, std::string_view message);
  static void Error(VexoDebug channel, std::string_view message);
  static void Exception(VexoDebug channel, std::string_view message, const std::exception& e);
  static bool IsEnabled(VexoDebug channel);
  static void SetEnabled(VexoDebug channel, bool on);
  // Mode byte per channel: 0 default rule, 1 forced on, 2 forced off.
  static int Mode(VexoDebug channel);
  // What the "Debug Vexo" toggle does: on forces every channel on, off returns all to their defaults.
  static void SetAllDebug(bool on);
  static std::string GetTag(VexoDebug channel);
  static std::string GetColoredTag(std::string_view tag, std::string_view color);
  static void Reset();
};

}  // namespace Vexo::Utility
