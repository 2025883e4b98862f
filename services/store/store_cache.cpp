#include "services/store/store_cache.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/application.h"
#include "framework/core/utils.h"

namespace Vexo::AppStore {

std::string CacheFilePath(const std::string& name) { return engine::Application::temporary_cache_path() + "/" + name; }

void WriteCacheFile(const std::string& name, const std::string& text) {
  // Without a cache folder the bare name would land in the file system's root.
  if (engine::Application::temporary_cache_path().empty()) throw std::runtime_error("no cache folder for " + name);
  const std::string path = CacheFilePath(name);
  const std::string temp = path + ".tmp";
  std::filesystem::create_directories(engine::Application::temporary_cache_path());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + temp);
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    throw std::runtime_error("cannot replace " + path);
  }
}

bool RefreshDue(const std::string& pref_key, double seconds) {
  // A stamp later than now has not "passed" by even a millisecond.
  return Utils::HasTimePassed(pref_key, seconds, true) || !Utils::HasTimePassed(pref_key, -0.001, true);
}

}  // namespace Vexo::AppStore
