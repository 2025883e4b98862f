/*
 * Checks and repairs text that comes from store pages, lookup answers and cached records. The id
 * and origin tests decide what may be kept or requested, PercentEncode prepares ids for addresses,
 * and the remaining functions decode HTML references, mend UTF-8 and cut text at character
 * borders. The functions share no changing state. Lengths and positions are in bytes, except in
 * ShortenText, which counts characters.
 */
#include "services/store/store_text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>

namespace Vexo::AppStore {
namespace {
bool IsIdChar(unsigned char c) { return std::isalnum(c) || c == '.' || c == '_' || c == '-'; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  // The casts matter: tolower is undefined for a negative char, which a non-ASCII byte can be.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// True for bytes 80 to BF, which can follow a lead byte but not start a character.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Expects a code point that Allowed has passed. 0xA0 takes the two-byte branch: 0xC0 | 2 gives C2
// and 0x80 | 0x20 gives A0.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Refuses control characters apart from tab and newline, surrogates, and values past the end of
// Unicode.
bool Allowed(uint32_t cp) {
  if (cp == '\t' || cp == '\n') return true;
  if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return false;
  if (cp >= 0xD800 && cp <= 0xDFFF) return false;
  return cp <= 0x10FFFF;
}
}  // namespace

bool IsStoreDigits(std::string_view s) {
  // Twenty digits is the length of the largest uint64_t, so an id that arrived as a number fits. A
  // negative one fails on its minus sign.
  return !s.empty() && s.size() <= 20 &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool IsBundleId(std::string_view s) {
  return !s.empty() && s.size() <= 255 && std::all_of(s.begin(), s.end(), [](unsigned char c) { return IsIdChar(c); });
}

// Accepts "store/apps/dev?id=7" and "store/apps/developer?id=Some+Team". Plus and percent are
// allowed because the id is kept in the encoded form the link had.
bool IsAndroidAccountId(std::string_view s) {
  constexpr std::string_view prefix = "store/apps/dev";
  if (s.substr(0, prefix.size()) != prefix) return false;
  s.remove_prefix(prefix.size());
  if (s.substr(0, 6) == "eloper") s.remove_prefix(6);
  if (s.substr(0, 4) != "?id=") return false;
  s.remove_prefix(4);
  return !s.empty() && s.size() <= 200 &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return IsIdChar(c) || c == '+' || c == '%'; });
}

std::string PercentEncode(std::string_view s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The high half of the byte comes first: a space, 0x20, becomes "%20".
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

bool IsAllowedOrigin(std::string_view origin) {
  std::string_view rest;
  if (origin.substr(0, 8) == "https://")
    rest = origin.substr(8);
  else if (origin.substr(0, 7) == "http://")
    rest = origin.substr(7);
  else
    return false;
  // An origin is scheme, host and optional port, so even a trailing slash refuses it.
  if (rest.empty() || rest.find_first_of("/?#@\\ \t\"'<>") != std::string_view::npos) return false;
  // The fifth character tells "https" from "http:". Plain http passes for this machine alone:
  // "localhost:8080" is cut at the colon and compared as "localhost".
  if (origin[4] == 's') return true;
  std::string_view host = rest.substr(0, rest.find(':'));
  return host == "127.0.0.1" || EqualNoCase(host, "localhost");
}

bool IsOnOrigin(std::string_view url, std::string_view origin) {
  if (!IsAllowedOrigin(origin) || url.size() < origin.size() || !EqualNoCase(url.substr(0, origin.size()), origin))
    return false;
  if (url.size() > origin.size()) {
    // The origin must end where the host ends; without this test a longer host that merely begins
    // with the same letters would match. A port that the origin does not name is refused too.
    const char next = url[origin.size()];
    if (next != '/' && next != '?' && next != '#') return false;
  }
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\') return false;
  return true;
}

bool IsOnAnyOrigin(std::string_view url, const std::vector<std::string>& origins) {
  return std::any_of(origins.begin(), origins.end(), [&](const std::string& o) { return IsOnOrigin(url, o); });
}

// Makes a single pass, so "&amp;lt;" gives "&lt;" and is not decoded again. An unknown or
// unfinished reference stays as written, and a known one whose character is not allowed is
// dropped.
std::string DecodeHtmlReferences(std::string_view s) {
  static const std::pair<std::string_view, uint32_t> named[] = {{"amp", '&'},  {"lt", '<'},    {"gt", '>'},
                                                                {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '&') {
      const size_t semi = s.find(';', i + 1);
      // The semicolon must come within 12 bytes, so a plain ampersand in running text is not
      // joined to a distant one.
      if (semi != std::string_view::npos && semi - i <= 12) {
        std::string_view name = s.substr(i + 1, semi - i - 1);
        bool known = false;
        uint32_t cp = 0;
        if (name.size() > 1 && name[0] == '#') {
          const bool hex = name[1] == 'x' || name[1] == 'X';
          // For "&#39;" the digits are "39", read in base 10 as an apostrophe; "&#x41;" leaves
          // "41", read in base 16 as "A".
          std::string_view digits = name.substr(hex ? 2 : 1);
          known = !digits.empty() && std::all_of(digits.begin(), digits.end(), [hex](unsigned char d) {
            return hex ? std::isxdigit(d) != 0 : std::isdigit(d) != 0;
          });
          if (known) cp = static_cast<uint32_t>(std::strtoul(std::string(digits).c_str(), nullptr, hex ? 16 : 10));
        } else {
          for (auto& [n, v] : named)
            if (name == n) {
              known = true;
              cp = v;
            }
        }
        if (known) {
          if (Allowed(cp)) AppendUtf8(out, cp);
          i = semi + 1;
          continue;
        }
      }
    }
    if (c >= 0x20 || c == '\t' || c == '\n') out += static_cast<char>(c);
    ++i;
  }
  return out;
}

// With a two-byte character at bytes 0 and 1, position 1 goes back to 0 here and forward to 2 in
// Utf8Ceil.
size_t Utf8Floor(std::string_view s, size_t pos) {
  if (pos >= s.size()) return s.size();
  while (pos > 0 && IsContinuation(static_cast<unsigned char>(s[pos]))) --pos;
  return pos;
}

size_t Utf8Ceil(std::string_view s, size_t pos) {
  while (pos < s.size() && IsContinuation(static_cast<unsigned char>(s[pos]))) ++pos;
  return std::min(pos, s.size());
}

std::string ShortenText(std::string_view s, size_t max_chars, size_t keep_chars) {
  size_t chars = 0, keep_end = s.size();
  for (size_t i = 0; i < s.size(); ++i) {
    if (IsContinuation(static_cast<unsigned char>(s[i]))) continue;
    // Notes the byte where the first character to drop begins. With a maximum of 5 and 3 to keep,
    // "abcdef" counts 6, keep_end is 3 and the result is "abc..."; "abcde" is returned whole.
    if (chars == keep_chars) keep_end = i;
    ++chars;
  }
  if (chars <= max_chars) return std::string(s);
  return std::string(s.substr(0, keep_end)) + "...";
}

std::string ReplaceInvalidUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length; 0 marks a byte that cannot start a character.
    size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    bool good = len > 0 && i + len <= s.size();
    uint32_t cp = len == 1 ? b : len == 2 ? b & 0x1Fu : len == 3 ? b & 0x0Fu : b & 0x07u;
    for (size_t k = 1; good && k < len; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      good = (c & 0xC0) == 0x80;
      cp = cp << 6 | (c & 0x3Fu);
    }
    // The least code point for each length, which turns away overlong forms: C0 80 decodes to 0,
    // below 0x80. Length 0 has already made good false.
    static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    good = good && cp >= kLeast[len] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
    if (good) {
      out.append(s.substr(i, len));
      i += len;
    } else {
      out += "\xEF\xBF\xBD";
      // Moves on by one byte, so a valid character right after a broken lead byte is still found;
      // C0 80 gives two replacement characters.
      ++i;
    }
  }
  return out;
}

}  // namespace Vexo::AppStore
