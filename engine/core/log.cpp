/*
 * Sends log messages to stderr and to subscribed listeners. The calls named after a level pass
 * their text to Write, which works on one process-wide state guarded by two locks. Code that needs
 * both takes dispatch first and mutex second; the reverse order could deadlock with a Write on
 * another thread.
 */
#include "engine/core/log.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <vector>

namespace engine {
namespace {
struct LogState {
  // Guards listeners, next_id and echo. Write lets go of it before it calls anyone, so a listener
  // may call Subscribe or SetEcho.
  std::mutex mutex;
  // Held while listeners run: lines from worker threads reach them one at a
  // time, and Unsubscribe waits out a call in flight, so a listener's owner
  // may go once it returns. Recursive: a listener may log or unsubscribe.
  std::recursive_mutex dispatch;
  std::vector<std::pair<int, Log::Listener>> listeners;
  int next_id = 1;
  bool echo = true;
};
LogState& State() {
  static LogState s;
  return s;
}
}  // namespace

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Info:
      return "Log";
    case LogType::Warning:
      return "Warning";
    case LogType::Error:
      return "Error";
    case LogType::Exception:
      return "Exception";
  }
  return "Log";
}

std::string Demangle(const char* mangled) {
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. A name it can't
  // decode comes back unchanged.
  std::unique_ptr<char, void (*)(void*)> p(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && p ? std::string(p.get()) : std::string(mangled);
}

std::string TypeNameOf(const std::exception& e) { return Demangle(typeid(e).name()); }

void Log::Write(LogType type, std::string_view message) {
  auto& s = State();
  std::lock_guard dispatch(s.dispatch);
  std::vector<Listener> copy;
  bool echo;
  {
    std::lock_guard lock(s.mutex);
    echo = s.echo;
    // Working on a copy keeps the loop below valid when a listener subscribes or unsubscribes;
    // such a change takes effect from the next message.
    for (auto& [id, l] : s.listeners) copy.push_back(l);
  }
  // A string_view need not end in a zero byte, which "%s" relies on.
  std::string text(message);
  if (echo) {
    if (type == LogType::Info)
      std::fprintf(stderr, "%s\n", text.c_str());
    else
      std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), text.c_str());
  }
  for (auto& l : copy) {
    try {
      l(text, std::string(), type);
    } catch (...) {
      // A failing listener must not take the log down with it.
    }
  }
}

void Log::Info(std::string_view m) { Write(LogType::Info, m); }
void Log::Warning(std::string_view m) { Write(LogType::Warning, m); }
void Log::Error(std::string_view m) { Write(LogType::Error, m); }
void Log::Exception(const std::exception& e) { Write(LogType::Exception, TypeNameOf(e) + ": " + e.what()); }
void Log::Exception(std::exception_ptr e) {
  try {
    // Rethrowing is the way to reach the exception behind the pointer; a null pointer logs
    // nothing.
    if (e) std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    Exception(ex);
  } catch (...) {
    Write(LogType::Exception, "unknown exception");
  }
}

int Log::Subscribe(Listener listener) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.next_id++;
  s.listeners.emplace_back(id, std::move(listener));
  return id;
}

void Log::Unsubscribe(int id) {
  auto& s = State();
  std::lock_guard dispatch(s.dispatch);
  std::lock_guard lock(s.mutex);
  std::erase_if(s.listeners, [id](auto& p) { return p.first == id; });
}

void Log::SetEcho(bool echo) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

// next_id keeps counting, so an id from before the reset can't remove a later listener.
void Log::Reset() {
  auto& s = State();
  std::lock_guard dispatch(s.dispatch);
  std::lock_guard lock(s.mutex);
  s.listeners.clear();
  s.echo = true;
}

}  // namespace engine
