/*
 * Makes clips from WAV or OGG bytes and decides when their samples occupy memory. WAV is decoded
 * at once; OGG usually keeps just its bytes and header figures until data() or shared_data() calls
 * EnsureDecoded, which swaps in a ClipData with a stream. ReleaseUnused swaps in an empty ClipData
 * for OGG clips not used in the current round, then starts the next round. Because the ClipData is
 * replaced and not emptied, whoever holds the old pointer keeps valid samples. Static initializers
 * register the loader and the releaser with Resources.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <unordered_set>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace engine {
namespace {

bool DecodeWav(const std::string& bytes, ClipData& out, std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    error = SDL_GetError();
    return false;
  }
  SDL_AudioSpec wav_format{};
  Uint8* buf = nullptr;
  Uint32 len = 0;
  // The 1 hands rw over to SDL for closing, on failure too. The buffer in buf is ours to free with
  // SDL_FreeWAV.
  if (!SDL_LoadWAV_RW(rw, 1, &wav_format, &buf, &len)) {
    error = SDL_GetError();
    return false;
  }
  if (wav_format.channels == 0 || wav_format.freq <= 0) {
    SDL_FreeWAV(buf);
    error = "no channels";
    return false;
  }
  SDL_AudioCVT cvt;
  // Only the sample format changes; channels and rate stay, as the mixer resamples later. A result
  // of 0 means the data is already float, above 0 that a conversion is needed.
  int rc = SDL_BuildAudioCVT(&cvt, wav_format.format, wav_format.channels, wav_format.freq, AUDIO_F32SYS,
                             wav_format.channels, wav_format.freq);
  if (rc < 0) {
    SDL_FreeWAV(buf);
    error = SDL_GetError();
    return false;
  }
  // SDL converts in place, so the buffer must hold the largest stage. 16-bit samples double in
  // size as floats: 1000 bytes in need at least 2000.
  std::vector<Uint8> work(static_cast<size_t>(len) * static_cast<size_t>(std::max(1, cvt.len_mult)));
  std::copy(buf, buf + len, work.begin());
  SDL_FreeWAV(buf);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(len);
  if (rc > 0 && SDL_ConvertAudio(&cvt) < 0) {
    error = SDL_GetError();
    return false;
  }
  size_t bytes_out = rc > 0 ? static_cast<size_t>(cvt.len_cvt) : len;
  size_t count = bytes_out / sizeof(float);
  out.channels = wav_format.channels;
  out.frequency = wav_format.freq;
  // Rounds down to whole frames: 7 floats of stereo give 3 frames, and the resize below keeps 6
  // floats.
  out.frames = static_cast<int>(count / static_cast<size_t>(wav_format.channels));
  out.pcm.resize(static_cast<size_t>(out.frames) * static_cast<size_t>(wav_format.channels));
  std::memcpy(out.pcm.data(), work.data(), out.pcm.size() * sizeof(float));
  return true;
}

std::string LowerExtension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  // "Song.OGG" has to end up as "ogg", since Decode compares the kind exactly. The unsigned char
  // keeps tolower defined for bytes above 127.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
  return ext;
}

// OGG clips, whose samples can be given back; a round runs from one release to the next.
struct ClipRegistry {
  std::mutex mutex;
  std::unordered_set<const AudioClip*> all;
  // Atomic because EnsureDecoded reads it without taking the mutex.
  std::atomic<unsigned> round{1};
};
ClipRegistry& Clips() {
  static ClipRegistry r;
  return r;
}

}  // namespace

const float* ClipData::Samples(int upto) const { return stream ? stream->Pull(upto) : pcm.data(); }

size_t ClipData::bytes() const { return stream ? stream->bytes() : pcm.size() * sizeof(float); }

AudioClip::AudioClip() : data_(std::make_shared<ClipData>()) {}

AudioClip::~AudioClip() {
  // Only clips with encoded bytes were ever put in the registry.
  if (!encoded_) return;
  std::lock_guard lock(Clips().mutex);
  Clips().all.erase(this);
}

size_t AudioClip::ReleaseUnused() {
  ClipRegistry& r = Clips();
  std::lock_guard lock(r.mutex);
  size_t freed = 0;
  for (const AudioClip* c : r.all) {
    // A clip used in round 4 survives the release that ends round 4; if it stays unused in round
    // 5, the next release frees it.
    if (!c->pcm_ready_ || c->used_round_ == r.round) continue;
    freed += c->data_->bytes();
    // A source still playing keeps the old samples through its own pointer.
    auto d = std::make_shared<ClipData>();
    // The header figures carry over, so length() and samples() answer the same after a release.
    d->channels = c->data_->channels;
    d->frequency = c->data_->frequency;
    d->frames = c->data_->frames;
    c->data_ = std::move(d);
    c->pcm_ready_ = false;
  }
  ++r.round;
  return freed;
}

float AudioClip::length() const {
  if (data_->frequency <= 0) return 0;
  return static_cast<float>(static_cast<double>(data_->frames) / data_->frequency);
}

AudioClip* AudioClip::Create(std::string name, int samples, int channels, int frequency, std::vector<float> pcm) {
  auto* c = new AudioClip();
  c->set_name(std::move(name));
  auto& d = *c->data_;
  d.channels = std::max(1, channels);
  d.frequency = std::max(1, frequency);
  d.frames = std::max(0, samples);
  // Pads or cuts to the exact size: 100 samples in 2 channels make 200 floats, whatever was passed
  // in.
  pcm.resize(static_cast<size_t>(d.frames) * static_cast<size_t>(d.channels), 0.0f);
  d.pcm = std::move(pcm);
  return c;
}

AudioClip* AudioClip::Decode(const std::string& bytes, const std::string& kind, const std::string& what) {
  ClipData d;
  std::string error;
  bool ok = false;
  if (kind == "wav")
    ok = DecodeWav(bytes, d, error);
  else if (kind == "ogg")
    // Vorbis waits for its first play, unless its header gives no length
    // (then only decoding tells it).
    ok = audio_detail::ReadOggHeader(bytes, d, error) && (d.frames > 0 || audio_detail::DecodeOgg(bytes, d, error));
  else
    error = "unsupported audio format";
  if (!ok) {
    Log::Error("Cannot decode audio clip '" + what + "': " + error);
    return nullptr;
  }
  auto* c = new AudioClip();
  *c->data_ = std::move(d);
  if (kind == "ogg") {
    c->encoded_ = std::make_shared<const std::string>(bytes);
    // Samples are already present only when the header gave no length and the whole stream had to
    // be decoded to learn it.
    c->pcm_ready_ = !c->data_->pcm.empty();
    std::lock_guard lock(Clips().mutex);
    c->used_round_ = Clips().round;
    Clips().all.insert(c);
  }
  return c;
}

const std::vector<float>& AudioClip::data() const {
  EnsureDecoded();
  if (!data_->stream) return data_->pcm;
  // Decodes whatever is left of the stream, so the first call on a long OGG clip pays for the
  // whole of it.
  const std::vector<float>& all = data_->stream->PullAll();
  std::string error;
  if (data_->stream->TakeError(error)) Log::Error(error);
  return all;
}

std::shared_ptr<const ClipData> AudioClip::shared_data() const {
  // For an OGG clip this sets up a stream object at most; the samples are decoded when the holder
  // reads them.
  EnsureDecoded();
  return data_;
}

void AudioClip::EnsureDecoded() const {
  // Marked before the early return, so playing an already decoded clip also counts as use and
  // protects it from the next release.
  if (encoded_) used_round_ = Clips().round;
  if (pcm_ready_) return;
  // The header's length stands: it is what scenes already waited on, so a
  // stream that decodes shorter is padded with silence, a longer one cut.
  auto d = std::make_shared<ClipData>();
  d->channels = data_->channels;
  d->frequency = data_->frequency;
  d->frames = data_->frames;
  // The stream shares the encoded bytes, so it can go on decoding after this clip is destroyed.
  d->stream = std::make_shared<audio_detail::OggStream>(encoded_, d->channels, d->frames, name());
  data_ = std::move(d);
  pcm_ready_ = true;
}

AudioClip* AudioClip::LoadFromFile(const std::string& path) {
  std::string bytes;
  if (!ReadFile(path, bytes)) {
    Log::Error("Cannot read audio clip '" + path + "'");
    return nullptr;
  }
  AudioClip* c = Decode(bytes, LowerExtension(path), path);
  if (c) c->set_name(std::filesystem::path(path).stem().string());
  return c;
}

std::vector<AudioClip*> AudioClip::LoadAll(const std::string& folder) { return Resources::LoadAll<AudioClip>(folder); }

VEXO_REGISTER(AudioClip, void) {}

// Resource clips are named by their resource path, like every asset.
[[maybe_unused]] static const bool kClipLoader = [] {
  // Extension order decides: with both files present, the .wav is loaded.
  Resources::RegisterLoader<AudioClip>({".wav", ".ogg"},
                                       [](const std::string& file, const std::string& res) -> Object* {
                                         std::string bytes;
                                         if (!ReadFile(file, bytes)) {
                                           Log::Error("Cannot read audio clip '" + file + "'");
                                           return nullptr;
                                         }
                                         // Decode uses the resource path only in its error lines;
                                         // LoadRaw then sets it as the name of a clip that has
                                         // none.
                                         return AudioClip::Decode(bytes, LowerExtension(file), res);
                                       });
  Resources::RegisterReleaser(&AudioClip::ReleaseUnused);
  return true;
}();

}  // namespace engine
