// The rate-me line of the hidden debug menu's build information.
#include "services/rate_me/rate_me_menu_lines.h"

#include <limits>
#include <sstream>

#include "services/hidden_menu/hidden_menu_extension.h"

namespace Vexo::RateMePlugin {

std::string RateMeMenuInfo() {
  std::string out = "Rate Me ";
  std::shared_ptr<SceneManagement::SceneOfferBase> offer;
  // Looks the offer up by its registered name, so this code needs no link to the class behind it.
  // An entry that is not a SceneOfferBase casts to null and is reported as not defined.
  for (auto& marked : SceneManagement::MarkedOffers())
    if (marked.name == "RateMeOffer") offer = std::dynamic_pointer_cast<SceneManagement::SceneOfferBase>(marked.make());
  if (!offer) return out + "is <b>not defined!</b>\n";
  if (offer->IsEmpty()) return out + "is <b>disabled!</b>\n";
  out += "after: <b>";
  for (auto& scene : offer->ScenesList()) out += scene + " ";
  out += "</b>scenes. ";
  float interval = offer->Interval({});
  // The largest float is the mark for an offer shown once per session, so it is never printed as
  // seconds.
  if (interval == std::numeric_limits<float>::max()) return out + "<b>Once per session</b>\n";
  // A stream prints 60 as "60", where std::to_string would give "60.000000".
  std::ostringstream seconds;
  seconds << interval;
  return out + "With interval: <b>" + seconds.str() + "</b> sec\n";
}

namespace {
void AddRateMeInfo() {
  if (std::string* text = HiddenMenuContext::info_text()) *text += RateMeMenuInfo();
}
VEXO_HIDDEN_MENU_EXTENSION(AddRateMeInfo, HiddenMenuExtension::BuildInfo, 0);
}  // namespace

}  // namespace Vexo::RateMePlugin
