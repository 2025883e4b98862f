#include "game/foundation/audio/goods_sounds.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(GoodsSounds, TablesBySpeakerAreCopiesInTheirOwnOrder) {
  // Goods 2 (ball) and the "how much" line of each customer, by table.
  EXPECT_EQ(GoodsSounds::JiraffeGoods()[2], "kwb-19");
  EXPECT_EQ(GoodsSounds::RacoonGoods()[2], "jn-19");
  EXPECT_EQ(GoodsSounds::CatGoods()[2], "pa-29");
  EXPECT_EQ(GoodsSounds::NimsaGoods()[2], "pa-29");
  EXPECT_EQ(GoodsSounds::LumoxGoods()[18], "zvg-33");
  auto& all = GoodsSounds::All();
  EXPECT_EQ(all[1], GoodsSounds::RacoonGoods());
  EXPECT_EQ(all[4], GoodsSounds::LumoxGoods());
  // The counter's customer order: giraffe, cat, raccoon.
  auto& other = GoodsSounds::OtherAll();
  EXPECT_EQ(other[1][1], "pa-17");
  EXPECT_EQ(other[2][1], "jn-7");

  auto saved = all[3][0];
  all[3][0] = "changed";
  EXPECT_EQ(GoodsSounds::NimsaGoods()[0], "pa-37");
  EXPECT_EQ(GoodsSounds::CatGoods()[0], "pa-37");
  all[3][0] = saved;
}

// Every key of the tables has a clip in both shipped languages.
TEST(GoodsSounds, EveryKeyHasItsVoiceLine) {
  namespace fs = std::filesystem;
  fs::path root = fs::path(VEXO_SOURCE_DIR) / "content/Resources/Sounds/MultiLanguage";
  std::vector<std::string> keys;
  for (auto& t : GoodsSounds::All()) keys.insert(keys.end(), t.begin(), t.end());
  for (auto& t : GoodsSounds::OtherAll()) keys.insert(keys.end(), t.begin(), t.end());
  for (const char* lang : {"English", "Russian"})
    for (auto& k : keys) EXPECT_TRUE(fs::exists(root / lang / (k + ".ogg"))) << lang << " " << k;
}

}  // namespace
