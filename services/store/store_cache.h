#pragma once
// The store services' files in the temporary-cache folder and their refresh stamps.
#include <string>

namespace Vexo::AppStore {

// The path of a cache file by its bare name.
std::string CacheFilePath(const std::string& name);
// Writes the whole file through a temporary file and a rename, so a failed
// write leaves the previous copy; throws std::runtime_error on failure.
void WriteCacheFile(const std::string& name, const std::string& text);
// True when the refresh stamp under `pref_key` is missing, older than
// `seconds`, or in the future (a clock set back must not freeze the cache).
bool RefreshDue(const std::string& pref_key, double seconds);

constexpr double kTwoDays = 2 * 24 * 3600.0;

}  // namespace Vexo::AppStore
