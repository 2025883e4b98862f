/*
 * Checks which clips each kind of audio loader element finds, using real WAV files in a temporary
 * content directory. Content writes the files and then starts an engine on them; a test sets the
 * current language, calls CheckLoadAndGet and compares clip names. The language has to be set
 * before the call, because the elements that follow it choose their folder at that moment.
 */
#include "framework/audio/audio_loader_elements.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "framework/audio/audio_stream.h"
#include "framework/localization/languages.h"
#include "tests/support/test_engine.h"

namespace {

namespace fs = std::filesystem;
using Lang = Languages::Language;

// A short silent 16-bit mono WAV.
void WriteWav(const fs::path& p) {
  fs::create_directories(p.parent_path());
  // 80 frames of 2 bytes make 160 bytes of data, or 10 ms of sound at 8000 Hz.
  const uint32_t rate = 8000, frames = 80, data = frames * 2;
  std::ofstream f(p, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus 160 of data
  // gives 196.
  u32(36 + data);
  f.write("WAVEfmt ", 8);
  u32(16);
  // Format 1 is plain PCM, and the next 1 is the channel count.
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(data);
  std::string zeros(data, '\0');
  f.write(zeros.data(), data);
}

// Owns the temporary directory and the engine reading from it.
struct Content {
  fs::path dir;
  std::unique_ptr<engine::testing::TestEngine> te;
  Content() {
    std::string templ = (fs::temp_directory_path() / "vexo-audio-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer and not a literal.
    dir = ::mkdtemp(templ.data());
    fs::create_directories(dir / "Scenes");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // engine restarts.
    std::ofstream(dir / "build.json") << R"({"scenes": []})";
    for (const char* f : {"English/Teacher/one.wav", "English/Teacher/two.wav", "Russian/Teacher/odin.wav",
                          "English/Numbers/one.wav", "English/Numbers/two.wav", "English/Lines/hello.wav",
                          "English/Lines/bye.wav", "Russian/Lines/hello.wav", "Sounds/NonLanguage/Ding/ding.wav"})
      WriteWav(dir / "Resources" / f);
    fs::create_directories(dir / "Resources/Empty");
    engine::testing::TestEngineOptions o;
    // The engine is held back until content_dir is set; Restart then brings it up on the new
    // directory.
    o.start = false;
    te = std::make_unique<engine::testing::TestEngine>(o);
    te->options().content_dir = dir.string();
    te->Restart();
  }
  ~Content() {
    // The engine goes first, so that it no longer uses the files when they are removed.
    te.reset();
    // The error_code overload reports failure without throwing, which matters inside a destructor.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

// Null entries are kept as the word "null", so an empty list and a list holding a null clip
// compare differently.
std::vector<std::string> Names(const std::vector<engine::AudioClip*>& clips) {
  std::vector<std::string> out;
  for (auto* c : clips) out.push_back(c ? Vexo::Audio::AudioStream::ClipName(c) : "null");
  return out;
}

TEST(AudioLoaderElements, LanguageFoldersWithTheEnglishFallback) {
  Content c;
  Languages::SetLanguage(Lang::Russian);
  ASSERT_EQ(Languages::GetLanguage(), Lang::Russian);
  MultiLanguageAudioElement english_only;
  // Numbers exists in English only, so with Russian set the clips come from the fallback.
  english_only.folderPath = "Numbers";
  EXPECT_EQ(Names(english_only.CheckLoadAndGet()), (std::vector<std::string>{"one", "two"}));
  EXPECT_FALSE(english_only.AudioIsLoaded(Lang::Russian));  // so the next call tries Russian again

  MultiLanguageAudioElement folder;
  folder.folderPath = "Teacher";
  EXPECT_EQ(Names(folder.CheckLoadAndGet()), std::vector<std::string>{"odin"});
  Languages::SetLanguage(Lang::English);
  EXPECT_EQ(Names(folder.CheckLoadAndGet()), (std::vector<std::string>{"one", "two"}));  // follows the language

  MultiLanguageSelectorAudioElement selector;
  // The path without a file adds no entry at all, not even a null one.
  selector.filesPaths = {"Lines/bye", "Lines/missing", "Lines/hello"};
  Languages::SetLanguage(Lang::English);
  EXPECT_EQ(Names(selector.CheckLoadAndGet()), (std::vector<std::string>{"bye", "hello"}));

  MultiLanguageSingleClipAudioElement single;
  single.folderPath = "Lines";
  // This file exists in English only. Unlike the folder element, the single-clip element gives one
  // null entry.
  single.fileName = "bye";
  Languages::SetLanguage(Lang::Russian);
  EXPECT_EQ(Names(single.CheckLoadAndGet()), std::vector<std::string>{"null"});  // loaded, without the fallback

  SingleLanguageAudioElement fixed;
  // The element's own language wins: it loads the Russian clip while English is current.
  fixed.language = Lang::Russian;
  fixed.folderPath = "Teacher";
  Languages::SetLanguage(Lang::English);
  EXPECT_EQ(Names(fixed.CheckLoadAndGet()), std::vector<std::string>{"odin"});

  NoneLanguageAudioElement none;
  // This path starts at Resources, with no language folder in front.
  none.folderPath = "Sounds/NonLanguage/Ding";
  EXPECT_EQ(Names(none.CheckLoadAndGet()), std::vector<std::string>{"ding"});
  none.folderPath = "Empty";
  // An empty folder must give an empty list on repeated calls too, not just on the first.
  none.OnEnable();
  EXPECT_TRUE(none.CheckLoadAndGet().empty());
  EXPECT_TRUE(none.CheckLoadAndGet().empty());
}

}  // namespace
