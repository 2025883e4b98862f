/*
 * Answers whether the network can be reached, asking the provider callback when one is set and
 * Application otherwise. SetReachability changes only Application's value, so an installed
 * provider still decides the answer.
 */
#include "engine/net/network.h"

#include <mutex>

namespace engine {
namespace {
struct State {
  std::mutex mutex;  // read from SDK callbacks on other threads too
  std::function<Reachability()> provider;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

const char* ReachabilityName(Reachability r) {
  switch (r) {
    case Reachability::NotReachable:
      return "NotReachable";
    case Reachability::ReachableViaCarrierDataNetwork:
      return "ReachableViaCarrierDataNetwork";
    case Reachability::ReachableViaLocalAreaNetwork:
      return "ReachableViaLocalAreaNetwork";
  }
  return "NotReachable";
}

Reachability Network::reachability() {
  std::function<Reachability()> provider;
  {
    std::lock_guard lock(S().mutex);
    if (!S().provider) return Application::internet_reachability();
    // Copied so that the call happens outside the lock; a provider that itself calls SetProvider
    // would otherwise lock the mutex twice.
    provider = S().provider;
  }
  return provider();
}

void Network::SetReachability(Reachability r) { Application::SetReachability(r); }

void Network::SetProvider(std::function<Reachability()> provider) {
  std::lock_guard lock(S().mutex);
  S().provider = std::move(provider);
}

void Network::Reset() {
  std::lock_guard lock(S().mutex);
  S().provider = nullptr;
  Application::SetReachability(Reachability::ReachableViaLocalAreaNetwork);
}

}  // namespace engine
