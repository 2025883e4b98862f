/*
 * Runs the audio engine against a frame clock that each test steps by hand, so playback positions
 * and end times can be checked to the exact frame of 1/60 s. Input clips come from WAV bytes
 * assembled here, an Ogg fixture on disk, or constant-valued sample buffers. A typical test puts a
 * clip on an AudioSource, starts it, then either steps the engine and reads time and state, or
 * calls AudioMixer::Render and compares the mixed samples. The fixture holds the engine and the
 * list of clips to destroy, and the clips must go while that engine still exists.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_tweens.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "tests/support/test_engine.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// RIFF fields are little-endian, so the low byte goes first: 0x1234 is written as 34 12.
void Put16(std::string& s, uint16_t v) {
  s.push_back(char(v & 0xff));
  s.push_back(char(v >> 8));
}
void Put32(std::string& s, uint32_t v) {
  for (int k = 0; k < 4; ++k) s.push_back(char((v >> (8 * k)) & 0xff));
}

// A PCM WAV file written by hand: `samples` are interleaved integer samples.
std::string MakeWav(int channels, int rate, int bits, const std::vector<int>& samples) {
  std::string data;
  for (int v : samples) {
    // WAV stores 8-bit samples unsigned with 128 as silence, but 16-bit samples as signed two's
    // complement, so -16384 goes out as 0xC000.
    if (bits == 8)
      data.push_back(char(uint8_t(v)));
    else
      Put16(data, uint16_t(int16_t(v)));
  }
  std::string w = "RIFF";
  // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data
  // chunk header, then the samples. That is 36 plus the data.
  Put32(w, uint32_t(36 + data.size()));
  w += "WAVEfmt ";
  Put32(w, 16);
  // Format tag 1 means uncompressed integer PCM.
  Put16(w, 1);
  Put16(w, uint16_t(channels));
  Put32(w, uint32_t(rate));
  // Bytes per second, then bytes per frame: 44100 Hz stereo at 16 bits gives 176400 and 4.
  Put32(w, uint32_t(rate * channels * bits / 8));
  Put16(w, uint16_t(channels * bits / 8));
  Put16(w, uint16_t(bits));
  w += "data";
  Put32(w, uint32_t(data.size()));
  return w + data;
}

std::string Fixture(const char* name) { return std::string(VEXO_SOURCE_DIR) + "/tests/engine/audio/data/" + name; }

void WriteFile(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// A constant-valued clip, to read the mix back.
AudioClip* Dc(float value, int frames, int rate = 1000) {
  // At the default rate of 1000 one sample frame lasts a millisecond, so 1000 frames are one
  // second and 0.5 s is sample 500.
  return AudioClip::Create("dc", frames, 1, rate, std::vector<float>(size_t(frames), value));
}

class AudioTest : public ::testing::Test {
 protected:
  engine::testing::TestEngine te;
  AudioSource* MakeSource(AudioClip* clip, const char* name = "Speaker") {
    SceneObject* o = SceneObject::Create(name);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = clip;
    return s;
  }
  std::vector<Object*> owned;
  // Runs before the members are destroyed, so the engine is still there when the clips go. A test
  // that destroys an owned clip itself must take it out of the list first, or it would be
  // destroyed twice here.
  void TearDown() override {
    for (Object* o : owned) DestroyImmediate(o);
  }
  AudioClip* Own(AudioClip* c) {
    owned.push_back(c);
    return c;
  }
};

struct WavCase {
  int channels, rate, bits, frames;
  int first;
  float first_expected;
};

// Samples are scaled to -1..1. In 16 bits 16384 / 32768 is 0.5; in 8 bits the midpoint comes off
// first, so (192 - 128) / 128 is 0.5 as well.
TEST_F(AudioTest, ClipLengthIsExactForWavAndOgg) {
  const WavCase cases[] = {
      {1, 22050, 16, 11025, 16384, 0.5f},
      {2, 44100, 16, 4410, -16384, -0.5f},
      {1, 8000, 8, 1000, 192, 0.5f},
  };
  fs::path dir = fs::path(te.data_dir()) / "wav";
  for (const WavCase& c : cases) {
    SCOPED_TRACE(c.rate);
    // The filler is silence in the given format, and one sample per channel is needed for each
    // frame.
    std::vector<int> s(size_t(c.frames * c.channels), c.bits == 8 ? 128 : 0);
    s[0] = c.first;
    fs::path p = dir / ("clip" + std::to_string(c.rate) + ".wav");
    WriteFile(p, MakeWav(c.channels, c.rate, c.bits, s));
    AudioClip* clip = Own(AudioClip::LoadFromFile(p.string()));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "clip" + std::to_string(c.rate));
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), c.rate);
    EXPECT_EQ(clip->samples(), c.frames);
    // Compared without tolerance: the division is done in double and rounded to float once, so the
    // clip's length has to match to the last bit.
    EXPECT_EQ(clip->length(), float(double(c.frames) / c.rate));
    EXPECT_NEAR(clip->data()[0], c.first_expected, 1e-3);
  }
  AudioClip* ogg = Own(AudioClip::LoadFromFile(Fixture("tone.ogg")));
  ASSERT_NE(ogg, nullptr);
  EXPECT_EQ(ogg->channels(), 1);
  EXPECT_EQ(ogg->frequency(), 44100);
  EXPECT_EQ(ogg->samples(), 22050);
  EXPECT_EQ(ogg->length(), 0.5f);
  float peak = 0;
  // Nothing has played this clip, so data() must supply decoded samples by itself; an empty result
  // would leave the peak at 0.
  for (float v : ogg->data()) peak = std::max(peak, std::abs(v));
  EXPECT_NEAR(peak, 0.5f, 0.05f);
}

// Names are relative to the Resources folder and drop the extension. LoadAll goes into subfolders,
// skips the text file and sorts by name, which puts "deep/c.beep" last.
TEST_F(AudioTest, ResourcesLoadClipsByPathAndFolderInNameOrder) {
  fs::path root = fs::path(te.data_dir()) / "content";
  std::string ogg;
  ASSERT_TRUE(ReadFile(Fixture("tone.ogg"), ogg));
  WriteFile(root / "Resources/Sounds/b_tone.ogg", ogg);
  WriteFile(root / "Resources/Sounds/a_click.wav", MakeWav(1, 1000, 16, std::vector<int>(250, 0)));
  WriteFile(root / "Resources/Sounds/notes.txt", "not a sound");
  WriteFile(root / "Resources/Sounds/deep/c.beep.wav", MakeWav(1, 1000, 16, std::vector<int>(100, 0)));
  Resources::SetRoot(root.string());
  std::vector<AudioClip*> all = Resources::LoadAll<AudioClip>("Sounds");
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->name(), "Sounds/a_click");
  EXPECT_EQ(all[0]->length(), 0.25f);
  EXPECT_EQ(all[1]->name(), "Sounds/b_tone");
  EXPECT_EQ(all[2]->name(), "Sounds/deep/c.beep");  // only the last extension goes
  // Pointers are compared, not contents: a single load must return the very clip that LoadAll
  // created.
  EXPECT_EQ(Resources::Load<AudioClip>("Sounds/b_tone"), all[1]);
  // The folder written other ways names the same clips.
  for (const char* folder : {"Sounds/", "./Sounds", "Sounds//"})
    EXPECT_EQ(Resources::LoadAll<AudioClip>(folder), all) << folder;
}

TEST_F(AudioTest, CorruptFilesLogAndGiveNoClip) {
  std::string wav = MakeWav(1, 1000, 16, std::vector<int>(100, 0));
  const std::pair<const char*, std::string> cases[] = {
      {"empty.wav", ""},
      {"cut.wav", wav.substr(0, 30)},
      {"noise.ogg", std::string(200, '\x5a')},
      {"cut.ogg", std::string("OggS") + std::string(40, '\0')},
      {"tone.mp3", "ID3"},
  };
  for (auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    fs::path p = fs::path(te.data_dir()) / "bad" / name;
    WriteFile(p, bytes);
    // Cleared for each case, so a message left by the previous file cannot satisfy the check.
    te.ClearLog();
    EXPECT_EQ(AudioClip::LoadFromFile(p.string()), nullptr);
    EXPECT_TRUE(te.HasLogContaining("Cannot decode audio clip '" + p.string() + "'"));
  }
  // A file that can't be opened is reported as unreadable, with a different message from one whose
  // bytes don't decode.
  EXPECT_EQ(AudioClip::LoadFromFile("/nonexistent/x.wav"), nullptr);
  EXPECT_TRUE(te.HasLog("Cannot read audio clip '/nonexistent/x.wav'"));
}

TEST_F(AudioTest, NaturalEndStopsAtTheRightFrameOnTheFrameClock) {
  ASSERT_EQ(AudioMixer::mode(), AudioMixer::Mode::FrameClock);
  AudioClip* clip = Own(Dc(0.1f, 22050, 44100));  // 0.5 s = 30 frames of 1/60 s
  AudioSource* s = MakeSource(clip);
  std::vector<long> ended_at;
  s->on_end = [&] { ended_at.push_back(Time::frame_count()); };
  long start = Time::frame_count();
  s->Play();
  EXPECT_TRUE(s->is_playing());
  EXPECT_EQ(s->time(), 0.0f);
  Time::set_time_scale(0);  // sound follows unscaled time
  te.Step(29);
  EXPECT_TRUE(s->is_playing());
  EXPECT_NEAR(s->time(), 29 / 60.0f, 1e-4);
  te.Step(1);
  EXPECT_FALSE(s->is_playing());
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_EQ(s->time_samples(), 0);
  // The callback must come in the very frame in which the clip runs out, the 30th after Play, and
  // the steps below must not fire it again.
  EXPECT_EQ(ended_at, (std::vector<long>{start + 30}));
  te.Step(5);
  EXPECT_EQ(ended_at.size(), 1u);

  // Double pitch ends in half the frames; a looping clip never ends.
  s->pitch = 2;
  s->Play();
  // At pitch 2 the half second of sound takes 0.25 s, which is 15 frames.
  te.Step(15);
  EXPECT_FALSE(s->is_playing());
  s->pitch = 1;
  s->loop = true;
  s->Play();
  // 45 frames are 0.75 s, so the 0.5 s clip has wrapped once and stands at 0.25 s. The wrap
  // doesn't count as an end: the two callbacks are those of the earlier plays.
  te.Step(45);
  EXPECT_TRUE(s->is_playing());
  EXPECT_NEAR(s->time(), 0.25f, 1e-3);
  EXPECT_EQ(ended_at.size(), 2u);
}

// The length is known before any decoding, and decoding must yield the same count, otherwise the
// end frame would shift on the first play.
TEST_F(AudioTest, OggIsDecodedOnFirstPlayAndKeepsItsHeaderLength) {
  AudioClip* ogg = Own(AudioClip::LoadFromFile(Fixture("tone.ogg")));
  ASSERT_NE(ogg, nullptr);
  EXPECT_FALSE(ogg->decoded());
  EXPECT_EQ(ogg->samples(), 22050);  // 0.5 s = 30 frames of 1/60 s
  AudioSource* s = MakeSource(ogg);
  std::vector<long> ended_at;
  s->on_end = [&] { ended_at.push_back(Time::frame_count()); };
  long start = Time::frame_count();
  s->Play();
  EXPECT_TRUE(ogg->decoded());
  EXPECT_EQ(ogg->samples(), 22050);
  EXPECT_EQ(ogg->data().size(), 22050u);
  te.Step(29);
  EXPECT_TRUE(s->is_playing());
  te.Step(1);
  EXPECT_FALSE(s->is_playing());
  EXPECT_EQ(ended_at, (std::vector<long>{start + 30}));

  // A scene change gives the samples back once a round passed without a
  // play, even mid-play (the source keeps its own); the next play decodes again.
  s->Play();
  // The first call only closes the round in which the clip was played. The second finds no play
  // since then and frees the samples, hence a result above 0.
  AudioClip::ReleaseUnused();
  EXPECT_TRUE(ogg->decoded());
  EXPECT_GT(AudioClip::ReleaseUnused(), 0u);
  EXPECT_FALSE(ogg->decoded());
  EXPECT_EQ(ogg->samples(), 22050);
  te.Step(10);
  EXPECT_TRUE(s->is_playing());
  s->Play();
  EXPECT_TRUE(ogg->decoded());
  EXPECT_EQ(ogg->data().size(), 22050u);
}

// A listener pause freezes the position but leaves is_playing true, while a source that ignores it
// runs on: 6 + 12 frames are 18 / 60 s. The other source has 6 frames before the pause and 6
// after, so 12 / 60 s.
TEST_F(AudioTest, ListenerPauseKeepsPlayingStateAndPosition) {
  AudioSource* s = MakeSource(Own(Dc(0.1f, 1000)));
  AudioSource* ui = s->scene_object()->AddComponent<AudioSource>();  // a second source on the same object
  ui->clip = s->clip;
  ui->ignore_listener_pause = true;
  s->Play();
  ui->Play();
  te.Step(6);
  float held = s->time();
  AudioListener::set_pause(true);
  te.Step(12);
  EXPECT_TRUE(s->is_playing());
  EXPECT_EQ(s->time(), held);
  EXPECT_NEAR(ui->time(), 18 / 60.0f, 1e-4);
  AudioListener::set_pause(false);
  te.Step(6);
  EXPECT_NEAR(s->time(), 12 / 60.0f, 1e-4);

  // The source's own pause: not playing, position held, resumed by UnPause.
  s->Pause();
  EXPECT_FALSE(s->is_playing());
  te.Step(6);
  EXPECT_NEAR(s->time(), 12 / 60.0f, 1e-4);
  s->UnPause();
  EXPECT_TRUE(s->is_playing());
  // Unlike Pause, Stop rewinds to the start.
  s->Stop();
  EXPECT_FALSE(s->is_playing());
  EXPECT_EQ(s->time(), 0.0f);
}

// Output channel c reads clip channel c % clip channels, for every layout.
TEST_F(AudioTest, ChannelLayoutsMapClipChannelsOntoTheOutput) {
  // Samples are interleaved: each of the 100 frames holds 0.25 for channel 0 and -0.5 for channel
  // 1.
  std::vector<float> lr;
  for (int f = 0; f < 100; ++f) lr.insert(lr.end(), {0.25f, -0.5f});
  AudioClip* stereo = Own(AudioClip::Create("lr", 100, 2, 1000, lr));
  AudioClip* mono = Own(Dc(0.125f, 100));
  struct Case {
    AudioClip* clip;
    int channels;
    std::vector<float> frame;
  };
  for (const Case& c :
       {Case{mono, 1, {0.125f}}, Case{mono, 2, {0.125f, 0.125f}}, Case{mono, 3, {0.125f, 0.125f, 0.125f}},
        Case{stereo, 1, {0.25f}}, Case{stereo, 2, {0.25f, -0.5f}}, Case{stereo, 4, {0.25f, -0.5f, 0.25f, -0.5f}}}) {
    SCOPED_TRACE(c.channels);
    AudioSource* s = MakeSource(c.clip);
    s->loop = true;
    s->Play();
    // Prefilled with 1.0, a value no case expects, so a sample that Render leaves unwritten shows
    // up.
    std::vector<float> out(size_t(150 * c.channels), 1.0f);  // past the end: the loop wraps
    AudioMixer::Render(out.data(), 150, c.channels, 1000);
    // Frame 99 is the last of the first pass and 100 the first after the wrap.
    for (int f : {0, 99, 100, 149})
      for (int k = 0; k < c.channels; ++k) EXPECT_FLOAT_EQ(out[size_t(f * c.channels + k)], c.frame[size_t(k)]);
    // The source loops, so it must go before the next case or it would be added to that mix.
    DestroyImmediate(s->scene_object());
  }
}

TEST_F(AudioTest, PlayOneShotLayersOverTheCurrentClip) {
  AudioClip* music = Own(Dc(0.25f, 1000));
  AudioClip* click = Own(Dc(0.5f, 10));
  AudioSource* s = MakeSource(music);
  s->Play();
  s->PlayOneShot(click, 0.5f);
  EXPECT_EQ(s->clip.get(), music);
  EXPECT_EQ(s->one_shots_playing(), 1);
  std::vector<float> out(40 * 2);
  // Rendering itself moves playback on: 40 frames use up the 10-frame click and put the music at
  // sample 40.
  AudioMixer::Render(out.data(), 40, 2, 1000);
  EXPECT_FLOAT_EQ(out[0], 0.5f);  // 0.25 + 0.5 * 0.5, both channels
  EXPECT_FLOAT_EQ(out[1], 0.5f);
  EXPECT_FLOAT_EQ(out[2 * 20], 0.25f);  // the shot is over
  EXPECT_EQ(s->one_shots_playing(), 0);
  EXPECT_TRUE(s->is_playing());
  EXPECT_EQ(s->time_samples(), 40);

  // Listener volume, mixer group and mute scale the mix; pitch <= 0 is silent and holds.
  AudioMixerGroup* g = AudioMixer::CreateGroup("Music");
  EXPECT_EQ(AudioMixer::CreateGroup("Music"), g);
  g->set_volume(0.5f);
  s->output_audio_mixer_group = g;
  AudioListener::set_volume(0.5f);
  te.Step(1);
  AudioMixer::Render(out.data(), 1, 2, 1000);
  // The clip's 0.25 times group volume 0.5 times listener volume 0.5 is 0.0625.
  EXPECT_FLOAT_EQ(out[0], 0.0625f);
  s->pitch = 0;
  te.Step(1);
  int pos = s->time_samples();
  AudioMixer::Render(out.data(), 10, 2, 1000);
  te.Step(3);
  EXPECT_EQ(out[0], 0.0f);
  EXPECT_EQ(s->time_samples(), pos);
  EXPECT_TRUE(s->is_playing());
}

TEST_F(AudioTest, PlayOnAwakeAndClipChanges) {
  AudioClip* a = Own(Dc(0.1f, 1000));
  AudioClip* b = Own(Dc(0.2f, 1000));
  SceneObject* o = SceneObject::Create("Auto");
  // Inactive while the components are set up, so that the clip and play_on_awake are in place when
  // activation starts playback.
  o->SetActive(false);
  auto* s = o->AddComponent<AudioSource>();
  s->clip = a;
  auto* quiet = o->AddComponent<AudioSource>();
  quiet->clip = a;
  quiet->play_on_awake = false;
  o->SetActive(true);
  EXPECT_TRUE(s->is_playing());
  EXPECT_FALSE(quiet->is_playing());
  o->SetActive(false);
  EXPECT_FALSE(s->is_playing());
  s->Play();  // disabled: refused
  EXPECT_TRUE(te.HasLog("Can not play a disabled audio source"));
  o->SetActive(true);

  // A seek before Play starts there; swapping the clip stops the source.
  s->Stop();
  s->set_time(0.5f);
  s->Play();
  // 0.5 s at 1000 Hz is sample 500.
  EXPECT_EQ(s->time_samples(), 500);
  s->clip = b;
  EXPECT_FALSE(s->is_playing());
  s->Play();
  te.Step(1);
  // Destroying a playing clip stops its sources without harm.
  DestroyImmediate(b);
  // Already destroyed above, so TearDown must not see it.
  owned.erase(std::find(owned.begin(), owned.end(), b));
  te.Step(1);
  EXPECT_FALSE(s->is_playing());
}

TEST_F(AudioTest, VolumeTweenDiesWithItsSource) {
  AudioSource* s = MakeSource(Own(Dc(0.1f, 1000)));
  auto t = DOFade(s, 0, 1).SetEase(Ease::Linear);
  // Half of the one-second fade; with linear easing the volume is then halfway between 1 and 0.
  te.Step(30);
  EXPECT_NEAR(s->volume, 0.5f, 0.02f);
  DestroyImmediate(s->scene_object());
  te.Step(2);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(AudioMixer::source_count(), 0u);
}

}  // namespace
