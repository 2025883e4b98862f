#pragma once
// Framework utilities: the standard way to log a caught exception, the device
// id, time stamps in the preference store, hashing, random picks and copies.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"

namespace engine {
class Animator;
class CanvasGroup;
class Routine;
class Transform;
}  // namespace engine

namespace Vexo {

class Utils {
 public:
  static void LogException(const std::exception& e, std::string_view prefix);
  static int ChildCount(const engine::Transform* t);
  static engine::Transform* Child(const engine::Transform* t, int i);

  template <class E>
  static void Add(std::set<std::string>& set, E value) {
    set.insert(engine::EnumName(value));
  }

  static bool RandomBool() { return engine::Random::value() > 0.5f; }
  static std::string GetUID();
  static std::string Md5Sum(const std::string& text);

  // Stamps: decimal text of a signed 64-bit value, 100 ns ticks since 0001-01-01 UTC, top bit set (local).
  static void SetCurrentTimeToPref(const std::string& key);
  static bool HasTimePassed(const std::string& key, double delay_seconds, bool def_val = true);
  static bool HasTimePassedDays(const std::string& key, int days, bool def_val = true) {
    return HasTimePassed(key, days * 86400.0, def_val);
  }
  static int64_t EncodeStamp(int64_t unix_ms);
  static bool DecodeStamp(int64_t stamp, int64_t& unix_ms);

  static float CalcMultiplier(float current, float target, float duration) {
    return duration == 0 ? 0 : std::abs(target - current) / duration;
  }
  static float CalcMultiplier(engine::Vector3 current, engine::Vector3 target, float duration) {
    return duration == 0 ? 0 : (target - current).magnitude() / duration;
  }
  // Fades a canvas group on unscaled time; activates/deactivates its object at the ends.
  static engine::Routine FadeAction(engine::CanvasGroup* group, float target, float duration,
                                    std::function<void()> callback, bool toggle_object = true);
  static std::string UnencodeHtml(std::string text);
  // (a - lo) / (hi - lo) for the main camera's aspect a clamped to [lo, hi]; 0 without a main camera.
  [[deprecated("use the aspect adaptation components")]] static float GetAspectDelta(float min_aspect = 4.0f / 3.0f,
                                                                                     float max_aspect = 16.0f / 9.0f);

  // The member whose name equals the text ignoring case, else the default.
  template <class E>
  static E ToEnum(const std::string& text, E default_value = E{}) {
    if (auto* names = engine::EnumRegistry::Find(typeid(E)))
      for (auto& [n, v] : *names)
        if (n.size() == text.size() && std::equal(n.begin(), n.end(), text.begin(), [](char a, char b) {
              return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
          return static_cast<E>(v);
    return default_value;
  }
  template <class E>
  static E GetRandomEnum() {
    auto* names = engine::EnumRegistry::Find(typeid(E));
    if (!names || names->empty()) return E{};
    return static_cast<E>((*names)[engine::Random::Range(0, static_cast<int>(names->size()))].second);
  }
  template <class K, class V>
  static std::string ConvertToString(const std::map<K, V>& dict) {
    std::string s = "Length = " + std::to_string(dict.size()) + "\n";
    for (auto& [k, v] : dict) s += Text(k) + ":\t" + Text(v) + "\n";
    return s;
  }
  template <class T>
  static std::string ConvertToString(const std::vector<T>& list) {
    std::string s = "Length = " + std::to_string(list.size()) + "\n";
    for (size_t i = 0; i < list.size(); ++i) s += std::to_string(i) + ":\t" + Text(list[i]) + "\n";
    return s;
  }
  template <class T>
  static std::string EnumerableToString(const std::vector<T>& list) {
    std::string s;
    for (size_t i = 0; i < list.size(); ++i) s += std::to_string(i) + ":\t" + Text(list[i]) + "\n";
    return s;
  }
  template <class T>
  static std::string Text(const T& v) {
    if constexpr (std::is_convertible_v<T, std::string>)
      return std::string(v);
    else if constexpr (std::is_enum_v<T>)
      return engine::EnumName(v);
    else
      return std::to_string(v);
  }

  template <class T>
  static void ShuffleThis(std::vector<T>& list) {
    for (int m = static_cast<int>(list.size()); m >= 2; --m) {
      int k = engine::Random::Range(0, m);
      std::swap(list[m - 1], list[k]);
    }
  }
  template <class T>
  static std::vector<T> Shuffle(std::vector<T> list) {
    ShuffleThis(list);
    return list;
  }
  template <class T>
  static const T& GetRandomElement(const std::vector<T>& list) {
    if (list.empty()) throw std::invalid_argument("Get Random Element from empty list");
    return list[engine::Random::Range(0, static_cast<int>(list.size()))];
  }
  template <class T, class P>
  static const T& GetRandomElement(const std::vector<T>& list, P pred) {
    return list[GetRandomIndex(list, pred)];
  }
  // Over the container's children, from a random one onwards (cyclically): the
  // first non-null result of the selector; null when there is none.
  template <class R>
  static R* GetRandomElement(engine::Transform* container, const std::function<R*(engine::Transform*)>& selector) {
    int n = ChildCount(container);
    if (n == 0) return nullptr;
    int start = engine::Random::Range(0, n);
    for (int i = 0; i < n; ++i)
      if (R* r = selector(Child(container, (start + i) % n))) return r;
    return nullptr;
  }
  // Seconds of the first clip of the animator's controller named clip_name; 0 with an error line otherwise.
  static float GetClipLength(engine::Animator* animator, const std::string& clip_name);
  template <class T, class P>
  static int GetRandomIndex(const std::vector<T>& list, P pred) {
    if (list.empty()) throw std::invalid_argument("Get Random Element from empty list");
    int n = static_cast<int>(list.size());
    int start = engine::Random::Range(0, n);
    for (int i = 0; i < n; ++i)
      if (pred(list[(start + i) % n])) return (start + i) % n;
    return start;
  }
  template <class T>
  static std::vector<T> CopyAndAddToEnd(std::vector<T> v, T element) {
    v.push_back(std::move(element));
    return v;
  }
  template <class T>
  static std::vector<T> CopyAndRemoveAt(std::vector<T> v, int index) {
    if (index >= 0 && index < static_cast<int>(v.size())) v.erase(v.begin() + index);
    return v;
  }
};

}  // namespace Vexo

namespace Vexo {

namespace Utility {

// A list read in one shuffled order, cycling; reshuffled when its size changes by two or more.
template <class T>
class RandomList : public std::vector<T> {
 public:
  RandomList() = default;
  explicit RandomList(std::vector<T> items) : std::vector<T>(std::move(items)) {}
  T Get() {
    if (this->empty()) return T{};
    int count = static_cast<int>(this->size());
    if (std::abs(last_shuffled - count) >= 2) {
      Utils::ShuffleThis(static_cast<std::vector<T>&>(*this));
      last_shuffled = count;
      index_ = 0;
    }
    index_ = (index_ + 1) % count;
    return (*this)[index_];
  }
  void ForceShuffle() { last_shuffled = -3; }
  int index() const { return index_; }
  int last_shuffled = -3;

 private:
  int index_ = 0;
};

}  // namespace Utility

// Picks an index with probability proportional to its weight.
class WeightedRandom {
 public:
  static std::vector<float> CalcLookups(const std::vector<float>& weights) {
    float sum = 0;
    for (float w : weights) sum += w;
    std::vector<float> out(weights.size());
    for (size_t i = 0; i < weights.size(); ++i) out[i] = weights[i] / sum + (i ? out[i - 1] : 0.0f);
    return out;
  }
  static int BinarySearch(float needle, const std::vector<float>& lookups) {
    int n = static_cast<int>(lookups.size());
    if (n < 2) return 0;
    int lo = 0, hi = n - 1, mid = 0;
    while (lo < hi) {
      mid = (lo + hi) / 2;
      if (lookups[mid] < needle)
        lo = mid + 1;
      else if (lookups[mid] > needle)
        hi = mid - 1;
      else
        return mid;
    }
    if (lo == hi) return lookups[lo] >= needle ? lo : std::min(lo + 1, n - 1);
    return mid;
  }
  static int PrecalculatedRandomW(const std::vector<float>& lookups) {
    if (lookups.empty()) return -1;
    return BinarySearch(engine::Random::value(), lookups);
  }
  static int RandomW(const std::vector<float>& weights) { return PrecalculatedRandomW(CalcLookups(weights)); }
};

}  // namespace Vexo
