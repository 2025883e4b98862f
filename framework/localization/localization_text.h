#pragma once
// Text tables: one list of key and text pairs per language, read from JSON,
// XML or CSV, and the loader that finds a table in the resource folder or
// downloads it over HTTPS with a versioned cache file.
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "framework/core/vexo_settings.h"
#include "framework/localization/languages.h"

namespace Vexo::Localization {

struct LocalTextData {
  std::string key;
  std::string text;
};

class LocalizationText {
 public:
  static constexpr const char* empty = "####";

  std::vector<LocalTextData> data;
  Languages::Language loaded_lang = Languages::Language::None;

  // Null result and false when the content is not a table of the format.
  static bool TryParse(const std::string& content, TextFormat format, std::unique_ptr<LocalizationText>& result,
                       const std::string& lang_key);
  // The first entry with exactly this key; else def_value; else "####" with an error line.
  std::string Get(const std::string& key, const std::string& def_value) const;
  std::string operator()(const std::string& key, const std::string& def_value) const { return Get(key, def_value); }
};

// A CSV cell: numbers are kept as numbers, so "007" reads back as "7".
struct CsvValue {
  std::variant<int, double, std::string> value;
  std::string ToString() const;
};

// Read splits as these patterns say, with a linear scan instead of a regex
// engine (long lines overflowed its stack).
class CSVReader {
 public:
  static constexpr const char* SPLIT_RE = ",(?=(?:[^\"]*\"[^\"]*\")*(?![^\"]*\"))";
  static constexpr const char* LINE_SPLIT_RE = "\r\n|\n\r|\n|\r";
  using Row = std::map<std::string, CsvValue>;
  static std::vector<Row> Read(const std::string& data);
};

}  // namespace Vexo::Localization
