#pragma once
// Checks and conversions for what is cut out of store pages: ids, addresses,
// HTML character references and UTF-8 safe cuts. A store page is input from
// the network: nothing of it reaches a link, a file or a request unchecked.
#include <string>
#include <string_view>
#include <vector>

namespace Vexo::AppStore {

// A store's numeric id (track id, iOS account id): 1 to 20 digits.
bool IsStoreDigits(std::string_view s);
// An app identifier: 1 to 255 of letters, digits, '.', '_' and '-'.
bool IsBundleId(std::string_view s);
// An Android account path: "store/apps/dev" or "store/apps/developer", then
// "?id=" and 1 to 200 of letters, digits and ".-_+%".
bool IsAndroidAccountId(std::string_view s);
// Every byte but the unreserved ones (RFC 3986) as %XX.
std::string PercentEncode(std::string_view s);

// An origin the settings may name: https, or http on the loopback host (tests, local runs).
bool IsAllowedOrigin(std::string_view origin);
// `url` is on `origin` (an allowed origin): the origin, then the end, '/', '?' or '#';
// no white space, control characters, quotes, angle brackets or backslashes.
bool IsOnOrigin(std::string_view url, std::string_view origin);
bool IsOnAnyOrigin(std::string_view url, const std::vector<std::string>& origins);

// Named (&amp; &lt; &gt; &quot; &apos; &nbsp;) and numeric (&#39; &#x27;)
// references to UTF-8; control characters and invalid code points are dropped.
std::string DecodeHtmlReferences(std::string_view s);

// `s` with every byte that does not start a well-formed UTF-8 character (overlong,
// surrogate, past U+10FFFF, cut short) replaced by U+FFFD.
std::string ReplaceInvalidUtf8(std::string_view s);

// Moves a byte position back to the start of the UTF-8 character it falls in.
size_t Utf8Floor(std::string_view s, size_t pos);
// Moves a byte position forward to the start of the next character (or the end).
size_t Utf8Ceil(std::string_view s, size_t pos);
// Text longer than `max_chars` characters becomes its first `keep_chars` and "...".
std::string ShortenText(std::string_view s, size_t max_chars = 100, size_t keep_chars = 95);

}  // namespace Vexo::AppStore
