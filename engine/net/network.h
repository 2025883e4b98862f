#pragma once
// Internet reachability. The desktop has no real carrier/Wi-Fi distinction,
// so this is a setting: local area by default, NotReachable with --offline,
// anything in tests. A provider can replace the setting with a live check.
#include <functional>

#include "engine/core/application.h"

namespace engine {

// One value with Application::internet_reachability(): the setting lives there.
using Reachability = NetworkReachability;

const char* ReachabilityName(Reachability r);

class Network {
 public:
  static Reachability reachability();
  static void SetReachability(Reachability r);
  // When set, reachability() asks the provider instead of the setting.
  static void SetProvider(std::function<Reachability()> provider);
  // Back to the default: no provider, ReachableViaLocalAreaNetwork.
  static void Reset();
};

}  // namespace engine
