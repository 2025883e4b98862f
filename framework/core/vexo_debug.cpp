/*
 * Puts a channel tag before each message and decides whether plain lines get through. The setters
 * and IsEnabled share g_mode, which holds one override per channel; at 0 the answer comes from the
 * settings, a fixed rule or the build type. Both Log overloads ask IsEnabled before they build
 * their text, while Warning, Error and Exception skip that test. The overrides are cleared by a
 * shutdown hook or by Reset.
 */
#include "framework/core/vexo_debug.h"

#include <array>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/runtime/startup.h"
#include "framework/core/exceptions.h"
#include "framework/core/vexo_settings.h"

namespace Vexo::Utility {
namespace {
std::array<int, kVexoDebugCount> g_mode{};

int Index(VexoDebug c) { return static_cast<int>(c); }

void ResetModes() { g_mode.fill(0); }
VEXO_ON_SHUTDOWN(ResetModes);
}  // namespace

const char* VexoDebugName(VexoDebug channel) {
  // The order must follow the VexoDebug enumerators, because the value is the index. A new channel
  // needs an entry here and a higher kVexoDebugCount.
  static const char* names[] = {"Game", "ADS", "Audio", "Analytics", "AssetBundles", "SceneLoader", "Localization"};
  int i = Index(channel);
  return i >= 0 && i < kVexoDebugCount ? names[i] : "Game";
}

bool VexoDebugExtensions::IsEnabled(VexoDebug channel) {
  int m = g_mode[Index(channel)];
  if (m == 1) return true;
  if (m == 2) return false;
  // Mode 0 ends up here. Audio and SceneLoader read the settings on each call, so such a query can
  // itself trigger loading them.
  switch (channel) {
    case VexoDebug::Audio:
      return VexoSettings::settings().audio_controller_debug;
    case VexoDebug::SceneLoader:
      return VexoSettings::settings().scene_loader_debug;
    case VexoDebug::Analytics:
      return false;  // an editor preference; never on in the player
    default:
      return engine::Application::is_development_build();
  }
}

void VexoDebugExtensions::SetEnabled(VexoDebug channel, bool on) { g_mode[Index(channel)] = on ? 1 : 2; }
int VexoDebugExtensions::Mode(VexoDebug channel) { return g_mode[Index(channel)]; }
// Passing false writes 0 rather than 2, so it also drops a forced-off state set through
// SetEnabled.
void VexoDebugExtensions::SetAllDebug(bool on) { g_mode.fill(on ? 1 : 0); }
void VexoDebugExtensions::Reset() { ResetModes(); }

std::string VexoDebugExtensions::GetTag(VexoDebug channel) {
  return std::string("Vexo ") + VexoDebugName(channel) + " \u25BA ";
}

// The color is passed without its leading '#', which is added here.
std::string VexoDebugExtensions::GetColoredTag(std::string_view tag, std::string_view color) {
  return "<color=#" + std::string(color) + "><b>" + std::string(tag) + " \u25BA </b></color>";
}

void VexoDebugExtensions::Log(VexoDebug channel, std::string_view message) {
  if (!IsEnabled(channel)) return;
  engine::Log::Info(GetTag(channel) + std::string(message));
}

void VexoDebugExtensions::Log(VexoDebug channel, std::string_view target_type, std::string_view message) {
  if (!IsEnabled(channel)) return;
  engine::Log::Info(GetTag(channel) + std::string(target_type) + " " + std::string(message));
}

void VexoDebugExtensions::Warning(VexoDebug channel, std::string_view message) {
  engine::Log::Warning(GetTag(channel) + std::string(message));
}

void VexoDebugExtensions::Error(VexoDebug channel, std::string_view message) {
  engine::Log::Error(GetTag(channel) + std::string(message));
}

void VexoDebugExtensions::Exception(VexoDebug channel, std::string_view message, const std::exception& e) {
  CatchedException::Log(GetTag(channel) + std::string(message), e);
}

}  // namespace Vexo::Utility
