/*
 * Builds the single-line text under which a caught exception is logged, from a prefix, the short
 * type name and the message.
 */
#include "framework/core/exceptions.h"

#include "engine/core/log.h"

namespace Vexo {

std::string ShortTypeName(const std::exception& e) {
  std::string full = engine::TypeNameOf(e);
  // Drop template arguments' namespaces too: keep what follows the last "::" outside <>.
  int depth = 0;
  size_t cut = 0;
  // Only a "::" outside angle brackets moves the cut: "Vexo::Box<std::string>" is cut at 6 and
  // gives "Box<std::string>", with the argument's namespace kept.
  for (size_t i = 0; i < full.size(); ++i) {
    char c = full[i];
    if (c == '<')
      ++depth;
    else if (c == '>')
      --depth;
    else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':')
      cut = i + 2;
  }
  return full.substr(cut);
}

CatchedException::CatchedException(std::string_view prefix, const std::exception& e)
    : message_(std::string(prefix) + " " + ShortTypeName(e) + " - " + e.what()), stack_trace_(CleanStackTrace({})) {}

std::string CatchedException::CleanStackTrace(std::string trace) {
  static const std::string marker = " (at <00000000000000000000000000000000>:0)";
  // Every round removes one marker and shortens the trace, so the loop ends.
  for (size_t p; (p = trace.find(marker)) != std::string::npos;) trace.erase(p, marker.size());
  return trace + "\n^^^";
}

void CatchedException::Log(std::string_view prefix, const std::exception& e) {
  CatchedException c(prefix, e);
  engine::Log::Write(engine::LogType::Exception, "CatchedException: " + c.message());
}

}  // namespace Vexo
