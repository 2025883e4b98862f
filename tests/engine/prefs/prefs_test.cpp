/*
 * Checks how the preference store moves between memory and its files: prefs.json, the backup of
 * the previous save, and the copy of a damaged file set aside. Prefs is static, so the fixture
 * gives each test its own directory and closes the store afterwards. Two ways of reloading are
 * used on purpose: Close writes unsaved changes first, while Open on an open store drops them and
 * reads the disk again. Tests that need to see the disk state after a failed save therefore call
 * Open without Close.
 */
#include "engine/prefs/prefs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace fs = std::filesystem;
using engine::Prefs;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    // The process id separates test runs going on at once, and the counter separates tests within
    // one process.
    dir_ = fs::temp_directory_path() / ("vexo_prefs_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    fs::create_directories(dir_);
    engine::Log::SetEcho(false);
    // Subscribed before a test opens the store, so errors logged while loading are caught too.
    // Warnings and plain messages are ignored.
    listener_ = engine::Log::Subscribe([this](const std::string& m, const std::string&, engine::LogType t) {
      if (t == engine::LogType::Error) errors_.push_back(m);
    });
  }
  void TearDown() override {
    // Close comes first because it may still write to dir_ and log errors to the listener, which
    // captures this fixture.
    Prefs::Close();
    engine::Log::Unsubscribe(listener_);
    engine::Log::SetEcho(true);
    // With an error code, remove_all reports a failed cleanup there instead of throwing out of
    // TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path File(const char* name = "prefs.json") const { return dir_ / name; }
  // Replaces the whole file. The temporary stream closes at the end of the statement, so the text
  // is on disk before the next Open. Binary mode keeps the bytes exact for the comparisons with
  // Read.
  void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  fs::path dir_;
  int listener_ = 0;
  std::vector<std::string> errors_;
};

TEST_F(PrefsTest, ValuesSurviveCloseAndOpen) {
  Prefs::Open(dir_);
  Prefs::SetInt("Stars", 42);
  // The lowest int, written as a subtraction because 2147483648 does not fit in an int before the
  // minus sign applies.
  Prefs::SetInt("Low", -2147483647 - 1);
  Prefs::SetFloat("Volume", 0.1f);
  Prefs::SetString("Name", "Анна \"quoted\"");
  Prefs::SetString("Gone", "x");
  Prefs::DeleteKey("Gone");
  Prefs::Close();
  EXPECT_FALSE(Prefs::HasKey("Stars"));  // a closed store starts clean

  Prefs::Open(dir_);
  EXPECT_EQ(Prefs::GetInt("Stars"), 42);
  EXPECT_EQ(Prefs::GetInt("Low"), -2147483647 - 1);
  // Exact equality is intended: 0.1f has no exact binary form, so the file must hold enough digits
  // to give back the same float.
  EXPECT_EQ(Prefs::GetFloat("Volume"), 0.1f);
  EXPECT_EQ(Prefs::GetString("Name"), "Анна \"quoted\"");
  EXPECT_FALSE(Prefs::HasKey("Gone"));
  EXPECT_TRUE(errors_.empty());

  // The documented layout, so other tools can read it.
  auto doc = nlohmann::json::parse(Read(File()));
  EXPECT_EQ(doc["int"]["Stars"], 42);
  EXPECT_EQ(doc["string"]["Name"], "Анна \"quoted\"");
}

TEST_F(PrefsTest, NothingIsWrittenBeforeSave) {
  Prefs::Open(dir_);
  Prefs::SetInt("A", 1);
  EXPECT_FALSE(fs::exists(File()));
  ASSERT_TRUE(Prefs::Save());
  EXPECT_TRUE(fs::exists(File()));
  EXPECT_FALSE(fs::exists(File("prefs.json.bak")));  // nothing to back up yet
  Prefs::SetInt("A", 2);
  ASSERT_TRUE(Prefs::Save());
  // Opened without Close, so the 2 below can come from the file alone. The second save turned the
  // first file, with A as 1, into the backup.
  Prefs::Open(dir_);
  EXPECT_EQ(Prefs::GetInt("A"), 2);
  EXPECT_EQ(nlohmann::json::parse(Read(File("prefs.json.bak")))["int"]["A"], 1);
}

TEST_F(PrefsTest, SavesWriteOnlyWhatChanged) {
  Prefs::Open(dir_);
  Prefs::SetInt("A", 1);
  Prefs::SetString("S", "x");
  ASSERT_TRUE(Prefs::Save());
  // With the file gone, a save that writes shows up as a new file.
  auto written = [&](auto change) {
    // Removing a file that is already gone is no error, so calls can follow one another. Save also
    // returns true when it had nothing to write, which is why the file's existence is the answer.
    fs::remove(File());
    change();
    EXPECT_TRUE(Prefs::Save());
    return fs::exists(File());
  };
  EXPECT_FALSE(written([] {}));
  EXPECT_FALSE(written([] { Prefs::SetInt("A", 1); }));  // the same value
  EXPECT_FALSE(written([] { Prefs::DeleteKey("Missing"); }));
  EXPECT_TRUE(written([] { Prefs::SetInt("A", 2); }));
  EXPECT_TRUE(written([] { Prefs::SetFloat("A", 2.0f); }));  // same number, another type
  EXPECT_TRUE(written([] { Prefs::DeleteKey("S"); }));
  fs::remove(File());
  Prefs::Close();
  EXPECT_FALSE(fs::exists(File())) << "nothing left to save at the end";

  // A store read from disk is clean; a failed save keeps it dirty.
  Write(File(), R"({"int": {"B": 1}})");
  Prefs::Open(dir_);
  // This also removes the file, so B now lives in memory alone until Close writes it below.
  EXPECT_FALSE(written([] {}));
  Prefs::SetInt("B", 3);
  // The failure hits one write. Save fails and leaves the change pending, then Close tries again
  // and succeeds, so 3 is found after reopening.
  Prefs::FailNextWriteForTest();
  EXPECT_FALSE(Prefs::Save());
  Prefs::Close();
  Prefs::Open(dir_);
  EXPECT_EQ(Prefs::GetInt("B"), 3);
}

TEST_F(PrefsTest, TypeMismatchGivesDefault) {
  Prefs::Open(dir_);
  Prefs::SetInt("I", 7);
  Prefs::SetFloat("F", 2.5f);
  Prefs::SetString("S", "text");
  // The stored 7 is not converted to 7.0. Defaults of -1 tell a mismatch apart from a plain zero.
  EXPECT_EQ(Prefs::GetFloat("I", -1.0f), -1.0f);
  EXPECT_EQ(Prefs::GetString("I", "d"), "d");
  EXPECT_EQ(Prefs::GetInt("F", -1), -1);
  EXPECT_EQ(Prefs::GetInt("S", -1), -1);
  EXPECT_EQ(Prefs::GetFloat("Missing", 3.0f), 3.0f);
  // Setting another type replaces the key, and that survives a save.
  Prefs::SetString("I", "now text");
  Prefs::Close();
  Prefs::Open(dir_);
  EXPECT_EQ(Prefs::GetInt("I", -1), -1);
  EXPECT_EQ(Prefs::GetString("I"), "now text");
}

TEST_F(PrefsTest, FailedWriteLeavesPreviousFileIntact) {
  Prefs::Open(dir_);
  Prefs::SetInt("Coins", 10);
  ASSERT_TRUE(Prefs::Save());
  const std::string before = Read(File());

  Prefs::SetInt("Coins", 99);
  Prefs::FailNextWriteForTest();
  EXPECT_FALSE(Prefs::Save());
  EXPECT_EQ(errors_.size(), 1u);
  // The old file must match byte for byte, not just parse to the same values.
  EXPECT_EQ(Read(File()), before);

  // As after a crash: the half-written temporary file is ignored.
  Prefs::Open(dir_);
  // Open discarded the unsaved 99 and read 10 from the untouched file. Close here would have
  // written 99 first.
  EXPECT_EQ(Prefs::GetInt("Coins"), 10);
}

TEST_F(PrefsTest, CorruptFileFallsBackToBackup) {
  Prefs::Open(dir_);
  Prefs::SetInt("Level", 3);
  ASSERT_TRUE(Prefs::Save());
  Prefs::SetInt("Level", 4);
  ASSERT_TRUE(Prefs::Save());  // backup holds 3
  Prefs::Open(dir_);

  // A cut-off document, an empty file, a valid document that is not an object, and an object whose
  // "int" section is a number. The last two parse as JSON yet must still count as corrupt.
  for (const char* bad : {"{\"int\": {\"Level\": 4", "", "[1, 2]", "{\"int\": 5}"}) {
    SCOPED_TRACE(bad);
    // Cleared each round so that exactly one error per bad file can be demanded.
    errors_.clear();
    Write(File(), bad);
    Prefs::Open(dir_);
    EXPECT_EQ(Prefs::GetInt("Level"), 3);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("corrupt"), std::string::npos) << errors_[0];
    EXPECT_EQ(Read(File("prefs.json.corrupt")), bad);  // kept aside for inspection
    EXPECT_TRUE(fs::exists(File("prefs.json.bak")));
  }

  // Saving after a fallback keeps the good backup and writes a good file.
  Prefs::SetInt("Level", 5);
  ASSERT_TRUE(Prefs::Save());
  Prefs::Open(dir_);
  EXPECT_EQ(Prefs::GetInt("Level"), 5);
  EXPECT_EQ(nlohmann::json::parse(Read(File("prefs.json.bak")))["int"]["Level"], 3);
}

TEST_F(PrefsTest, CorruptFileWithoutBackupGivesEmptyStore) {
  // The hex escape ends at the g, which is not a hex digit, so the file starts with byte 1
  // followed by "garbage".
  Write(File(), "\x01garbage");
  Prefs::Open(dir_);
  EXPECT_FALSE(Prefs::HasKey("Level"));
  EXPECT_EQ(Prefs::GetInt("Level", 8), 8);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_TRUE(fs::exists(File("prefs.json.corrupt")));

  // A corrupt backup as well: still empty, one more error, the backup left in place.
  Write(File(), "");
  Write(File("prefs.json.bak"), "{");
  errors_.clear();
  Prefs::Open(dir_);
  EXPECT_FALSE(Prefs::HasKey("Level"));
  // One error for the main file and one for the backup.
  EXPECT_EQ(errors_.size(), 2u);
  EXPECT_EQ(Read(File("prefs.json.bak")), "{");
}

TEST_F(PrefsTest, BadValuesInAGoodFileAreSkipped) {
  // Big exceeds the int maximum of 2147483647, R is not whole, N is null and T is a number among
  // strings. F is a whole number but still a valid float. A bad value costs its own key, not the
  // file.
  Write(File(), R"({"int": {"A": 1, "Big": 99999999999, "R": 1.5}, "float": {"F": 2, "N": null},
                    "string": {"S": "s", "T": 3}})");
  Prefs::Open(dir_);
  EXPECT_EQ(Prefs::GetInt("A"), 1);
  EXPECT_FALSE(Prefs::HasKey("Big"));
  EXPECT_FALSE(Prefs::HasKey("R"));
  EXPECT_EQ(Prefs::GetFloat("F"), 2.0f);
  EXPECT_FALSE(Prefs::HasKey("N"));
  EXPECT_EQ(Prefs::GetString("S"), "s");
  EXPECT_FALSE(Prefs::HasKey("T"));
  // Without a backup nothing brings them back, but the file is kept aside.
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("kept as prefs.json.corrupt"), std::string::npos) << errors_[0];
  EXPECT_NE(Read(File("prefs.json.corrupt")).find("99999999999"), std::string::npos);
}

TEST_F(PrefsTest, AnUnreadableKeyIsTakenFromTheBackupAndTheFileKeptAside) {
  Prefs::Open(dir_);
  Prefs::SetInt("countStars", 2);
  Prefs::SetInt("day", 4);
  ASSERT_TRUE(Prefs::Save());
  Prefs::SetInt("day", 5);
  ASSERT_TRUE(Prefs::Save());  // the backup holds countStars 2, day 4
  Prefs::Close();
  // countStars is text where a number belongs, and so is lost, which the backup does not have
  // either. Merging goes key by key: countStars comes back as 2, day stays at the file's 5 rather
  // than the backup's 4, and lost is absent.
  const std::string bad = R"({"int": {"countStars": "2", "day": 5, "lost": "x"}, "string": {"name": "Kim"}})";
  Write(File(), bad);

  Prefs::Open(dir_);
  EXPECT_EQ(Prefs::GetInt("countStars"), 2);  // from the backup
  EXPECT_EQ(Prefs::GetInt("day"), 5);         // the file's own, newer value
  EXPECT_EQ(Prefs::GetString("name"), "Kim");
  EXPECT_FALSE(Prefs::HasKey("lost"));
  EXPECT_EQ(Read(File("prefs.json.corrupt")), bad);
  // The mended store is on disk at once, and the good backup untouched.
  auto file = nlohmann::json::parse(Read(File()));
  EXPECT_EQ(file["int"]["countStars"], 2);
  EXPECT_EQ(file["int"]["day"], 5);
  EXPECT_EQ(nlohmann::json::parse(Read(File("prefs.json.bak")))["int"]["countStars"], 2);

  // Later saves and a crash-free restart keep every value.
  Prefs::SetInt("day", 6);
  ASSERT_TRUE(Prefs::Save());
  Prefs::Close();
  Prefs::Open(dir_);
  EXPECT_EQ(Prefs::GetInt("countStars"), 2);
  EXPECT_EQ(Prefs::GetInt("day"), 6);
  EXPECT_EQ(Prefs::GetString("name"), "Kim");
}

TEST_F(PrefsTest, RealsBeyondTheFloatRangeAreClampedAndNeverSavedAsNull) {
  // The largest float is about 3.4e38, so 1e39 and -1e300 fit a double but not a float.
  Write(File(), R"({"float": {"Huge": 1e39, "Low": -1e300, "Fine": 0.25}})");
  Prefs::Open(dir_);
  constexpr float kMax = std::numeric_limits<float>::max();
  EXPECT_EQ(Prefs::GetFloat("Huge"), kMax);
  EXPECT_EQ(Prefs::GetFloat("Low"), -kMax);
  // JSON has no infinity or NaN, and the JSON library writes them as null, which would be skipped
  // as a bad value on the next load. They are refused when set.
  Prefs::SetFloat("Fine", std::numeric_limits<float>::infinity());
  Prefs::SetFloat("New", std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(Prefs::GetFloat("Fine"), 0.25f);  // refused: the previous value stays
  EXPECT_FALSE(Prefs::HasKey("New"));
  EXPECT_TRUE(Prefs::Save());
  EXPECT_EQ(Read(File()).find("null"), std::string::npos);
  Prefs::Open(dir_);
  EXPECT_EQ(Prefs::GetFloat("Huge"), kMax);
  EXPECT_EQ(Prefs::GetFloat("Low"), -kMax);
  EXPECT_EQ(Prefs::GetFloat("Fine"), 0.25f);
}

TEST_F(PrefsTest, InvalidUtf8TextStillSaves) {
  Prefs::Open(dir_);
  Prefs::SetInt("Keep", 1);
  // Byte 0xff cannot occur in UTF-8, and the JSON library by default throws on such text when
  // writing. The literal is split because b is a hex digit and would join the escape. The test
  // asks that the key and its neighbour survive, not that the bytes come back unchanged.
  Prefs::SetString("Raw", std::string("a\xff"
                                      "b"));
  EXPECT_TRUE(Prefs::Save());
  Prefs::Open(dir_);
  EXPECT_EQ(Prefs::GetInt("Keep"), 1);
  EXPECT_TRUE(Prefs::HasKey("Raw"));
}

}  // namespace
