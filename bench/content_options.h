#pragma once
// Engine options for a headless run on the game's real content, with a fresh
// data folder (removed first).
#include <filesystem>
#include <string>

#include "engine/core/engine_options.h"

namespace bench {

inline engine::EngineOptions ContentOptions(const std::filesystem::path& data_dir) {
  std::filesystem::remove_all(data_dir);
  engine::EngineOptions opt;
  opt.headless = true;
  opt.content_dir = std::string(VEXO_SOURCE_DIR) + "/content";
  opt.data_dir = data_dir.string();
  return opt;
}

}  // namespace bench
