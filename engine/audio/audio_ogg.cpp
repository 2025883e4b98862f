// stb_vorbis is compiled here and nowhere else.
#include <algorithm>
#include <cstdint>
#include <cstring>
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

namespace {
uint32_t Le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
}  // namespace

// Walks the Ogg pages without setting up a decoder (that costs as much as
// decoding a short clip): the first packet is Vorbis's identification header,
// and the last page's granule position is the stream's length in frames.
bool ReadOggHeader(const std::string& bytes, ClipData& out, std::string& error) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  size_t pos = 0;
  bool first = true;
  uint64_t granule = 0;
  while (pos + 27 <= n && std::memcmp(p + pos, "OggS", 4) == 0) {
    const unsigned char* page = p + pos;
    const size_t segments = page[26];
    if (pos + 27 + segments > n) break;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += page[27 + i];
    if (pos + 27 + segments + body > n) break;  // a cut last page
    const unsigned char* packet = page + 27 + segments;
    if (first) {
      if (body < 30 || packet[0] != 1 || std::memcmp(packet + 1, "vorbis", 6) != 0 || Le32(packet + 7) != 0) break;
      out.channels = packet[11];
      out.frequency = static_cast<int>(Le32(packet + 12));
      first = false;
    }
    const uint64_t g = static_cast<uint64_t>(Le32(page + 6)) | static_cast<uint64_t>(Le32(page + 10)) << 32;
    if (g != ~uint64_t{0}) granule = g;  // -1: no packet ends on this page
    pos += 27 + segments + body;
    if (page[5] & 4) break;  // end of stream
  }
  if (first) {
    error = "not an Ogg Vorbis stream";
    return false;
  }
  if (out.channels <= 0 || out.frequency <= 0) {
    error = "no channels";
    return false;
  }
  if (granule > static_cast<uint64_t>(INT32_MAX)) {
    error = "stream too long";
    return false;
  }
  out.frames = static_cast<int>(granule);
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

namespace {
// Frames a read decodes past what it asked for, so the mixer's small reads
// do not each start a decode.
constexpr int kReadAhead = 4096;
}  // namespace

OggStream::OggStream(std::shared_ptr<const std::string> bytes, int channels, int frames, std::string name)
    : bytes_(std::move(bytes)),
      channels_(std::max(1, channels)),
      frames_(std::max(0, frames)),
      name_(std::move(name)) {}

OggStream::~OggStream() {
  if (vorbis_) stb_vorbis_close(vorbis_);
}

const float* OggStream::Pull(int upto) {
  if (frames_ == 0) return pcm_.data();
  upto = std::clamp(upto, 1, frames_);
  // What is decoded never changes, and the buffer was sized before the
  // first frame was counted ready.
  if (ready() >= upto) return pcm_.data();
  std::lock_guard lock(mu_);
  DecodeTo(upto);
  return pcm_.data();
}

const std::vector<float>& OggStream::PullAll() {
  std::lock_guard lock(mu_);
  DecodeTo(frames_);
  return pcm_;
}

size_t OggStream::bytes() const {
  std::lock_guard lock(mu_);
  return pcm_.size() * sizeof(float);
}

bool OggStream::TakeError(std::string& out) {
  if (!failed_.load(std::memory_order_acquire)) return false;
  std::lock_guard lock(mu_);
  if (error_.empty()) return false;
  out = "Cannot decode audio clip '" + name_ + "': " + error_;
  error_.clear();
  return true;
}

void OggStream::DecodeTo(int upto) {
  int ready = ready_.load(std::memory_order_relaxed);
  if (ready >= upto || frames_ == 0) return;
  const size_t ch = static_cast<size_t>(channels_);
  // Zeros: the silence a stream shorter than its header ends in.
  if (pcm_.empty()) pcm_.resize(static_cast<size_t>(frames_) * ch, 0.0f);
  if (!opened_) {
    opened_ = true;
    int err = 0;
    vorbis_ = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes_->data()),
                                     static_cast<int>(bytes_->size()), &err, nullptr);
    if (!vorbis_) {
      error_ = "not an Ogg Vorbis stream (error " + std::to_string(err) + ")";
      failed_.store(true, std::memory_order_release);
    }
  }
  while (vorbis_ && ready < upto) {
    const int want = std::min(frames_, std::max(upto, ready + kReadAhead)) - ready;
    const int n =
        stb_vorbis_get_samples_float_interleaved(vorbis_, channels_, pcm_.data() + ready * ch, want * channels_);
    if (n > 0) ready += n;
    if (n <= 0 || ready >= frames_) {
      // The end of the stream or of the header's length, whichever comes first.
      stb_vorbis_close(vorbis_);
      vorbis_ = nullptr;
      ready = frames_;
    }
  }
  if (!vorbis_) ready = frames_;
  ready_.store(ready, std::memory_order_release);
}

}  // namespace engine::audio_detail
