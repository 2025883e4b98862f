// The standard and JSON headers nearly every source includes, compiled once
// per build (VEXO_PCH): it takes a quarter off a clang build's compile time.
// Only headers that no macro of ours changes belong here.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>
