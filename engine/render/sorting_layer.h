#pragma once
// Sorting layers: named drawing bands, in order. "Default" is always first
// unless the content lists it elsewhere. The list comes from
// content/Resources/SortingLayers.json, either ["Default", "Back", ...] or
// {"layers": [...]}, loaded on first use; tests may set it directly.
#include <string>
#include <vector>

namespace engine {

struct SortingLayerInfo {
  std::string name;
  int id = 0;     // stable: 0 for "Default", else derived from the name
  int value = 0;  // drawing rank: position in the list
};

class SortingLayers {
 public:
  // Replaces the list; "Default" is put first when it is missing.
  static void Set(const std::vector<std::string>& names);
  // Reads a list file; false (and an error line) when it is missing or bad, the list unchanged.
  static bool LoadFile(const std::string& path);
  static const std::vector<SortingLayerInfo>& All();
  static void Reset();  // back to ["Default"], loading from content on next use
};

class SortingLayer {
 public:
  // Drawing rank of a layer; an unknown name or id ranks as "Default".
  static int GetLayerValueFromName(const std::string& name);
  static int GetLayerValueFromID(int id);
  // Id of a named layer; 0 (Default) for an unknown name.
  static int NameToID(const std::string& name);
  // Name of a layer id; empty for an unknown id.
  static std::string IDToName(int id);
  static bool IsValid(int id);
  static const std::vector<SortingLayerInfo>& layers() { return SortingLayers::All(); }
};

}  // namespace engine
