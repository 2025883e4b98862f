#include "engine/render/screenshot_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Empty for a regular file or nothing at all; otherwise what is there.
// lstat: a link is judged as a link, never by what it points at.
std::string WhatIsThere(const std::string& path, bool want_folder, bool& missing) {
  struct stat st;
  missing = false;
  if (lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) {  // ENOTDIR: the parent check names the culprit
      missing = true;
      return {};
    }
    return std::strerror(errno);
  }
  if (S_ISLNK(st.st_mode)) return "it is a link";
  if (S_ISDIR(st.st_mode)) return want_folder ? std::string() : "it is a folder";
  if (want_folder) return "it is not a folder";
  if (S_ISREG(st.st_mode)) return {};
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "it is a device";
  if (S_ISFIFO(st.st_mode)) return "it is a pipe";
  return "it is not a regular file";
}

// Makes the missing folders of `dir`, top down, naming each one made.
std::string MakeFolders(const fs::path& dir) {
  fs::path at;
  for (const fs::path& part : dir) {
    at /= part;
    struct stat st;
    if (stat(at.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return at.string() + " is not a folder";
      continue;
    }
    if (errno != ENOENT) return at.string() + ": " + std::strerror(errno);
    if (mkdir(at.c_str(), 0755) != 0 && errno != EEXIST)
      return "cannot make folder " + at.string() + ": " + std::strerror(errno);
    Log::Info("Created folder for screenshots: " + at.string());
  }
  return {};
}

std::string ParentProblem(const fs::path& parent, bool make_folders) {
  if (parent.empty()) return {};
  struct stat st;
  if (stat(parent.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? std::string() : parent.string() + " is not a folder";
  return make_folders ? MakeFolders(parent) : std::string();
}

}  // namespace

std::string ScreenshotFileProblem(const std::string& path, bool make_folders) {
  if (path.empty()) return "no path";
  bool missing = false;
  if (std::string why = WhatIsThere(path, false, missing); !why.empty()) return why;
  return ParentProblem(fs::path(path).parent_path(), make_folders);
}

std::string ScreenshotFolderProblem(const std::string& dir, bool make_folders) {
  if (dir.empty()) return "no path";
  bool missing = false;
  if (std::string why = WhatIsThere(dir, true, missing); !why.empty()) return why;
  if (!missing) return {};
  return make_folders ? MakeFolders(dir) : ParentProblem(fs::path(dir).parent_path(), false);
}

bool ReplaceScreenshotFile(const std::string& path, const std::function<bool(const std::string& tmp)>& write,
                           std::string& why) {
  why = ScreenshotFileProblem(path, true);
  if (!why.empty()) return false;
  // A fresh name made by mkstemp: nothing planted at "PATH.tmp" is written through.
  std::vector<char> name(path.begin(), path.end());
  const char suffix[] = ".XXXXXX";
  name.insert(name.end(), suffix, suffix + sizeof suffix);
  int fd = mkstemp(name.data());
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  fchmod(fd, 0644);
  close(fd);
  std::string tmp(name.data());
  errno = 0;
  bool ok = write(tmp);
  if (!ok) {
    why = std::string("cannot write the picture") + (errno ? std::string(": ") + std::strerror(errno) : "");
  } else if (why = ScreenshotFileProblem(path, false); !why.empty()) {
    ok = false;  // something else appeared at the path meanwhile
  } else if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    why = std::strerror(errno);
    ok = false;
  }
  if (!ok) unlink(tmp.c_str());
  return ok;
}

bool ReplaceScreenshotFile(const std::string& path, const std::string& bytes, std::string& why) {
  // Plain write(2): the reason of a failure is errno, which a stream may not keep.
  return ReplaceScreenshotFile(
      path,
      [&bytes](const std::string& tmp) {
        int fd = open(tmp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0) return false;
        size_t done = 0;
        while (done < bytes.size()) {
          ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
          if (n < 0 && errno == EINTR) continue;
          if (n <= 0) {
            if (n == 0) errno = EIO;
            break;
          }
          done += static_cast<size_t>(n);
        }
        bool ok = done == bytes.size();
        int saved = errno;
        if (close(fd) != 0 && ok) return false;
        errno = saved;
        return ok;
      },
      why);
}

}  // namespace engine
