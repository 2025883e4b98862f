/*
 * Turns the raw content of a text table into key and text pairs and looks texts up by key.
 * TryParse picks a parser by format, and each parser fills a table of its own that reaches the
 * caller once it is complete. CSV takes the longest way: lines, cells, typed values and back to
 * strings. Content of the wrong shape gives false, while malformed JSON or XML throws, so callers
 * have to handle both.
 */
#include "framework/localization/localization_text.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "engine/core/number_format.h"
#include "framework/core/vexo_debug.h"

namespace Vexo::Localization {

using Utility::VexoDebug;
using Utility::VexoDebugExtensions;

namespace {

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n\f\v");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n\f\v");
  return s.substr(b, e - b + 1);
}

// Lines end at "\r\n", "\n\r", "\n" or "\r"; every piece is kept, empty ones
// included. One pass: a table may come over the network.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '\n' && c != '\r') continue;
    out.push_back(text.substr(start, i - start));
    // A break pairs with the opposite character alone, so CR LF counts once and two LFs count
    // twice: a, CR LF, CR LF, b gives a, an empty line and b.
    char other = c == '\n' ? '\r' : '\n';
    if (i + 1 < text.size() && text[i + 1] == other) ++i;
    start = i + 1;
  }
  out.push_back(text.substr(start));
  return out;
}

// Splits at each comma followed by an even number of quotes up to the end of
// the line, so commas inside quoted cells stay in their cell.
std::vector<std::string> SplitCells(const std::string& line) {
  // Counting the quotes up front and lowering the count on the way keeps the scan linear. In
  // a,"b,c",d the commas have 2, 1 and 0 quotes after them, so the middle one stays inside its
  // cell.
  size_t quotes_after = static_cast<size_t>(std::count(line.begin(), line.end(), '"'));
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') {
      --quotes_after;
    } else if (line[i] == ',' && quotes_after % 2 == 0) {
      out.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  out.push_back(line.substr(start));
  return out;
}

bool ParseJson(const std::string& content, std::unique_ptr<LocalizationText>& result) {
  auto doc = nlohmann::json::parse(content);  // throws on malformed content
  if (!doc.is_object()) return false;
  auto table = std::make_unique<LocalizationText>();
  if (auto it = doc.find("data"); it != doc.end() && it->is_array()) {
    for (auto& e : *it) {
      // Entries that are not objects are skipped, but an object with a missing or non-string key
      // or text is still added with that field empty.
      if (!e.is_object()) continue;
      LocalTextData d;
      if (auto k = e.find("key"); k != e.end() && k->is_string()) d.key = k->get<std::string>();
      if (auto t = e.find("text"); t != e.end() && t->is_string()) d.text = t->get<std::string>();
      table->data.push_back(std::move(d));
    }
  }
  result = std::move(table);
  return true;
}

bool ParseXml(const std::string& content, std::unique_ptr<LocalizationText>& result) {
  pugi::xml_document doc;
  auto ok = doc.load_buffer(content.data(), content.size());
  if (!ok) throw std::runtime_error(std::string("XML error: ") + ok.description());
  pugi::xml_node root = doc.child("LocalizationText");
  if (!root) return false;
  auto table = std::make_unique<LocalizationText>();
  for (pugi::xml_node e : root.child("data").children("LocalTextData"))
    table->data.push_back({e.child("key").text().as_string(), e.child("text").text().as_string()});
  result = std::move(table);
  return true;
}

bool ParseCsv(const std::string& content, std::unique_ptr<LocalizationText>& result, const std::string& lang_key) {
  auto rows = CSVReader::Read(content);
  if (rows.empty() || !rows.front().count(lang_key)) return false;
  auto table = std::make_unique<LocalizationText>();
  for (auto& row : rows) {
    auto k = row.find("Keys");
    auto t = row.find(lang_key);
    // One row too short to reach the language column rejects the whole table, not just that row.
    if (k == row.end() || t == row.end()) return false;
    table->data.push_back({Trim(k->second.ToString()), Trim(t->second.ToString())});
  }
  result = std::move(table);
  return true;
}

}  // namespace

bool LocalizationText::TryParse(const std::string& content, TextFormat format,
                                std::unique_ptr<LocalizationText>& result, const std::string& lang_key) {
  // Cleared first so that a parser that throws leaves the caller with null instead of an earlier
  // table.
  result.reset();
  bool ok = false;
  switch (format) {
    case TextFormat::JsonSingleRoot:
    case TextFormat::JsonSeveralRoot:
      ok = ParseJson(content, result);
      break;
    case TextFormat::XmlSingleRoot:
    case TextFormat::XmlSeveralRoot:
      ok = ParseXml(content, result);
      break;
    case TextFormat::Obsolete:
      ok = ParseCsv(content, result, lang_key);
      break;
    default:
      break;
  }
  if (!ok) result.reset();
  return ok && result;
}

std::string LocalizationText::Get(const std::string& key, const std::string& def_value) const {
  // An entry with empty text is still a hit and returns the empty string; def_value counts only
  // when the key is absent.
  for (auto& d : data)
    if (d.key == key) return d.text;
  if (!def_value.empty()) return def_value;
  VexoDebugExtensions::Error(VexoDebug::Localization, "Text with key '" + key + "'  does not exist .");
  return empty;
}

std::string CsvValue::ToString() const {
  if (auto* i = std::get_if<int>(&value)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&value)) return engine::FormatNumber(*d);
  return std::get<std::string>(value);
}

std::vector<CSVReader::Row> CSVReader::Read(const std::string& data) {
  std::vector<Row> list;
  auto lines = SplitLines(data);
  if (lines.size() <= 1) return list;
  auto header = SplitCells(lines[0]);
  for (size_t i = 1; i < lines.size(); ++i) {
    auto values = SplitCells(lines[i]);
    // This drops blank lines, including the one after a final line break, but a first cell of two
    // quotes is kept since the quotes are still there.
    if (values.empty() || values[0].empty()) continue;
    Row entry;
    for (size_t j = 0; j < header.size() && j < values.size(); ++j) {
      std::string v = values[j];
      size_t b = v.find_first_not_of('"');
      size_t e = v.find_last_not_of('"');
      v = b == std::string::npos ? std::string() : v.substr(b, e - b + 1);
      std::erase(v, '\\');
      CsvValue cell;
      if (auto n = engine::ParseInt(v))
        cell.value = *n;
      else if (auto d = engine::ParseDouble(v))
        cell.value = *d;
      else
        cell.value = v;
      // The header cell is used exactly as split, quotes and spaces included, so a column is found
      // by its raw header text.
      entry[header[j]] = std::move(cell);
    }
    list.push_back(std::move(entry));
  }
  return list;
}

}  // namespace Vexo::Localization
