/*
 * Finds who gets off by comparing stop indexes with the sign, and counts fruitless stops to know
 * when to search ahead.
 */
#include "game/bus_trip/inside_bus/bus_stops.h"

std::vector<int> BusStops::At(const std::vector<int>& stops, int sign) const {
  std::vector<int> out;
  bool last = sign >= stopCount_ - 1;
  for (int i = 0; i < static_cast<int>(stops.size()); ++i)
    if (last || stops[i] == sign) out.push_back(i);
  return out;
}

std::vector<int> BusStops::Collect(const std::vector<int>& stops) {
  if (stopCount_ > 0 && sign_ > stopCount_ - 1) sign_ = stopCount_ - 1;
  std::vector<int> off = At(stops, sign_);
  // With correctPointEvery_ at 2, an empty first stop raises currentPoint_ to 2, and an empty
  // second one starts the search.
  if (off.empty() && correctPointEvery_ != 0 && correctPointEvery_ == currentPoint_)
    while (off.empty() && sign_ < stopCount_ - 1) off = At(stops, ++sign_);
  if (!off.empty()) currentPoint_ = 0;
  ++currentPoint_;
  return off;
}
