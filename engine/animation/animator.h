#pragma once
// The animation state machine component.
//
// Each layer has a current state and, during a transition, a next state.
// Every update (phase 9, AnimationSystem; delta time x speed, unscaled time
// with update_mode UnscaledTime) a layer:
//   1. enters its default state the first time (OnStateEnter);
//   2. advances the normalized times of its states, firing clip events
//      passed (once per pass when looping);
//   3. finishes a transition whose duration has run out (OnStateExit of the
//      state left), or else looks for a transition to take: any-state
//      transitions first, then the current state's, in listed order; the
//      triggers a taken transition tests are reset;
//   4. calls OnStateUpdate of states that were already active;
// then the clips' curves, sprites and skeleton animations are applied.
// Play() switches at once (exit, then enter); called from inside an update
// it takes effect at the end of that layer's update. Transitions are not
// interrupted by other transitions.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/state_machine_behaviour.h"
#include "engine/core/component.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Behaviour {
 public:
  Animator();
  ~Animator() override;

  Ref<AnimatorController> controller;
  float speed = 1;
  AnimatorUpdateMode update_mode = AnimatorUpdateMode::Normal;
  // When false (the default), disabling resets states and parameters on the next enable.
  bool keep_state_on_disable = false;

  AnimatorController* runtime_controller() const { return controller.get(); }
  // Replaces the controller and starts over from the default states.
  void set_controller(AnimatorController* c);
  // Back to default states and parameter values (no exit callbacks).
  void Rebind();

  // Parameters (names are case-sensitive; unknown names log a warning once).
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Plays a state by name or "Layer.State" path; layer -1 takes the first layer holding it.
  void Play(std::string_view state, int layer = -1, float normalized_time = 0);
  // Starts a transition of `duration` seconds to the state (0: like Play).
  void CrossFade(std::string_view state, float duration, int layer = -1, float normalized_time = 0);

  bool IsInTransition(int layer = 0) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  // The destination of the running transition; invalid (empty name) when none.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
  // Clip of the current state, or null.
  AnimationClip* GetCurrentClip(int layer = 0) const;

  int layer_count() const;
  std::string GetLayerName(int layer) const;
  int GetLayerIndex(std::string_view name) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // The first behaviour of type T on any state, or all of them.
  template <class T>
  T* GetBehaviour() const {
    for (auto& b : all_behaviours_)
      if (auto* t = dynamic_cast<T*>(b)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetBehaviours() const {
    std::vector<T*> out;
    for (auto& b : all_behaviours_)
      if (auto* t = dynamic_cast<T*>(b)) out.push_back(t);
    return out;
  }

  // Advances the state machine by `delta_time` seconds (before speed) and applies the pose.
  using Behaviour::Update;
  void Update(float delta_time);

  void OnEnable() override;
  void OnDisable() override;

  // Every animator alive, in creation order (null for removed ones).
  static const std::vector<Animator*>& All();

 private:
  // Clip events are looked for just behind the start time, so one at 0 fires.
  static constexpr float kEventEpsilon = 1e-6f;
  struct Layer {
    int current = -1;
    float time = 0;         // normalized
    float prev_time = -1;   // normalized time at the last transition check (-1: just entered)
    bool entered = false;   // OnStateEnter of `current` ran
    bool fresh = false;     // entered during this update: no OnStateUpdate yet
    float event_time = -1;  // clip seconds (absolute, loops added) up to which events fired
    int next = -1;
    float next_time = 0;
    float next_event_time = -1;
    bool next_fresh = false;
    bool in_transition = false;
    float elapsed = 0, duration = 0;
    float weight = 1;
    bool has_pending = false;
    int pending_state = -1;
    float pending_time = 0;
    float pending_fade = 0;
  };
  struct StateBehaviours {
    std::vector<std::unique_ptr<StateMachineBehaviour>> list;
  };

  bool EnsureBuilt() const;
  void Build();
  int Param(std::string_view name, const char* op) const;
  void UpdateLayer(int li, float dt);
  bool CheckConditions(const AnimatorTransition& t) const;
  void StartTransition(int li, const AnimatorTransition& t);
  void SwitchTo(int li, int state, float normalized_time, float fade_seconds);
  void ApplyPending(int li);
  void Enter(int li, int state, float normalized_time);
  void Exit(int li, int state, float normalized_time);
  void CallUpdate(int li, int state, float normalized_time);
  void FireEvents(int li, int state, float& from_seconds, float to_seconds);
  AnimatorStateInfo Info(int li, int state, float normalized_time) const;
  float StateSpeed(int li, int state) const;
  void ApplyPose();
  bool alive() const { return !is_destroying(); }
  // Alive and still built for the live controller (callbacks may change either).
  bool ok() const { return !is_destroying() && built_ && built_for_ && controller.get() == built_for_; }

  mutable bool built_ = false;
  bool in_update_ = false;
  bool needs_rebind_ = false;
  const AnimatorController* built_for_ = nullptr;
  std::vector<float> values_;  // parameter values
  std::vector<Layer> layers_;
  std::vector<std::vector<StateBehaviours>> behaviours_;  // [layer][state]
  std::vector<StateMachineBehaviour*> all_behaviours_;
  mutable std::vector<std::string> warned_;
};

}  // namespace engine
