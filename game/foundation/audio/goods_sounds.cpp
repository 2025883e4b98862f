/*
 * Builds the shop story's voice-key tables. Goods joins a speaker's prefix with a shared list of
 * numbers, while the customer lines are written out in full. Each table is a static built on the
 * first call and then returned by reference. All and OtherAll hold copies, so a change made
 * through them does not reach the single-speaker tables.
 */
#include "game/foundation/audio/goods_sounds.h"

namespace {
// Goods order: orange, apple, ball, banana, car, crown, cucumber, dinosaur, drum, horse, kettle, lemon,
// pineapple, plane, ship, spagetti, teddybear, tomato, rocket. The cat's and the mascot's numbers are ten up.
constexpr int kNumbers[GoodsSounds::kGoodsCount] = {27, 25, 19, 30, 14, 22, 26, 17, 20, 16,
                                                    21, 29, 28, 18, 15, 33, 13, 31, 23};

// Entry i is the prefix followed by kNumbers[i] plus the offset. For the orange, at position 0,
// "kwb-" with offset 0 gives "kwb-27", and "pa-" with offset 10 gives "pa-37".
GoodsSounds::GoodsTable Goods(const std::string& prefix, int offset) {
  GoodsSounds::GoodsTable t;
  for (int i = 0; i < GoodsSounds::kGoodsCount; ++i) t[i] = prefix + std::to_string(kNumbers[i] + offset);
  return t;
}
}  // namespace

const GoodsSounds::GoodsTable& GoodsSounds::JiraffeGoods() {
  static const GoodsTable t = Goods("kwb-", 0);
  return t;
}
const GoodsSounds::GoodsTable& GoodsSounds::RacoonGoods() {
  static const GoodsTable t = Goods("jn-", 0);
  return t;
}
const GoodsSounds::GoodsTable& GoodsSounds::CatGoods() {
  static const GoodsTable t = Goods("pa-", 10);
  return t;
}
const GoodsSounds::GoodsTable& GoodsSounds::LumoxGoods() {
  static const GoodsTable t = Goods("zvg-", 10);
  return t;
}
const GoodsSounds::GoodsTable& GoodsSounds::NimsaGoods() {
  static const GoodsTable t = Goods("pa-", 10);
  return t;
}
const GoodsSounds::LineTable& GoodsSounds::Jiraffe() {
  static const LineTable t = {"kwb-12", "kwb-7", "kwb-10", "kwb-34"};
  return t;
}
const GoodsSounds::LineTable& GoodsSounds::Racoon() {
  static const LineTable t = {"jn-12", "jn-7", "jn-10", "jn-34"};
  return t;
}
const GoodsSounds::LineTable& GoodsSounds::Cat() {
  static const LineTable t = {"pa-22", "pa-17", "pa-21", "pa-44"};
  return t;
}
// The cat is at position 2 here but at 1 in OtherAll, so one speaker index cannot serve both.
std::array<GoodsSounds::GoodsTable, 5>& GoodsSounds::All() {
  static std::array<GoodsTable, 5> t = {JiraffeGoods(), RacoonGoods(), CatGoods(), NimsaGoods(), LumoxGoods()};
  return t;
}
std::array<GoodsSounds::LineTable, 3>& GoodsSounds::OtherAll() {
  static std::array<LineTable, 3> t = {Jiraffe(), Cat(), Racoon()};
  return t;
}
