#pragma once
// The engine log: one line per message on stderr, plus a subscription for
// anyone who wants to see them (tests, the debug menu's console).
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Info, Warning, Error, Exception };

const char* LogTypeName(LogType type);

class Log {
 public:
  using Listener = std::function<void(const std::string& message, const std::string& stack, LogType type)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  // Logs an exception as "<type name>: <what>"; the type name is demangled.
  static void Exception(const std::exception& e);
  static void Exception(std::exception_ptr e);
  static void Write(LogType type, std::string_view message);

  // Subscription to every line; returns an id for Unsubscribe. Listeners run on the calling thread,
  // one line at a time; once Unsubscribe returns, no other thread is inside the listener.
  static int Subscribe(Listener listener);
  static void Unsubscribe(int id);

  // Lines are echoed to stderr unless silenced (tests capture instead).
  static void SetEcho(bool echo);
  static void Reset();  // drops listeners; echo on
};

// Runs f; an exception it throws is logged and goes no further (hooks, draws,
// callbacks: one failing callee must not stop the frame).
template <class F>
void LogExceptions(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Exception(e);
  } catch (...) {
    Log::Write(LogType::Exception, "unknown exception");
  }
}

// Demangled name of the dynamic type of an exception (or of any polymorphic object).
std::string TypeNameOf(const std::exception& e);
std::string Demangle(const char* mangled);

}  // namespace engine
