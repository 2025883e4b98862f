#pragma once
// The medical check-up chain: dress-up, one test drawn at random, the
// thermometer, then the hub. DocBuffer carries the chain's progress from scene
// to scene in the selection screen's record.
#include <string>
#include <vector>

#include "game/foundation/scenes/scene_info.h"

class DocBuffer : public Buffer {
 public:
  static constexpr int ENABLE_TEMPERATURE_AT = 1;
  static inline const std::string TEMPERATURE_SCENE = "Temperature";
  static inline const std::vector<std::string> RANDOM_SCENES{"Oculist", "Weight", "HearingTest", "Height"};

  // Check-up scenes of this chain that have ended.
  int counter = 0;
  void Reset() override { counter = 0; }

  // Called by each check-up scene when its test is over: the first test leads
  // to the thermometer, the thermometer (or a scene reached without a chain)
  // to the hub. A second call from the same scene does nothing.
  static void CheckAndSwitchScene();

  // A uniformly random test of those in the build; empty when none is.
  static std::string DrawTest();

  // Starts a chain from the current scene: resets the one buffer, or adds it
  // to the current scene's record when there is none.
  static std::shared_ptr<DocBuffer> StartChain();

 private:
  static void EndAtHub(const char* line);
  static inline int lastSceneHandle_ = -1;
};
