#pragma once
// What the dress-up scene keeps between visits: the request lines already
// heard, and whether the mascot's introduction still plays. The hub turns the
// introduction off but keeps the buffer.
#include <string>
#include <vector>

#include "game/foundation/scenes/scene_info.h"

class DressMeBuffer : public Buffer {
 public:
  std::vector<std::string> playedClips;
  bool startClips = true;

  void Reset() override {
    playedClips.clear();
    startClips = true;
  }
  void OnEvent(PersonEventType event_type, engine::Component* sender, engine::Object* param) override;
};
