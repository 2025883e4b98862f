#pragma once
// Audio clips: PCM float samples (interleaved) with a channel count and a
// frequency, decoded from WAV (SDL) or OGG Vorbis (stb_vorbis). The samples
// are shared with the mixer, so a clip destroyed while it plays never pulls
// memory from under the audio thread. An OGG clip keeps its compressed bytes;
// a play opens a stream on them that decodes as far as its samples are read
// (the mixer reads a little ahead of where it plays), so no frame decodes a
// whole clip, and on the frame clock, where nothing listens, nothing is
// decoded at all. Its channels, frequency and length come from the stream's
// header, so scenes can wait on a clip's length before it is ever decoded. Its
// samples are given back when a scene change finds the clip unplayed since the
// one before, and decoded again on its next play.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/object.h"

struct stb_vorbis;

namespace engine {

namespace audio_detail {
class OggStream;
}

struct ClipData {
  std::vector<float> pcm;  // interleaved, frames * channels; empty for a stream
  int channels = 1;
  int frequency = 44100;
  int frames = 0;
  // Set when the samples decode as they are read.
  std::shared_ptr<audio_detail::OggStream> stream;

  // The interleaved samples, of which the first `upto` frames (all of them
  // from `frames` on) are there to read; a stream decodes up to there first.
  const float* Samples(int upto) const;
  // Bytes of samples held (a stream's once it started decoding).
  size_t bytes() const;
};

class AudioClip : public Object {
 public:
  AudioClip();
  ~AudioClip() override;
  int channels() const { return data_->channels; }
  int frequency() const { return data_->frequency; }
  // Sample frames per channel.
  int samples() const { return data_->frames; }
  // Seconds: samples / frequency.
  float length() const;
  // The samples, decoded now if they were not yet.
  const std::vector<float>& data() const;
  std::shared_ptr<const ClipData> shared_data() const;
  // False while an OGG clip waits for its (next) play; from then on its
  // samples decode as they are read.
  bool decoded() const { return pcm_ready_; }
  // Gives back the samples of every OGG clip not played since the call
  // before; returns the bytes freed.
  static size_t ReleaseUnused();

  // A clip from samples (interleaved; shorter data is padded with silence).
  static AudioClip* Create(std::string name, int samples, int channels, int frequency, std::vector<float> pcm = {});
  // Decodes a .wav or .ogg file; null with an error line when it cannot.
  // The caller owns the clip (Destroy it). Its name is the file name without extension.
  static AudioClip* LoadFromFile(const std::string& path);
  // Decodes bytes of the given kind ("wav" or "ogg"); `what` names the source in error lines.
  static AudioClip* Decode(const std::string& bytes, const std::string& kind, const std::string& what);
  // Every clip in a resource folder, in name order (Resources::LoadAll).
  static std::vector<AudioClip*> LoadAll(const std::string& folder);

 private:
  void EnsureDecoded() const;

  // Replaced on the main thread only; the mixer keeps the data it was given,
  // whose stream decodes on whichever thread reads it.
  mutable std::shared_ptr<ClipData> data_;
  // OGG bytes, kept to decode again after a release; shared with the streams
  // that decode them, which may outlive the clip.
  std::shared_ptr<const std::string> encoded_;
  mutable bool pcm_ready_ = true;
  mutable unsigned used_round_ = 0;
};

namespace audio_detail {
// An OGG Vorbis stream's channels, frequency and frames, without decoding
// it; false with an error text.
bool ReadOggHeader(const std::string& bytes, ClipData& out, std::string& error);
// OGG Vorbis to interleaved floats; false with an error text.
bool DecodeOgg(const std::string& bytes, ClipData& out, std::string& error);

// An OGG Vorbis stream decoded into a buffer of the header's length as far as
// it is read. Any thread may read it: the decoded part never moves or
// changes, and decoding goes on under the stream's own lock. Its samples are
// those DecodeOgg gives, cut or padded with silence to the header's length.
class OggStream {
 public:
  OggStream(std::shared_ptr<const std::string> bytes, int channels, int frames, std::string name);
  ~OggStream();
  OggStream(const OggStream&) = delete;
  OggStream& operator=(const OggStream&) = delete;

  // The samples with at least the first `upto` frames decoded.
  const float* Pull(int upto);
  // Every sample, decoded to the end.
  const std::vector<float>& PullAll();
  int ready() const { return ready_.load(std::memory_order_acquire); }
  size_t bytes() const;
  // The clip's name and why it could not be decoded, once (the main thread
  // logs it: the mixer's thread may be the one that found it).
  bool TakeError(std::string& out);

 private:
  void DecodeTo(int upto);  // under mu_

  mutable std::mutex mu_;
  std::atomic<int> ready_{0};
  std::atomic<bool> failed_{false};
  std::shared_ptr<const std::string> bytes_;
  int channels_;
  int frames_;
  std::string name_;
  std::vector<float> pcm_;  // sized once, at the first read
  stb_vorbis* vorbis_ = nullptr;
  bool opened_ = false;
  std::string error_;
};
}  // namespace audio_detail

}  // namespace engine
