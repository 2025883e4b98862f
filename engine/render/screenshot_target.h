#pragma once
// Where a screenshot may go. A picture replaces only a regular file, or makes
// a missing one; a device, pipe, socket, folder or link at the path is never
// written through or renamed over. Missing parent folders are made, and each
// one made is named in a log line.
#include <functional>
#include <string>

namespace engine {

// Empty when a picture may be written at `path`, else why not ("it is a device").
// With `make_folders`, missing parent folders are created.
std::string ScreenshotFileProblem(const std::string& path, bool make_folders);
// The same for the folder of "frame_NNNNNN.png" pictures: it must be a folder, or missing.
std::string ScreenshotFolderProblem(const std::string& dir, bool make_folders);
// Writes through `write` into a new temporary file beside `path`, then renames
// it over `path` once `path` still passes the check. False with `why` otherwise.
bool ReplaceScreenshotFile(const std::string& path, const std::function<bool(const std::string& tmp)>& write,
                           std::string& why);
// The same with the picture's bytes; a failed write says why ("No space left on device").
bool ReplaceScreenshotFile(const std::string& path, const std::string& bytes, std::string& why);

}  // namespace engine
