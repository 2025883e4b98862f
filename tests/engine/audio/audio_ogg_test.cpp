#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "tests/support/test_engine.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string Fixture() { return std::string(VEXO_SOURCE_DIR) + "/tests/engine/audio/data/tone.ogg"; }

// What a whole decode gives, cut or padded with silence to the header's length.
std::vector<float> WholeDecode(const std::string& bytes, const ClipData& header) {
  ClipData d;
  std::string error;
  EXPECT_TRUE(audio_detail::DecodeOgg(bytes, d, error)) << error;
  d.pcm.resize(size_t(header.frames) * size_t(header.channels), 0.0f);
  return d.pcm;
}

std::shared_ptr<const std::string> Bytes(const std::string& path) {
  auto s = std::make_shared<std::string>();
  EXPECT_TRUE(ReadFile(path, *s)) << path;
  return s;
}

// Every clip the game ships, read in uneven steps (a sample, a few, across the
// read-ahead, past it), comes out sample for sample as a whole decode.
TEST(OggStreamTest, EveryContentClipStreamsTheSamplesOfAWholeDecode) {
  std::vector<fs::path> clips;
  for (const auto& e : fs::recursive_directory_iterator(std::string(VEXO_SOURCE_DIR) + "/content"))
    if (e.is_regular_file() && e.path().extension() == ".ogg") clips.push_back(e.path());
  std::sort(clips.begin(), clips.end());
  ASSERT_GT(clips.size(), 100u);
  clips.push_back(Fixture());
  const int steps[] = {1, 2, 333, 4095, 4097, 20000};
  int streamed = 0;
  for (const fs::path& p : clips) {
    SCOPED_TRACE(p.string());
    auto bytes = Bytes(p.string());
    ClipData header;
    std::string error;
    ASSERT_TRUE(audio_detail::ReadOggHeader(*bytes, header, error)) << error;
    if (header.frames == 0) continue;  // decoded whole when loaded
    const std::vector<float> want = WholeDecode(*bytes, header);
    audio_detail::OggStream s(bytes, header.channels, header.frames, "clip");
    EXPECT_EQ(s.ready(), 0);
    int upto = 0;
    for (int k = 0; upto < header.frames; ++k) {
      upto = std::min(header.frames, upto + steps[k % std::size(steps)]);
      const float* got = s.Pull(upto);
      ASSERT_GE(s.ready(), upto);
      ASSERT_EQ(std::memcmp(got, want.data(), size_t(upto) * size_t(header.channels) * sizeof(float)), 0)
          << "first " << upto << " frames";
    }
    const std::vector<float>& all = s.PullAll();
    ASSERT_EQ(all.size(), want.size());
    EXPECT_EQ(std::memcmp(all.data(), want.data(), want.size() * sizeof(float)), 0);
    EXPECT_FALSE(s.TakeError(error));
    ++streamed;
  }
  EXPECT_GT(streamed, 100);
}

class OggPlayTest : public ::testing::Test {
 protected:
  engine::testing::TestEngine te;
  std::vector<Object*> owned;
  void TearDown() override {
    for (Object* o : owned) DestroyImmediate(o);
  }
  AudioSource* Play(AudioClip* clip) {
    owned.push_back(clip);
    auto* s = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
    s->clip = clip;
    s->Play();
    return s;
  }
};

// On the frame clock nothing listens, so playing decodes nothing; mixing
// decodes a little past what it reads, and reads what a whole decode gives.
TEST_F(OggPlayTest, PlayingDecodesOnlyAsFarAsTheMixReads) {
  AudioClip* ogg = AudioClip::LoadFromFile(Fixture());
  ASSERT_NE(ogg, nullptr);
  AudioSource* s = Play(ogg);
  te.Step(10);
  auto data = ogg->shared_data();
  ASSERT_TRUE(data->stream);
  EXPECT_EQ(data->stream->ready(), 0);
  EXPECT_EQ(AudioClip::ReleaseUnused(), 0u);  // played this round; nothing decoded to give back

  s->Play();  // from the start
  std::vector<float> out(100 * 2);
  AudioMixer::Render(out.data(), 100, 2, 44100);
  EXPECT_GE(data->stream->ready(), 101);
  EXPECT_LT(data->stream->ready(), 22050);
  ClipData header;
  std::string error;
  auto bytes = Bytes(Fixture());
  ASSERT_TRUE(audio_detail::ReadOggHeader(*bytes, header, error));
  const std::vector<float> want = WholeDecode(*bytes, header);
  for (int f = 0; f < 100; ++f) {
    EXPECT_EQ(out[size_t(2 * f)], std::clamp(want[size_t(f)], -1.0f, 1.0f)) << f;
    EXPECT_EQ(out[size_t(2 * f + 1)], out[size_t(2 * f)]);
  }
  EXPECT_EQ(ogg->data(), want);
}

// A stream whose header reads but whose setup does not decode plays silence
// for its header's length and says why once, on the main thread.
TEST_F(OggPlayTest, AStreamThatCannotOpenPlaysSilenceAndLogsOnce) {
  std::string bytes = *Bytes(Fixture());
  size_t setup = bytes.find("\x05vorbis");
  ASSERT_NE(setup, std::string::npos);
  bytes[setup + 6] = 'X';
  AudioClip* bad = AudioClip::Decode(bytes, "ogg", "broken");
  ASSERT_NE(bad, nullptr);
  bad->set_name("broken");
  EXPECT_EQ(bad->samples(), 22050);
  AudioSource* s = Play(bad);
  std::vector<float> out(64 * 2, 1.0f);
  AudioMixer::Render(out.data(), 64, 2, 44100);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
  te.ClearLog();
  te.Step(2);
  EXPECT_EQ(te.CountLog("Cannot decode audio clip 'broken': not an Ogg Vorbis stream (error 20)"), 1);
  EXPECT_TRUE(s->is_playing());
  EXPECT_EQ(bad->data(), std::vector<float>(22050, 0.0f));
}

}  // namespace
