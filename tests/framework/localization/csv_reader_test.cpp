/*
 * Checks CSVReader against a slow reference reader built on std::regex. Reference() splits the
 * text with the reader's own pattern constants and cleans the fields, while AsText() turns the
 * reader's typed values into plain strings so that the two results can be compared. Numeric fields
 * and very long lines do not suit that comparison and have a test of their own.
 */
#include <gtest/gtest.h>

#include <regex>

#include "framework/localization/localization_text.h"

namespace Vexo::Localization {
namespace {

// The reader splits as its documented patterns do; this is the pattern split,
// used as the reference on short inputs.
std::vector<std::string> PatternSplit(const std::string& text, const char* pattern) {
  std::regex re(pattern);
  std::vector<std::string> out;
  size_t pos = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
    // Empty pieces are kept, so n matches give n + 1 pieces: "a,,b" split at commas is "a", "",
    // "b". The result is never empty, which lets Reference() read lines[0] and values[0]
    // unchecked.
    out.push_back(text.substr(pos, static_cast<size_t>(it->position()) - pos));
    pos = static_cast<size_t>(it->position() + it->length());
  }
  out.push_back(text.substr(pos));
  return out;
}

std::vector<std::map<std::string, std::string>> Reference(const std::string& data) {
  std::vector<std::map<std::string, std::string>> rows;
  auto lines = PatternSplit(data, CSVReader::LINE_SPLIT_RE);
  if (lines.size() <= 1) return rows;
  auto header = PatternSplit(lines[0], CSVReader::SPLIT_RE);
  for (size_t i = 1; i < lines.size(); ++i) {
    auto values = PatternSplit(lines[i], CSVReader::SPLIT_RE);
    // Blank lines and rows such as ",skipped" are dropped. The test comes before the quotes are
    // stripped, so a first field written as "" still keeps its row.
    if (values[0].empty()) continue;
    std::map<std::string, std::string> row;
    // Under Keys,en,ru the line "short,only" gets no ru entry, and "long,a,b,c,d" loses c and d.
    for (size_t j = 0; j < header.size() && j < values.size(); ++j) {
      std::string v = values[j];
      // All quotes at both ends go, not just one pair, while doubled quotes inside stay. A field
      // made only of quotes finds no other character and becomes empty.
      size_t b = v.find_first_not_of('"');
      size_t e = v.find_last_not_of('"');
      v = b == std::string::npos ? std::string() : v.substr(b, e - b + 1);
      std::erase(v, '\\');
      row[header[j]] = v;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<std::map<std::string, std::string>> AsText(const std::vector<CSVReader::Row>& rows) {
  std::vector<std::map<std::string, std::string>> out;
  for (auto& r : rows) {
    std::map<std::string, std::string> m;
    // A number would become "" here but stay text in Reference(), so the compared cases must not
    // contain numeric fields.
    for (auto& [k, v] : r) m[k] = std::holds_alternative<std::string>(v.value) ? std::get<std::string>(v.value) : "";
    out.push_back(std::move(m));
  }
  return out;
}

TEST(CsvReaderTest, SplitsAsTheDocumentedPatterns) {
  const char* cases[] = {
      "Keys,en,ru\nhello,Hello,Privet\nbye,Bye,Poka",
      "Keys,en\r\nquote,\"Hi, there\"\r\nnext,\"a \"\"b\"\", c\"\n\rlast,x\r",
      "Keys,en\n\n,skipped\nodd,\"open, never closed\nuneven,\"a\",\"b,c",
      "Keys,en,ru\nshort,only\nlong,a,b,c,d\nslash,a\\,b\\\"c\n\r\n",
      "Keys\n",
      "",
      ",,,\n\"\",\",\"\n\"\"\"\",x",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(AsText(CSVReader::Read(text)), Reference(text));
  }
}

TEST(CsvReaderTest, NumbersStayNumbersAndLongLinesAreLinear) {
  auto rows = CSVReader::Read("Keys,n,f\na,007,2.5");
  ASSERT_EQ(rows.size(), 1u);
  // The field is stored as a number, so the leading zeros of 007 are lost when it is written out.
  EXPECT_EQ(rows[0]["n"].ToString(), "7");
  EXPECT_EQ(rows[0]["f"].ToString(), "2.5");

  // A pattern engine overflowed its stack on these; a table may come from the network.
  std::string commas = "Keys,en\nk" + std::string(200000, ',') + "\nq,\"" + std::string(200000, 'x') + "\"";
  // The first row has 200000 empty fields after k, of which only the one under en is kept; the
  // second is one quoted field of 200000 characters.
  rows = CSVReader::Read(commas);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["en"].ToString(), "");
  EXPECT_EQ(rows[1]["en"].ToString(), std::string(200000, 'x'));
}

}  // namespace
}  // namespace Vexo::Localization
