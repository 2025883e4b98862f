/*
 * Converts between Scenes values and names by searching one table generated from the VEXO_SCENES
 * list. The same table is handed to the enum registry at start-up, so both use identical names.
 */
#include "game/foundation/scenes/scenes.h"

#include <cctype>
#include <charconv>
#include <utility>

#include "engine/core/registry.h"

namespace Vexo {
namespace {

using S = Scenes;
constexpr std::pair<const char*, Scenes> kNames[] = {
#define VEXO_SCENE_NAME(name, value) {#name, S::name},
    VEXO_SCENES(VEXO_SCENE_NAME)
#undef VEXO_SCENE_NAME
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter: std::tolower is undefined for negative char values other than EOF.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Runs during static initialisation; kNames is constexpr and therefore ready by then.
[[maybe_unused]] const bool kRegistered = [] {
  std::vector<std::pair<std::string, long long>> names;
  for (auto& [n, v] : kNames) names.emplace_back(n, static_cast<long long>(v));
  engine::EnumRegistry::Add(typeid(Scenes), std::move(names));
  return true;
}();

}  // namespace

std::string SceneName(Scenes scene) {
  for (auto& [n, v] : kNames)
    if (v == scene) return n;
  return std::to_string(static_cast<int>(scene));
}

Scenes ParseScene(std::string_view name) {
  for (auto& [n, v] : kNames)
    if (EqualsIgnoringCase(name, n)) return v;
  // A number, optionally signed and surrounded by blanks, is taken as it stands.
  auto trim = [](std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
  };
  std::string_view t = trim(name);
  // std::from_chars accepts a minus but no plus, so the plus is dropped first.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // The whole text must be used up: " +14 " gives 14 although no scene has that value, while "14a"
  // or a number too large for int gives None.
  if (!t.empty() && ec == std::errc() && end == t.data() + t.size()) return static_cast<Scenes>(value);
  return Scenes::None;
}

}  // namespace Vexo
