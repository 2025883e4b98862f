// The game executable: starts the engine on content/ in a window where a
// display exists, else headless. See --help: the engine's options, then the
// app's own (scripted input, --scene, --bundles), taken out of argv first.
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/number_format.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/plugin_doubles.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/startup.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/vexo_settings.h"
#include "framework/scene_management/scene_loader_base.h"

namespace {

constexpr float kDragSeconds = 0.5f;

constexpr const char* kAppHelp =
    "the game's own (S: seconds of game time):\n"
    "  --key Escape|Space|Return@S  press and release a key at S seconds (Escape is the back key)\n"
    "  --tap X,Y@S              tap the pixel X,Y (y up from the bottom) at S seconds\n"
    "  --drag X1,Y1:X2,Y2@S     press at X1,Y1 at S seconds, move to X2,Y2 over half a second, release;\n"
    "                           more :X,Y points are passed through in turn, half a second each\n"
    "  --scene NAME             once the main menu is up, go to scene NAME (to try one scene\n"
    "                           without playing the day up to it)\n"
    "  --bundles URL            content bundles on, served from the storage root URL (http or https;\n"
    "                           scripts/serve-bundles.sh serves one on loopback)\n";

struct ScriptStep {
  float at = 0;
  bool tap = false;
  bool drag = false;
  std::vector<engine::Vector2> path;  // a drag's points after the first
  engine::KeyCode key = engine::KeyCode::None;
  engine::Vector2 position;
  int stage = 0;  // 0: waiting, 1: pressed, 2: done
};

bool ParseKey(const std::string& name, engine::KeyCode& out) {
  static const std::pair<const char*, engine::KeyCode> keys[] = {
      {"Escape", engine::KeyCode::Escape}, {"Space", engine::KeyCode::Space}, {"Return", engine::KeyCode::Return}};
  for (auto& [n, k] : keys)
    if (name == n) {
      out = k;
      return true;
    }
  return false;
}

bool ParsePoint(const std::string& text, engine::Vector2& out) {
  auto comma = text.find(',');
  if (comma == std::string::npos) return false;
  auto x = engine::ParseFiniteFloat(text.substr(0, comma));
  auto y = engine::ParseFiniteFloat(text.substr(comma + 1));
  if (!x || !y) return false;
  out = {*x, *y};
  return true;
}

// Takes the script options out of argv; false with a message on a bad one.
bool TakeScript(std::vector<const char*>& args, std::vector<ScriptStep>& script, std::string& error) {
  std::vector<const char*> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i];
    if (a != "--key" && a != "--tap" && a != "--drag") {
      rest.push_back(args[i]);
      continue;
    }
    if (i + 1 >= args.size()) {
      error = a + " needs a value";
      return false;
    }
    std::string v = args[++i];
    auto at = v.rfind('@');
    // Seconds as --seconds takes them: a finite number, 0 or more.
    auto when = at == std::string::npos ? std::nullopt : engine::ParseFiniteFloat(v.substr(at + 1));
    ScriptStep s;
    if (!when || *when < 0) {
      error = a + " takes VALUE@SECONDS, with SECONDS a number, 0 or more";
      return false;
    }
    s.at = *when;
    std::string what = v.substr(0, at);
    if (a == "--key") {
      if (!ParseKey(what, s.key)) {
        error = "unknown key " + what;
        return false;
      }
    } else if (a == "--drag") {
      auto colon = what.find(':');
      bool good = colon != std::string::npos && ParsePoint(what.substr(0, colon), s.position);
      while (good && colon != std::string::npos) {
        auto next = what.find(':', colon + 1);
        engine::Vector2 p;
        good = ParsePoint(what.substr(colon + 1, next == std::string::npos ? next : next - colon - 1), p);
        s.path.push_back(p);
        colon = next;
      }
      if (!good) {
        error = "--drag takes X1,Y1:X2,Y2[:X3,Y3...]@SECONDS";
        return false;
      }
      s.drag = true;
    } else {
      if (!ParsePoint(what, s.position)) {
        error = "--tap takes X,Y@SECONDS";
        return false;
      }
      s.tap = true;
    }
    script.push_back(s);
  }
  args = rest;
  return true;
}

// Takes every `flag VALUE` out of argv and hands VALUE (empty when missing)
// to take, which says whether it is good.
template <class Take>
bool TakeValueOption(std::vector<const char*>& args, std::string_view flag, Take take) {
  std::vector<const char*> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    if (flag != args[i]) {
      rest.push_back(args[i]);
      continue;
    }
    if (!take(std::string(i + 1 < args.size() ? args[++i] : ""))) return false;
  }
  args = rest;
  return true;
}

std::string& StartScene() {
  static std::string name;
  return name;
}

bool TakeScene(std::vector<const char*>& args, std::string& error) {
  return TakeValueOption(args, "--scene", [&](const std::string& name) {
    if (name.empty()) error = "--scene takes a scene name";
    StartScene() = name;
    return !name.empty();
  });
}

// The main menu is where a started app rests; the jump waits for its
// transition to end so the loader takes it.
void JumpToStartScene() {
  static bool done = false;
  if (done || StartScene().empty()) return;
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  if (!active || active->name() != "MainMenu" || Vexo::SceneManagement::SceneLoaderBase::IsLoadingLevel()) return;
  done = true;
  int index = engine::SceneManager::BuildIndexOf(StartScene());
  if (index < 0)
    engine::Log::Error("--scene: no scene named " + StartScene() + " in the build");
  else if (index == 0 || StartScene() == Vexo::SceneManagement::SceneLoaderBase::zero_scene)
    // The start scene only sets the app up and moves on to the main menu.
    engine::Log::Error("--scene: " + StartScene() + " is the start scene and cannot be a destination");
  else
    Vexo::SceneManagement::SceneLoaderBase::SwitchToScene(StartScene());
}

std::string& BundleRoot() {
  static std::string root;
  return root;
}

// Takes --bundles URL out of argv; false with a message on a bad one.
bool TakeBundles(std::vector<const char*>& args, std::string& error) {
  return TakeValueOption(args, "--bundles", [&](std::string url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
      error = "--bundles takes an http or https address";
      return false;
    }
    if (url.back() != '/') url += '/';
    BundleRoot() = url;
    return true;
  });
}

// The settings asset with content bundles on and the storage root from the
// command line; the asset itself stays as it is.
void UseBundleServer() {
  if (BundleRoot().empty()) return;
  const auto& current = Vexo::VexoSettings::settings();
  const engine::TypeInfo* info = engine::TypeRegistry::Find(typeid(Vexo::VexoSettingsData));
  auto copy = std::make_unique<Vexo::VexoSettingsData>();
  if (info) {
    engine::Json fields;
    engine::WriteContext wc;
    engine::TypeRegistry::WriteFields(*info, &current, fields, wc);
    engine::FieldContext fc;
    engine::TypeRegistry::ReadFields(*info, copy.get(), fields, fc);
  }
  copy->asset_bundle_storage_enabled = true;
  copy->global_bundle_storage_path = BundleRoot();
  if (copy->custom_global_assets_version == 0xFFFFFFFFu) copy->custom_global_assets_version = 1;
  Vexo::VexoSettings::Use(std::move(copy));
  engine::Log::Info("Content bundles from " + BundleRoot());
}
VEXO_STARTUP_BEFORE_SCENE(UseBundleServer);

void RunScript(std::vector<ScriptStep>& script) {
  for (auto& s : script) {
    if (s.stage == 2 || engine::Time::unscaled_time() < s.at) continue;
    if (s.drag) {
      // Pressed, then moved every frame along the legs, released at the end.
      float t = (engine::Time::unscaled_time() - s.at) / kDragSeconds;
      auto leg = static_cast<size_t>(t);
      if (s.stage == 0) {
        engine::Input::InjectPointerDown(s.position);
        s.stage = 1;
      } else if (leg < s.path.size()) {
        engine::Vector2 from = leg == 0 ? s.position : s.path[leg - 1];
        engine::Input::InjectPointerMove(from + (s.path[leg] - from) * (t - static_cast<float>(leg)));
      } else {
        engine::Input::InjectPointerMove(s.path.back());
        engine::Input::InjectPointerUp(s.path.back());
        s.stage = 2;
      }
      continue;
    }
    if (s.stage == 0) {
      if (s.tap)
        engine::Input::InjectPointerDown(s.position);
      else
        engine::Input::InjectKeyDown(s.key);
      s.stage = 1;
    } else {
      if (s.tap)
        engine::Input::InjectPointerUp(s.position);
      else
        engine::Input::InjectKeyUp(s.key);
      s.stage = 2;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<const char*> args(argv, argv + argc);
  std::vector<ScriptStep> script;
  std::string error;
  engine::EngineOptions options;
  if (!TakeScript(args, script, error) || !TakeBundles(args, error) || !TakeScene(args, error) ||
      !engine::ParseCommandLine(static_cast<int>(args.size()), args.data(), options, error)) {
    // The engine's help (alone, or after an unknown option) lists its own
    // options; the app's follow.
    bool help = error == engine::CommandLineHelp();
    if (error.ends_with(engine::CommandLineHelp())) error += kAppHelp;
    std::fputs(error.c_str(), help ? stdout : stderr);
    if (!error.ends_with('\n')) std::fputs("\n", stderr);
    return help ? 0 : 2;
  }
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!display || !*display) && (!wayland || !*wayland)) options.headless = true;

  // A device run here has no Java side: the maker's plug-ins answer through their doubles.
  std::optional<engine::AndroidPluginDoubles> android_plugins;
  if (options.platform == "android") {
    android_plugins.emplace();
    // A plug-in thread would answer on whichever frame it happens to finish.
    if (options.deterministic || options.headless) android_plugins->review.on_thread = false;
  }

  engine::SceneManager::scene_loaded().Add(
      {nullptr, [](engine::Scene* s, engine::LoadSceneMode) { engine::Log::Info("Scene loaded: " + s->name()); }});
  engine::Engine app(options);
  return app.Run([&script] {
    RunScript(script);
    JumpToStartScene();
  });
}
