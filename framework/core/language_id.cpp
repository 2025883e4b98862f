/*
 * Maps LanguageId values to names and back from a single table, which also feeds the engine's enum
 * registry. The registration runs during static initialization, while NameOf and TryParse search
 * the table row by row on each call. A new language therefore needs one row here to be printed,
 * parsed and registered.
 */
#include "framework/core/language_id.h"

#include <cctype>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/registry.h"

namespace Vexo::LanguageNames {
using L = LanguageId;

namespace {
// A function-local static, so the table is built on the first call, even when that call comes from
// another static initializer. Callers share it by reference. Searches stop at the first match, so
// if two rows ever shared a value, NameOf would give the earlier name.
const std::vector<std::pair<std::string, L>>& Names() {
  static const std::vector<std::pair<std::string, L>> names = {{"None", L::None},
                                                               {"Arabic", L::Arabic},
                                                               {"Basque", L::Basque},
                                                               {"Belarusian", L::Belarusian},
                                                               {"Bulgarian", L::Bulgarian},
                                                               {"Catalan", L::Catalan},
                                                               {"Chinese", L::Chinese},
                                                               {"Czech", L::Czech},
                                                               {"Danish", L::Danish},
                                                               {"Dutch", L::Dutch},
                                                               {"English", L::English},
                                                               {"Estonian", L::Estonian},
                                                               {"Faroese", L::Faroese},
                                                               {"Finnish", L::Finnish},
                                                               {"French", L::French},
                                                               {"German", L::German},
                                                               {"Greek", L::Greek},
                                                               {"Hebrew", L::Hebrew},
                                                               {"Hungarian", L::Hungarian},
                                                               {"Icelandic", L::Icelandic},
                                                               {"Indonesian", L::Indonesian},
                                                               {"Italian", L::Italian},
                                                               {"Japanese", L::Japanese},
                                                               {"Korean", L::Korean},
                                                               {"Latvian", L::Latvian},
                                                               {"Lithuanian", L::Lithuanian},
                                                               {"Norwegian", L::Norwegian},
                                                               {"Polish", L::Polish},
                                                               {"Portuguese", L::Portuguese},
                                                               {"Romanian", L::Romanian},
                                                               {"Russian", L::Russian},
                                                               {"SerboCroatian", L::SerboCroatian},
                                                               {"Slovak", L::Slovak},
                                                               {"Slovenian", L::Slovenian},
                                                               {"Spanish", L::Spanish},
                                                               {"Swedish", L::Swedish},
                                                               {"Thai", L::Thai},
                                                               {"Turkish", L::Turkish},
                                                               {"Ukrainian", L::Ukrainian},
                                                               {"Vietnamese", L::Vietnamese},
                                                               {"Hindi", L::Hindi},
                                                               {"Filipino", L::Filipino},
                                                               {"Kazakh", L::Kazakh},
                                                               {"Taiwanese", L::Taiwanese}};
  return names;
}

// Exists for its side effect: initializing the constant runs the lambda, which registers the enum.
// Nothing reads the value, hence maybe_unused. Names() can be called here because it builds its
// own table on demand.
[[maybe_unused]] const bool g_enum_registered = [] {
  std::vector<std::pair<std::string, long long>> v;
  for (auto& [n, l] : Names()) v.emplace_back(n, static_cast<long long>(l));
  // The registry gets its own list with the values widened to long long; L is an alias, so
  // typeid(L) is the type of LanguageId itself.
  engine::EnumRegistry::Add(typeid(L), std::move(v));
  return true;
}();
}  // namespace

std::string NameOf(LanguageId language) {
  for (auto& [n, l] : Names())
    if (l == language) return n;
  // A value without a row comes back as its decimal number, so 999 would give "999". TryParse
  // knows only the names in the table and does not turn such a number back into a value.
  return std::to_string(static_cast<int>(language));
}

// Ignores case but nothing else: "serbocroatian" finds SerboCroatian, while " English" with a
// leading blank fails. On failure out keeps its old value, so the caller must check the result.
// "None" is an ordinary row and counts as success.
bool TryParse(const std::string& name, LanguageId& out) {
  auto lower = [](std::string s) {
    // The cast to unsigned char is required, because passing tolower a negative char, as bytes
    // above 127 can be, is undefined behaviour.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  std::string n = lower(name);
  for (auto& [k, l] : Names())
    if (lower(k) == n) {
      out = l;
      return true;
    }
  return false;
}

}  // namespace Vexo::LanguageNames
