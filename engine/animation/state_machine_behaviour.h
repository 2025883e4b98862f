#pragma once
// Behaviours attached to animator states. A controller names them by their
// registered type ({"type": "X", ...fields}); every Animator makes its own
// instance per state, so a behaviour may keep state for its animator.
//
// Calls, per state activation: OnStateEnter on the update that enters the
// state (also when it is entered through a transition, at the transition's
// start, or by Play), OnStateUpdate on every later update while the state is
// active (transitions included), OnStateExit on the update that leaves it
// (at the end of the transition out). Enter and exit never share an update
// with OnStateUpdate of the same activation.
#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace engine {

class Animator;

struct AnimatorStateInfo {
  std::string name;           // short name, "Walk"
  std::string full_path;      // "Base Layer.Walk"
  std::string clip_name;      // empty without a clip
  float normalized_time = 0;  // passes played; the whole part counts loops
  float length = 0;           // seconds of one pass at speed 1
  float speed = 1;
  bool loop = false;
  int layer = 0;
  bool valid() const { return !name.empty(); }
  // Short name or full path.
  bool IsName(std::string_view n) const { return n == name || n == full_path; }
};

class StateMachineBehaviour : public Object {
 public:
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*info*/, int /*layer*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*info*/, int /*layer*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*info*/, int /*layer*/) {}
};

}  // namespace engine
