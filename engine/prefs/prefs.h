#pragma once
// The key-value preference store: integers, reals and texts by key.
//
// One store per process behind a static facade. The engine opens it at start
// with the persistent-data folder and closes it at shutdown (which saves).
// Nothing touches the disk except Open (reads), Save and Close, and those
// write only when a value changed since the store was read or last saved.
//
// File "prefs.json" in that folder, one section per type:
//   {"int": {"Key": 3}, "float": {"Volume": 0.5}, "string": {"Name": "Ann"}}
// A key lives in exactly one section; setting it with another type moves it.
//
// Save is atomic: the store goes to "prefs.json.tmp" (flushed and synced),
// the current "prefs.json" is kept as "prefs.json.bak", then the temporary
// file is renamed over "prefs.json". A corrupt or empty "prefs.json" found
// at Open is logged, moved aside to "prefs.json.corrupt", and the backup is
// used instead (else an empty store); the backup itself is never touched by
// a load.
//
// All calls are guarded by one mutex: SDK callbacks may write from other threads.
#include <filesystem>
#include <string>

namespace engine {

class Prefs {
 public:
  // Loads the store from `folder`/prefs.json, replacing what is in memory.
  static void Open(const std::filesystem::path& folder);
  // Saves (when open), then forgets everything, so a restart starts clean.
  static void Close();
  static bool is_open();
  static std::filesystem::path file_path();  // empty when not open

  // A missing key, or a key holding another type, gives the default.
  static int GetInt(const std::string& key, int default_value = 0);
  static float GetFloat(const std::string& key, float default_value = 0.0f);
  static std::string GetString(const std::string& key, const std::string& default_value = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Writes the whole store when a value changed since it was read or last
  // saved (else true at once); false (and an error line) when it could not.
  // A failed save leaves the previous file as it was, and the next save tries again.
  static bool Save();

  // Test hook: the next write stops halfway through the temporary file, as
  // if the process died mid-save, and Save reports failure.
  static void FailNextWriteForTest();
};

}  // namespace engine
