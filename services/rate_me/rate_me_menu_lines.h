#pragma once
// What the hidden debug menu tells of the rate-me offer.
#include <string>

#include "framework/scene_management/scene_offer.h"

namespace Vexo::RateMePlugin {

// "Rate Me " and the offer's scenes and interval (or that it is disabled or
// not in the game), then a line end.
std::string RateMeMenuInfo();

}  // namespace Vexo::RateMePlugin
