#pragma once
// Audio clips: PCM float samples (interleaved) with a channel count and a
// frequency, decoded from WAV (SDL) or OGG Vorbis (stb_vorbis). The samples
// are shared with the mixer, so a clip destroyed while it plays never pulls
// memory from under the audio thread. An OGG clip keeps its compressed bytes
// and is decoded when its samples are first asked for (playing it); its
// channels, frequency and length come from the stream's header, so scenes can
// wait on a clip's length before it is ever decoded. Its samples are given
// back when a scene change finds the clip unplayed since the one before, and
// decoded again on its next play.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

struct ClipData {
  std::vector<float> pcm;  // interleaved, frames * channels
  int channels = 1;
  int frequency = 44100;
  int frames = 0;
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
  // False while an OGG clip waits for its (next) play.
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

  // Only the main thread decodes; the mixer sees a clip's data only after.
  mutable std::shared_ptr<ClipData> data_;
  mutable std::string encoded_;  // OGG bytes, kept to decode again after a release
  mutable bool pcm_ready_ = true;
  mutable unsigned used_round_ = 0;
};

namespace audio_detail {
// An OGG Vorbis stream's channels, frequency and frames, without decoding
// it; false with an error text.
bool ReadOggHeader(const std::string& bytes, ClipData& out, std::string& error);
// OGG Vorbis to interleaved floats; false with an error text.
bool DecodeOgg(const std::string& bytes, ClipData& out, std::string& error);
}  // namespace audio_detail

}  // namespace engine
