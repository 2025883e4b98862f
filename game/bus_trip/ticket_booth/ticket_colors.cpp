/*
 * Keeps the places still free in the colour list and removes a random one per draw, so each place
 * comes up at most once.
 */
#include "game/bus_trip/ticket_booth/ticket_colors.h"

#include "engine/core/random.h"

TicketColors::TicketColors(std::vector<engine::Color> all) : all_(std::move(all)) {
  for (int i = 0; i < static_cast<int>(all_.size()); ++i) left_.push_back(i);
}

TicketColors::Drawn TicketColors::Draw() {
  if (left_.empty()) return {};
  int k = engine::Random::Range(0, static_cast<int>(left_.size()));
  int index = left_[k];
  left_.erase(left_.begin() + k);
  return {all_[index], index};
}
