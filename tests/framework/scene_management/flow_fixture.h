/*
 * Builds the temporary content folder that the scene tests run on, with one placeholder scene per
 * name and a build.json listing them in order, and boots an engine from it. The engine is created
 * unstarted, pointed at the folder, handed to the before_start hook and only then restarted, so a
 * test can change settings, offers or log channels ahead of the first transition. Settle then
 * steps past that automatic transition, so a test begins from an idle MainMenu.
 */
#pragma once
// A content folder of placeholder scenes and a started test engine on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/scene_management/scene_loader_base.h"
#include "tests/support/test_engine.h"

namespace flow_test {

// An ofstream does not create missing folders, so the parent path is made first.
inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

struct Flow {
  std::filesystem::path dir;
  std::unique_ptr<engine::testing::TestEngine> te;

  explicit Flow(std::vector<std::string> scenes = {"InitScene", "MainMenu", "Shop", "RateMeScene"},
                bool load_start_scene = true, const std::function<void()>& before_start = {}) {
    std::string templ = (std::filesystem::temp_directory_path() / "vexo-flow-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, which is why the template is a mutable string.
    dir = ::mkdtemp(templ.data());
    std::string list;
    for (auto& s : scenes) {
      // The separator is added only once the list has an entry, so A and B give "A", "B" with no
      // stray comma.
      list += (list.empty() ? "\"" : ", \"") + s + "\"";
      WriteFile(dir / "Scenes" / (s + ".scene.json"),
                R"({"objects": [{"id": 1, "name": ")" + s + R"(Root", "components": []}]})");
    }
    WriteFile(dir / "build.json", "{\"scenes\": [" + list + "]}");
    std::filesystem::create_directories(dir / "Resources");
    for (const char* t : {"FadeScreen", "ServiceMessage", "WarningPanel"}) {
      auto from = std::filesystem::path(VEXO_SOURCE_DIR) / "content/Resources" / (std::string(t) + ".template.json");
      std::error_code ec;
      if (std::filesystem::exists(from)) std::filesystem::copy_file(from, dir / "Resources" / from.filename(), ec);
    }
    engine::testing::TestEngineOptions o;
    o.load_start_scene = load_start_scene;
    o.start = false;
    te = std::make_unique<engine::testing::TestEngine>(o);
    te->options().content_dir = dir.string();
    if (before_start) before_start();
    te->Restart();
  }
  ~Flow() {
    // The engine goes before its content folder is deleted.
    te.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  engine::testing::TestEngine& operator*() { return *te; }
  engine::testing::TestEngine* operator->() { return te.get(); }
};

inline const std::string kTag = "Vexo SceneLoader \u25BA ";

inline bool Idle() { return !Vexo::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }

// Waits for the first transition out of the start scene and its fade to clear.
inline void Settle(Flow& f) {
  using Vexo::SceneManagement::SceneLoaderBase;
  ASSERT_TRUE(f->StepUntil([] { return SceneLoaderBase::GetCurrentSceneName() == "MainMenu" && Idle(); }, 400));
  f->StepSeconds(0.6f);
}

}  // namespace flow_test
