#pragma once
// The booth's ticket colours: each sale draws one of those not handed out
// yet, so no two passengers of a trip share a colour (and so a seat).
#include <vector>

#include "engine/core/math.h"

class TicketColors {
 public:
  struct Drawn {
    engine::Color color;
    // The colour's place in the full list: the passenger's seat. Places are
    // drawn, not colours, so two equal colours still lead to two seats.
    int index = -1;
  };

  explicit TicketColors(std::vector<engine::Color> all);
  bool Empty() const { return left_.empty(); }
  // A random colour of those left, taken out; index -1 when none is left.
  Drawn Draw();

 private:
  std::vector<engine::Color> all_;
  std::vector<int> left_;
};
