/*
 * Supplies the openers that Application calls with a web address, and the check both of them apply
 * first. The desktop opener starts a child process and notes its pid in a mutex-guarded list,
 * which ReapChildren has to be called to empty; the recording opener stores each address with its
 * outcome. A shared pointer remembers the installed recorder until a desktop install or a reset
 * drops it.
 */
#include "engine/platform/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <memory>

#include "engine/core/application.h"
#include "engine/core/log.h"

extern char** environ;

namespace engine {
namespace {
std::mutex& ChildMutex() {
  static std::mutex m;
  return m;
}
std::vector<pid_t>& Children() {
  static std::vector<pid_t> c;
  return c;
}
std::shared_ptr<RecordingUrlOpener>& Recorder() {
  static std::shared_ptr<RecordingUrlOpener> r;
  return r;
}

// The prefix must be given in lower case, as only the characters of s are lowered.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
  for (size_t i = 0; prefix[i]; ++i)
    if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

void WarnRefused(const std::string& url) {
  Log::Warning("Open URL refused: \"" + url + "\" is not an http or https address");
}
}  // namespace

bool IsOpenableUrl(const std::string& url) {
  size_t rest;
  if (StartsWithNoCase(url, "http://"))
    rest = 7;
  else if (StartsWithNoCase(url, "https://"))
    rest = 8;
  else
    return false;
  // Refuses spaces, control characters and DEL anywhere; the unsigned type keeps UTF-8 bytes above
  // 0x7f from comparing as negative and being refused.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  // A host must follow the scheme.
  return rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#';
}

bool DesktopUrlOpener::operator()(const std::string& url) const {
  if (!IsOpenableUrl(url)) {
    WarnRefused(url);
    return false;
  }
  // The address is one argument: no shell sees it, and with its scheme first it cannot pass for an option.
  if (!spawner_ || !spawner_({"xdg-open", url})) {
    Log::Warning("Open URL failed: could not start xdg-open for " + url);
    return false;
  }
  return true;
}

bool DesktopUrlOpener::SpawnProcess(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // posix_spawnp takes non-const pointers; these point into argv's strings, which outlive the
  // call, and a null must end the array.
  for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // Success means the child was started; its exit status is not examined.
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  std::lock_guard lock(ChildMutex());
  Children().push_back(pid);
  return true;
}

void DesktopUrlOpener::ReapChildren() {
  std::lock_guard lock(ChildMutex());
  auto& c = Children();
  // The index advances only past children still running, since erasing moves the next pid into the
  // same slot.
  for (size_t i = 0; i < c.size();) {
    int status = 0;
    pid_t r = waitpid(c[i], &status, WNOHANG);
    if (r == 0) {
      ++i;
    } else {
      c.erase(c.begin() + static_cast<long>(i));  // finished, or not ours any more
    }
  }
}

bool RecordingUrlOpener::operator()(const std::string& url) {
  bool ok = IsOpenableUrl(url);
  if (!ok) WarnRefused(url);
  // The check and the warning run before the lock, which covers just the list.
  std::lock_guard lock(mutex_);
  entries_.push_back({url, ok});
  return ok;
}

std::vector<RecordingUrlOpener::Entry> RecordingUrlOpener::entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<std::string> RecordingUrlOpener::opened() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (auto& e : entries_)
    if (e.accepted) out.push_back(e.url);
  return out;
}

void RecordingUrlOpener::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

void UrlOpeners::InstallDesktop() {
  Recorder().reset();
  Application::SetUrlOpener(DesktopUrlOpener());
}

RecordingUrlOpener& UrlOpeners::InstallRecording() {
  auto r = std::make_shared<RecordingUrlOpener>();
  Recorder() = r;
  // The lambda shares ownership, so the recorder lives as long as either the installed opener or
  // Recorder() holds it.
  Application::SetUrlOpener([r](const std::string& url) { return (*r)(url); });
  return *r;
}

void UrlOpeners::Reset() {
  Application::SetUrlOpener(nullptr);
  Recorder().reset();
}

}  // namespace engine

namespace engine {
bool RecordingOpenerInstalled() { return Recorder() != nullptr; }
}  // namespace engine
