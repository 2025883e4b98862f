/*
 * Serves typed settings from one in-memory JSON object, replaced as a whole when the source file
 * is read. The getters share one lookup and return the caller's default when the key is absent or
 * its type does not fit. ForceUpdate reads the file on the calling thread and then posts the
 * notification, so handlers run later, with the values already in place. Nothing here takes a
 * lock.
 */
#include "engine/platform/remote_settings.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/main_thread_queue.h"
#include "engine/platform/remote_config.h"

namespace engine {
namespace {
struct SettingsState {
  // Holds an object at all times, so size() counts keys; ForceUpdate stores nothing else.
  nlohmann::json values = nlohmann::json::object();
  std::string path;
  Event<> updated;
  int generation = 0;  // an Updated queued before a reset is dropped
};
SettingsState& S() {
  static SettingsState s;
  return s;
}
// The pointer leads into the stored object and dies when ForceUpdate or Reset replaces it, so
// callers copy the value out at once.
const nlohmann::json* Find(const std::string& key) {
  auto& v = S().values;
  auto it = v.find(key);
  return it == v.end() ? nullptr : &*it;
}
}  // namespace

int RemoteSettings::GetInt(const std::string& key, int default_value) {
  int64_t v = GetLong(key, default_value);
  // 3000000000 passes GetLong but exceeds the usual int maximum of 2147483647, so the default is
  // returned instead of a narrowed value.
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return default_value;
  return static_cast<int>(v);
}

int64_t RemoteSettings::GetLong(const std::string& key, int64_t default_value) {
  auto j = Find(key);
  if (!j || !j->is_number_integer()) return default_value;
  // The parser keeps non-negative integers as unsigned; 9223372036854775808 does not fit an
  // int64_t, so it gives the default.
  if (j->is_number_unsigned() && j->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
    return default_value;
  return j->get<int64_t>();
}

float RemoteSettings::GetFloat(const std::string& key, float default_value) {
  auto j = Find(key);
  return j && j->is_number() ? j->get<float>() : default_value;
}

bool RemoteSettings::GetBool(const std::string& key, bool default_value) {
  auto j = Find(key);
  return j && j->is_boolean() ? j->get<bool>() : default_value;
}

std::string RemoteSettings::GetString(const std::string& key, const std::string& default_value) {
  auto j = Find(key);
  return j && j->is_string() ? j->get<std::string>() : default_value;
}

bool RemoteSettings::HasKey(const std::string& key) { return Find(key) != nullptr; }

std::vector<std::string> RemoteSettings::GetKeys() {
  std::vector<std::string> out;
  for (auto& [k, v] : S().values.items()) out.push_back(k);
  return out;
}

int RemoteSettings::GetCount() { return static_cast<int>(S().values.size()); }

Event<>& RemoteSettings::Updated() { return S().updated; }

void RemoteSettings::ForceUpdate() {
  auto& s = S();
  const std::string file = path();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    // No file is the normal desktop case: no remote values, defaults everywhere.
    s.values = nlohmann::json::object();
  } else {
    std::stringstream buffer;
    buffer << in.rdbuf();
    // With exceptions off, malformed text gives a discarded value instead of a throw.
    auto j = nlohmann::json::parse(buffer.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object())
      Log::Warning("Remote settings: " + file + " is not a JSON object; keeping the values in use");
    else
      s.values = std::move(j);
  }
  // Queued at generation 0, the callback finds 1 after a Reset and stays silent. It is posted even
  // when the file was missing or refused.
  const int generation = s.generation;
  MainThreadQueue::Post([generation] {
    if (S().generation == generation) S().updated();
  });
}

void RemoteSettings::SetPath(std::string p) { S().path = std::move(p); }

std::string RemoteSettings::path() { return S().path.empty() ? DefaultRemoteValuesPath() : S().path; }

void RemoteSettings::Reset() {
  auto& s = S();
  s.values = nlohmann::json::object();
  s.path.clear();
  s.updated.Clear();
  ++s.generation;
}

}  // namespace engine
