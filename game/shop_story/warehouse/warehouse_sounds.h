#pragma once
// Voice keys of the warehouse's speakers; a line number is an index into its
// list. The giraffe's lines for the box colours stand at the index equal to
// the colour's value.
#include <array>
#include <string_view>

struct WarehouseSounds {
  // The mini pig.
  static constexpr std::array<std::string_view, 9> Nimsa = {"pa-13", "pa-4", "pa-5", "pa-8", "pa-11",
                                                            "pa-10", "pa-3", "pa-6", "pa-7"};
  // The giraffe.
  static constexpr std::array<std::string_view, 13> Wumbel = {
      "kw-4", "kw-5", "kw-3", "kw-7", "kw-6", "kw-8", "kw-15", "kw-12", "kw-11", "kw-10", "kw-9", "kw-14", "kw-13"};
  // The shopkeeper.
  static constexpr std::array<std::string_view, 8> Lumox = {"zv-5", "zv-6", "zv-10", "zv-9",
                                                            "zv-4", "zv-3", "zv-8",  "zv-7"};
  // The mini pig's answer to a wrong good.
  static constexpr std::string_view No = "zvadd-86";
};
