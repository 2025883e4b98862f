#pragma once
// Stand-in for the engine's remote settings: values read from a JSON object
// file (default "remote_config.json" in the persistent-data folder, else in
// the streaming-assets folder). The platform system loads it at start; each
// load raises Updated on the main thread, in the next frame. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/delegate.h"

namespace engine {

class RemoteSettings {
 public:
  // A value of another type (or out of range) gives the default.
  static int GetInt(const std::string& key, int default_value = 0);
  static int64_t GetLong(const std::string& key, int64_t default_value = 0);
  static float GetFloat(const std::string& key, float default_value = 0);
  static bool GetBool(const std::string& key, bool default_value = false);
  static std::string GetString(const std::string& key, const std::string& default_value = "");
  static bool HasKey(const std::string& key);
  static std::vector<std::string> GetKeys();
  static int GetCount();

  static Event<>& Updated();
  // Reads the file again (a bad file keeps the values in use and logs why),
  // then queues Updated for the main thread.
  static void ForceUpdate();
  static void SetPath(std::string path);
  static std::string path();  // the set path, else the default one
  static void Reset();        // no values, no handlers, default path
};

}  // namespace engine
