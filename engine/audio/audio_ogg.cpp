// stb_vorbis is compiled here and nowhere else.
#include <string>

#include "engine/audio/audio_clip.h"

#pragma GCC diagnostic push
#ifdef __clang__
#pragma clang diagnostic ignored "-Wunknown-warning-option"
#endif
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-variable"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#pragma GCC diagnostic ignored "-Wtype-limits"
#pragma GCC diagnostic ignored "-Wshadow"
#include "stb_vorbis.h"
#pragma GCC diagnostic pop

namespace engine::audio_detail {

bool ReadOggHeader(const std::string& bytes, ClipData& out, std::string& error) {
  int err = 0;
  stb_vorbis* v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                         static_cast<int>(bytes.size()), &err, nullptr);
  if (!v) {
    error = "not an Ogg Vorbis stream (error " + std::to_string(err) + ")";
    return false;
  }
  stb_vorbis_info info = stb_vorbis_get_info(v);
  // The last page's granule position: the stream's length in frames.
  unsigned total = stb_vorbis_stream_length_in_samples(v);
  stb_vorbis_close(v);
  if (info.channels <= 0 || info.sample_rate == 0) {
    error = "no channels";
    return false;
  }
  if (total > static_cast<unsigned>(INT32_MAX)) {
    error = "stream too long";
    return false;
  }
  out.channels = info.channels;
  out.frequency = static_cast<int>(info.sample_rate);
  out.frames = static_cast<int>(total);
  out.pcm.clear();
  return true;
}

bool DecodeOgg(const std::string& bytes, ClipData& out, std::string& error) {
  int err = 0;
  stb_vorbis* v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                         static_cast<int>(bytes.size()), &err, nullptr);
  if (!v) {
    error = "not an Ogg Vorbis stream (error " + std::to_string(err) + ")";
    return false;
  }
  stb_vorbis_info info = stb_vorbis_get_info(v);
  if (info.channels <= 0 || info.sample_rate == 0) {
    stb_vorbis_close(v);
    error = "no channels";
    return false;
  }
  unsigned total = stb_vorbis_stream_length_in_samples(v);
  out.channels = info.channels;
  out.frequency = static_cast<int>(info.sample_rate);
  out.pcm.clear();
  out.pcm.reserve(static_cast<size_t>(total) * static_cast<size_t>(info.channels));
  std::vector<float> chunk(4096 * static_cast<size_t>(info.channels));
  long frames = 0;
  for (;;) {
    int n = stb_vorbis_get_samples_float_interleaved(v, info.channels, chunk.data(), static_cast<int>(chunk.size()));
    if (n <= 0) break;
    out.pcm.insert(out.pcm.end(), chunk.begin(), chunk.begin() + static_cast<long>(n) * info.channels);
    frames += n;
  }
  stb_vorbis_close(v);
  out.frames = static_cast<int>(frames);
  return true;
}

}  // namespace engine::audio_detail
