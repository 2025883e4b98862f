// Clips made from bytes (assets of content bundles): the kind comes from the
// asset name's extension, the clip is named by the file name without it.
#include <filesystem>

#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"

namespace engine {
namespace {
[[maybe_unused]] const bool kClipBytesLoader = [] {
  Resources::RegisterBytesLoader<AudioClip>([](const std::string& name, const std::string& bytes) -> Object* {
    std::filesystem::path p(name);
    std::string ext = p.extension().string();
    if (!ext.empty()) ext.erase(0, 1);
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    AudioClip* clip = AudioClip::Decode(bytes, ext, name);
    if (clip) clip->set_name(p.stem().string());
    return clip;
  });
  return true;
}();
}  // namespace
}  // namespace engine
