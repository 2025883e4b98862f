#pragma once
// The shop story's voice keys: per speaker, one key per goods item (in the
// order of the goods numbers) and one per customer line kind (I can, how
// much, thanks, and the candy line). The audio controller resolves them by name.
#include <array>
#include <string>

class GoodsSounds {
 public:
  static constexpr int kGoodsCount = 19;
  static constexpr int kLineCount = 4;
  using GoodsTable = std::array<std::string, kGoodsCount>;
  using LineTable = std::array<std::string, kLineCount>;

  static const GoodsTable& JiraffeGoods();
  static const GoodsTable& RacoonGoods();
  static const GoodsTable& CatGoods();
  static const GoodsTable& LumoxGoods();
  // The shop assistant names goods with the cat's keys.
  static const GoodsTable& NimsaGoods();
  static const LineTable& Jiraffe();
  static const LineTable& Racoon();
  static const LineTable& Cat();

  // Tables by speaker, each its own copy: All is giraffe, raccoon, cat,
  // assistant, mascot; OtherAll is the shop counter's customer order
  // (giraffe, cat, raccoon).
  static std::array<GoodsTable, 5>& All();
  static std::array<LineTable, 3>& OtherAll();
};
