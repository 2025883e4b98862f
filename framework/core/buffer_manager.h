/*
 * Holds the table behind a pointer that stays null until the first SetVar and goes null again with
 * the last key, so exists() also tells whether anything is stored.
 */
#pragma once
// A process-wide scratch table from a key to any value; dropped when emptied.
#include <any>
#include <map>
#include <memory>
#include <string>

namespace Vexo {

class BufferManager {
 public:
  static void SetVar(const std::string& key, std::any value) {
    if (!buffer()) buffer() = std::make_unique<std::map<std::string, std::any>>();
    (*buffer())[key] = std::move(value);
  }
  static void RemoveVar(const std::string& key) {
    if (!buffer()) return;
    buffer()->erase(key);
    if (buffer()->empty()) buffer().reset();
  }
  // The stored type must match T exactly, since any_cast converts nothing: an int 3 read as float
  // gives def_var, just as a missing key does.
  template <class T>
  static T GetVar(const std::string& key, T def_var = T{}) {
    if (!buffer()) return def_var;
    auto it = buffer()->find(key);
    if (it == buffer()->end()) return def_var;
    if (const T* v = std::any_cast<T>(&it->second)) return *v;
    return def_var;
  }
  static bool exists() { return buffer() != nullptr; }
  static void Reset() { buffer().reset(); }

 private:
  static std::unique_ptr<std::map<std::string, std::any>>& buffer() {
    static std::unique_ptr<std::map<std::string, std::any>> b;
    return b;
  }
};

}  // namespace Vexo
