/*
 * Turns the program's arguments into EngineOptions, strictly: a malformed number, an unknown
 * option or a missing value ends parsing with false and a message in `error`. Options are handled
 * from left to right, and a repeated one overwrites the earlier value. Screen size and safe area
 * depend on each other, so their combination is judged after the last argument. On failure the
 * options may be partly filled in and shouldn't be used.
 */
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/engine_options.h"
#include "engine/core/number_format.h"

namespace engine {
namespace {

// A frame larger than this on either side is refused: 8192 x 8192 is already
// a 256 MB surface.
constexpr int kMaxSide = 8192;

// Whole numbers in [lo, hi], with nothing after them.
std::optional<long long> WholeNumber(std::string_view t, long long lo, long long hi) {
  long long v = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // from_chars accepts no leading space or plus sign and reports overflow through ec. Comparing p
  // with the end refuses leftovers: "60" passes, while "60s" stops at the s and fails.
  if (t.empty() || ec != std::errc() || p != t.data() + t.size() || v < lo || v > hi) return std::nullopt;
  return v;
}

std::optional<float> FiniteNumber(std::string_view t) { return ParseFiniteFloat(t); }

}  // namespace

const char* CommandLineHelp() {
  return "usage: app [options]\n"
         "  --headless               no window (also when there is no display); implies --deterministic\n"
         "  --deterministic          fixed frame time of 1/60 s, no sleeping\n"
         "  --frames N               stop after N frames\n"
         "  --seconds S              stop after S seconds of game time\n"
         "  --screenshot FILE|DIR    save the last frame as the PNG FILE; with --screenshot-interval,\n"
         "                           save frames into the folder DIR as frame_NNNNNN.png\n"
         "  --screenshot-interval N  a screenshot every N frames (counts frames, not seconds:\n"
         "                           60 frames are one second on the fixed clock)\n"
         "  --data-dir DIR           the data folder: preferences, the cache below them\n"
         "                           (default $XDG_DATA_HOME/vexo-smalltown)\n"
         "  --content DIR            the content folder (default: next to the program or in the source tree)\n"
         "  --lang LANGUAGE          the device language: a name (Catalan), the platform's number\n"
         "                           (0 to 42) or a locale code (ru, pt_BR, zh-TW)\n"
         "  --platform linux|android|ios  the platform branch (the device ones run against stand-ins)\n"
         "  --offline                the network reports no connection\n"
         "  --seed N                 the random seed (runs with the same seed and input play alike)\n"
         "  --size WxH               the screen in pixels (default 1280x720, at most 8192x8192)\n"
         "  --safe-area X,Y,W,H      the safe area in pixels (default: the whole screen)\n"
         "  -h, --help               this text\n";
}

// Returns true when the engine may start. Effects of one option on another, such as --headless
// implying --deterministic, are left to Engine::Start.
bool ParseCommandLine(int argc, const char* const* argv, EngineOptions& o, std::string& error) {
  std::string safe_area_text;  // judged once the screen size is known
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    std::string v;
    // Takes the next argument as the value and advances i, so the loop doesn't read it as an
    // option. It is taken whatever it looks like, even if it starts with a dash.
    auto value = [&]() {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    // Returns false so that a branch can report and leave in one statement. It quotes v, so
    // value() has to come first.
    auto bad = [&](const char* expected) {
      error = "bad value for " + a + ": '" + v + "' (expected " + expected + ")";
      return false;
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--deterministic") {
      o.deterministic = true;
    } else if (a == "--offline") {
      o.offline = true;
    } else if (a == "--frames") {
      if (!value()) return false;
      // The upper bound is that of the option's own type, which makes the narrowing cast below
      // lossless.
      auto n = WholeNumber(v, 0, std::numeric_limits<long>::max());
      if (!n) return bad("a whole number of frames, 0 or more");
      o.frames = static_cast<long>(*n);
    } else if (a == "--seconds") {
      if (!value()) return false;
      auto f = FiniteNumber(v);
      if (!f || *f < 0) return bad("a number of seconds, 0 or more");
      o.seconds = *f;
    } else if (a == "--screenshot") {
      if (!value()) return false;
      o.screenshot_path = v;
    } else if (a == "--screenshot-interval") {
      if (!value()) return false;
      auto n = WholeNumber(v, 0, std::numeric_limits<int>::max());
      if (!n) return bad("a whole number of frames, 0 or more");
      o.screenshot_interval = static_cast<int>(*n);
    } else if (a == "--data-dir") {
      if (!value()) return false;
      o.data_dir = v;
    } else if (a == "--content") {
      if (!value()) return false;
      std::error_code ec;
      // The error_code overload reports an unreadable path as "not a directory" instead of
      // throwing.
      if (!std::filesystem::is_directory(v, ec)) return bad("an existing content folder");
      o.content_dir = v;
    } else if (a == "--lang") {
      if (!value()) return false;
      o.language = v;
    } else if (a == "--platform") {
      if (!value()) return false;
      if (v != "linux" && v != "android" && v != "ios") return bad("linux, android or ios");
      o.platform = v;
    } else if (a == "--seed") {
      if (!value()) return false;
      // Parsed apart from WholeNumber because the seed uses the full unsigned 64-bit range.
      // from_chars takes no minus sign for an unsigned type, so "-1" is refused.
      uint64_t seed = 0;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
      if (v.empty() || ec != std::errc() || p != v.data() + v.size()) return bad("a whole number, 0 or more");
      o.seed = seed;
    } else if (a == "--size") {
      if (!value()) return false;
      // Split at the first x: "1280x720" gives 1280 and 720. In "1280x720x2" the second part is
      // "720x2", which WholeNumber refuses. Without an x both stay empty and fail below.
      auto x = v.find('x');
      std::optional<long long> w, h;
      if (x != std::string::npos) {
        w = WholeNumber(std::string_view(v).substr(0, x), 1, kMaxSide);
        h = WholeNumber(std::string_view(v).substr(x + 1), 1, kMaxSide);
      }
      if (!w || !h) return bad("WxH, each side from 1 to 8192 pixels");
      o.width = static_cast<int>(*w);
      o.height = static_cast<int>(*h);
    } else if (a == "--safe-area") {
      if (!value()) return false;
      safe_area_text = v;
      std::string_view rest = v;
      for (int k = 0; k < 4; ++k) {
        // The first three numbers end at a comma and the fourth takes all that is left.
        // "0,40,1280,680" fills the four slots, while a fifth number would leave "680,5" for the
        // last slot and fail.
        size_t comma = k < 3 ? rest.find(',') : rest.size();
        auto f = comma == std::string_view::npos ? std::nullopt : FiniteNumber(rest.substr(0, comma));
        if (!f) return bad("four numbers X,Y,W,H");
        o.safe_area[k] = *f;
        rest = comma < rest.size() ? rest.substr(comma + 1) : std::string_view();
      }
    } else if (a == "--help" || a == "-h") {
      // Help leaves by the same route as an error: false, with the text in `error`.
      error = CommandLineHelp();
      return false;
    } else {
      error = "unknown option " + a + "\n" + CommandLineHelp();
      return false;
    }
  }
  // Also covers a size that was already in the options when the caller passed them in.
  if (o.width <= 0 || o.height <= 0 || o.width > kMaxSide || o.height > kMaxSide) {
    error = "--size must be from 1x1 to 8192x8192";
    return false;
  }
  // A safe area off the screen would push every button it places out of reach.
  if (!safe_area_text.empty()) {
    // Done after the loop, so --size may follow --safe-area. On a 1280x720 screen "0,40,1280,680"
    // just fits, as 40 + 680 = 720; a height of 700 would reach 740 and be refused.
    const float* r = o.safe_area;
    if (r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0 || r[0] + r[2] > static_cast<float>(o.width) ||
        r[1] + r[3] > static_cast<float>(o.height)) {
      error = "bad value for --safe-area: '" + safe_area_text + "' (expected X,Y,W,H inside the " +
              std::to_string(o.width) + "x" + std::to_string(o.height) + " screen, W and H above 0)";
      return false;
    }
  }
  return true;
}

}  // namespace engine
