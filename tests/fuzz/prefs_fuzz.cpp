// A preference file as found on disk: opened, saved, opened again; the second
// save must write the same file as the first (nothing lost or changed).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
  static fs::path dir = [] {
    engine::Log::SetEcho(false);
    // Saving syncs to disk; a memory file system keeps that cheap.
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string d = (base / "vexo-fuzz-prefs-XXXXXX").string();
    if (!::mkdtemp(d.data())) std::abort();
    return fs::path(d);
  }();
  return dir;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& dir = Folder();
  std::error_code ec;
  for (auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
  std::ofstream(dir / "prefs.json", std::ios::binary).write(reinterpret_cast<const char*>(data), size);

  engine::Prefs::Open(dir);
  if (!engine::Prefs::Save()) std::abort();
  std::string first = ReadAll(dir / "prefs.json");
  engine::Prefs::Close();

  engine::Prefs::Open(dir);
  if (!engine::Prefs::Save()) std::abort();
  std::string second = ReadAll(dir / "prefs.json");
  engine::Prefs::Close();
  if (first != second) std::abort();  // the store did not survive its own file
  return 0;
}
