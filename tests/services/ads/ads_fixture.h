#pragma once
// Shared by the ads tests: a device run (the ads branches) and a scripted show.
#include <string>

#include "engine/platform/ads_sdk.h"
#include "tests/support/test_engine.h"

namespace ads_test {

inline engine::testing::TestEngineOptions Android(const std::string& data_dir = {}) {
  engine::testing::TestEngineOptions o;
  o.platform = "android";
  o.data_dir = data_dir;
  return o;
}

inline engine::AdShowScript Scripted(engine::AdShowScript::Outcome outcome, int frames = 1) {
  engine::AdShowScript s;
  s.outcome = outcome;
  s.frames = frames;
  return s;
}

}  // namespace ads_test
