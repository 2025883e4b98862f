#pragma once
// Which stop the ride makes next and who gets off there. The sign only moves
// forwards; after `correctPointEvery` stops in a row, the next stop skips
// ahead to one where somebody gets off (0 turns the rule off). The skip is
// bounded by the stop count, so a passenger whose stop never comes cannot
// keep the search going: at the last stop everybody left gets off.
#include <vector>

class BusStops {
 public:
  BusStops(int stopCount, int correctPointEvery) : stopCount_(stopCount), correctPointEvery_(correctPointEvery) {}

  int SignIndex() const { return sign_; }
  int CurrentPoint() const { return currentPoint_; }
  // The positions in `stops` (each passenger's stop index) of those who get
  // off at the stop the sign shows now; the sign may skip ahead first.
  std::vector<int> Collect(const std::vector<int>& stops);
  // The stop has been shown: the sign moves on to the next one.
  void Advance() { ++sign_; }

 private:
  std::vector<int> At(const std::vector<int>& stops, int sign) const;
  int stopCount_;
  int correctPointEvery_;
  int sign_ = 0;
  int currentPoint_ = 1;
};
