#include "engine/prefs/prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <variant>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Value = std::variant<int, float, std::string>;

constexpr const char* kFile = "prefs.json";

struct State {
  std::mutex mutex;
  fs::path folder;
  std::map<std::string, Value> values;
  // Something differs from prefs.json on disk (or there is no good one):
  // a save with nothing changed writes nothing.
  bool dirty = false;
  bool fail_next_write = false;
};

State& S() {
  static State s;
  return s;
}

fs::path WithSuffix(const fs::path& p, const char* suffix) { return fs::path(p.string() + suffix); }

std::string ErrnoText() { return std::strerror(errno); }

// A saved real beyond the float range would narrow to infinity, which JSON
// cannot hold: it is clamped to the largest float of its sign.
float ToStoredFloat(const std::string& key, double v) {
  constexpr double kMax = std::numeric_limits<float>::max();
  if (std::isnan(v)) {
    Log::Warning("Prefs: key '" + key + "' is not a number; stored as 0");
    return 0.0f;
  }
  if (v > kMax || v < -kMax) {
    Log::Warning("Prefs: key '" + key + "' is outside the float range; clamped");
    return static_cast<float>(v > 0 ? kMax : -kMax);
  }
  return static_cast<float>(v);
}

// Reads and validates one store file. Returns false with a reason when the
// file is unreadable, empty or not a store.
bool ReadStore(const fs::path& path, std::map<std::string, Value>& out, std::string& reason,
               std::vector<std::string>* unread = nullptr) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    reason = "cannot be opened";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    reason = "empty";
    return false;
  }
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    reason = "not a JSON object";
    return false;
  }
  for (const char* section : {"int", "float", "string"})
    if (doc.contains(section) && !doc[section].is_object()) {
      reason = std::string("section '") + section + "' is not an object";
      return false;
    }

  std::map<std::string, Value> values;
  auto skip = [&](const std::string& key, const char* type) {
    Log::Warning("Prefs: ignored key '" + key + "' in " + path.filename().string() + " (not " + type + ")");
    if (unread) unread->push_back(key);
  };
  if (auto it = doc.find("int"); it != doc.end())
    for (auto& [key, v] : it->items()) {
      if (v.is_number_integer() && v.get<long long>() >= std::numeric_limits<int>::min() &&
          v.get<long long>() <= std::numeric_limits<int>::max())
        values[key] = static_cast<int>(v.get<long long>());
      else
        skip(key, "an integer");
    }
  if (auto it = doc.find("float"); it != doc.end())
    for (auto& [key, v] : it->items()) {
      if (v.is_number())
        values[key] = ToStoredFloat(key, v.get<double>());
      else
        skip(key, "a number");
    }
  if (auto it = doc.find("string"); it != doc.end())
    for (auto& [key, v] : it->items()) {
      if (v.is_string())
        values[key] = v.get<std::string>();
      else
        skip(key, "a text");
    }
  out = std::move(values);
  return true;
}

std::string Serialize(const std::map<std::string, Value>& values) {
  Json doc = {{"int", Json::object()}, {"float", Json::object()}, {"string", Json::object()}};
  for (auto& [key, v] : values) {
    if (auto* i = std::get_if<int>(&v))
      doc["int"][key] = *i;
    else if (auto* f = std::get_if<float>(&v))
      doc["float"][key] = std::isfinite(*f) ? static_cast<double>(*f) : 0.0;  // never a null
    else
      doc["string"][key] = std::get<std::string>(v);
  }
  // Texts from outside may hold invalid UTF-8; replacing beats a save that throws for ever.
  return doc.dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Must be called with the mutex held. `keep_backup` false leaves the backup
// as it is (the file being replaced is not worth keeping as one).
bool SaveLocked(State& s, bool keep_backup = true) {
  if (s.folder.empty()) {
    Log::Error("Prefs: not open; nothing saved");
    return false;
  }
  if (!s.dirty && !s.fail_next_write) return true;  // the file holds the store already
  const fs::path file = s.folder / kFile;
  const fs::path tmp = WithSuffix(file, ".tmp");
  const fs::path bak = WithSuffix(file, ".bak");
  const std::string text = Serialize(s.values);

  std::error_code ec;
  fs::create_directories(s.folder, ec);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    Log::Error("Prefs: cannot write " + tmp.string() + ": " + ErrnoText());
    return false;
  }
  if (s.fail_next_write) {
    s.fail_next_write = false;
    WriteAll(fd, text.data(), text.size() / 2);
    ::close(fd);
    Log::Error("Prefs: cannot write " + tmp.string() + ": interrupted");
    return false;
  }
  bool ok = WriteAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
  std::string why = ok ? "" : ErrnoText();
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    Log::Error("Prefs: cannot write " + tmp.string() + ": " + why);
    fs::remove(tmp, ec);
    return false;
  }

  // Keep the previous copy as the backup without ever leaving a moment with
  // no "prefs.json": link (or copy) it aside, then rename over the old backup.
  if (keep_backup && fs::exists(file, ec)) {
    const fs::path bak_tmp = WithSuffix(bak, ".tmp");
    fs::remove(bak_tmp, ec);
    fs::create_hard_link(file, bak_tmp, ec);
    if (ec) fs::copy_file(file, bak_tmp, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(bak_tmp, bak, ec);
    if (ec) Log::Warning("Prefs: could not keep a backup of " + file.string() + ": " + ec.message());
  }
  fs::rename(tmp, file, ec);
  if (ec) {
    Log::Error("Prefs: cannot replace " + file.string() + ": " + ec.message());
    fs::remove(tmp, ec);
    return false;
  }
  SyncFolder(s.folder);
  s.dirty = false;
  return true;
}

// Keys of the store that could not be read (a wrong type) are taken from the
// backup when it holds them; the file as it was is kept aside, as a corrupt
// file is, and the mended store replaces it without touching the backup.
void RecoverKeys(State& s, const fs::path& file, const fs::path& bak, const std::vector<std::string>& unread) {
  std::map<std::string, Value> backup;
  std::string reason;
  std::error_code ec;
  if (fs::exists(bak, ec) && ReadStore(bak, backup, reason)) {
    for (const std::string& key : unread) {
      if (s.values.count(key)) continue;  // read from another section
      auto it = backup.find(key);
      if (it == backup.end()) continue;
      s.values[key] = it->second;
      Log::Warning("Prefs: key '" + key + "' taken from the backup " + bak.filename().string());
    }
  }
  const fs::path aside = WithSuffix(file, ".corrupt");
  fs::remove(aside, ec);
  fs::create_hard_link(file, aside, ec);
  if (ec) fs::copy_file(file, aside, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    // Without a copy aside the file stays as it is, so nothing of it is lost.
    Log::Error("Prefs: " + file.string() + " has unreadable keys and cannot be kept aside (" + ec.message() +
               "); left in place");
    return;
  }
  Log::Error("Prefs: " + file.string() + " has unreadable keys; kept as " + aside.filename().string());
  SaveLocked(s, false);
}

}  // namespace

void Prefs::Open(const fs::path& folder) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.folder = folder;
  s.values.clear();
  s.dirty = true;  // until a good prefs.json is read

  const fs::path file = folder / kFile;
  const fs::path bak = WithSuffix(file, ".bak");
  std::error_code ec;
  std::string reason;
  if (fs::exists(file, ec)) {
    std::vector<std::string> unread;
    if (ReadStore(file, s.values, reason, &unread)) {
      s.dirty = false;
      // The repaired store is written at once, so it counts as changed.
      if (!unread.empty()) {
        s.dirty = true;
        RecoverKeys(s, file, bak, unread);
      }
      return;
    }
    const fs::path aside = WithSuffix(file, ".corrupt");
    fs::rename(file, aside, ec);
    std::string kept = ec ? "left in place (" + ec.message() + ")" : "kept as " + aside.filename().string();
    Log::Error("Prefs: " + file.string() + " is corrupt (" + reason + "); " + kept);
  }
  if (!fs::exists(bak, ec)) return;  // first run, or nothing to fall back on
  if (ReadStore(bak, s.values, reason)) {
    Log::Warning("Prefs: using the backup " + bak.string());
    return;
  }
  s.values.clear();
  Log::Error("Prefs: backup " + bak.string() + " is corrupt too (" + reason + "); starting empty");
}

void Prefs::Close() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  if (!s.folder.empty()) SaveLocked(s);
  s.folder.clear();
  s.values.clear();
  s.dirty = false;
  s.fail_next_write = false;
}

bool Prefs::is_open() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  return !s.folder.empty();
}

fs::path Prefs::file_path() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  return s.folder.empty() ? fs::path() : s.folder / kFile;
}

namespace {
template <class T>
T GetAs(const std::string& key, T default_value) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  auto it = s.values.find(key);
  if (it == s.values.end()) return default_value;
  if (auto* v = std::get_if<T>(&it->second)) return *v;
  return default_value;
}
template <class T>
void SetAs(const std::string& key, T value) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  auto [it, fresh] = s.values.try_emplace(key, value);
  if (fresh) {
    s.dirty = true;
    return;
  }
  if (const T* now = std::get_if<T>(&it->second); now && *now == value) return;  // unchanged
  it->second = std::move(value);
  s.dirty = true;
}
}  // namespace

int Prefs::GetInt(const std::string& key, int d) { return GetAs<int>(key, d); }
float Prefs::GetFloat(const std::string& key, float d) { return GetAs<float>(key, d); }
std::string Prefs::GetString(const std::string& key, const std::string& d) { return GetAs<std::string>(key, d); }
void Prefs::SetInt(const std::string& key, int v) { SetAs<int>(key, v); }
void Prefs::SetFloat(const std::string& key, float v) {
  // Infinity and NaN have no JSON form; the previous value stays.
  if (!std::isfinite(v)) {
    Log::Warning("Prefs: refused a value that is not finite for key '" + key + "'");
    return;
  }
  SetAs<float>(key, v);
}
void Prefs::SetString(const std::string& key, const std::string& v) { SetAs<std::string>(key, v); }

bool Prefs::HasKey(const std::string& key) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  return s.values.contains(key);
}

void Prefs::DeleteKey(const std::string& key) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  if (s.values.erase(key) > 0) s.dirty = true;
}

void Prefs::DeleteAll() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  if (!s.values.empty()) s.dirty = true;
  s.values.clear();
}

bool Prefs::Save() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  return SaveLocked(s);
}

void Prefs::FailNextWriteForTest() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.fail_next_write = true;
}

}  // namespace engine
