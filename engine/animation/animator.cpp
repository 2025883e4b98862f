/*
 * Turns an AnimatorController asset into live playing state: float parameter values, one runtime
 * record per layer, and behaviour objects owned per layer and state. Building is lazy: public
 * accessors go through EnsureBuilt, which runs Build when the controller differs from the one last
 * built, and Build ends in Rebind, which resets values and layers. Vectors here run parallel to
 * the controller's lists, so an index found in the asset also addresses the runtime data. While an
 * update is running nothing is rebuilt through EnsureBuilt, because the update is walking those
 * vectors.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/clip_target.h"
#include "engine/core/live_list.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

namespace {
std::vector<Animator*>& Registry() { return LiveList<Animator>(); }

}  // namespace

Animator::Animator() { Registry().push_back(this); }

Animator::~Animator() {
  auto& r = Registry();
  // Nulls the slot instead of erasing it, so indexes held by a running AnimationSystem pass do not
  // shift; All() drops the nulls later.
  for (auto& a : r)
    if (a == this) a = nullptr;
}

const std::vector<Animator*>& Animator::All() {
  auto& r = Registry();
  // Compacting here is safe: callers iterate by index over a fresh reference.
  r.erase(std::remove(r.begin(), r.end(), nullptr), r.end());
  return r;
}

void Animator::set_controller(AnimatorController* c) {
  controller = c;
  // Clearing the flag makes ok() false at once. During an update the build then waits for the
  // first EnsureBuilt after it.
  built_ = false;
  if (!in_update_) EnsureBuilt();
}

// Const so that getters can build on first use. Comparing built_for_ also catches code that
// assigns the public controller field without calling set_controller. Returns false when there is
// no controller.
bool Animator::EnsureBuilt() const {
  // Never rebuild in the middle of an update: the layers being walked would go away.
  if (!in_update_ && (!built_ || built_for_ != controller.get())) const_cast<Animator*>(this)->Build();
  return ok();
}

void Animator::Build() {
  // Both marks must be set before the Rebind call at the end; otherwise Rebind would find the
  // build stale and call Build again without end.
  built_ = true;
  built_for_ = controller.get();
  behaviours_.clear();
  // Holds plain pointers to objects owned by behaviours_, so the two lists have to be cleared
  // together.
  all_behaviours_.clear();
  const AnimatorController* c = controller.get();
  if (c) {
    behaviours_.resize(c->layers.size());
    for (size_t li = 0; li < c->layers.size(); ++li) {
      auto& states = c->layers[li].states;
      // Sized even for states without behaviours, so [layer][state] is a valid index for each
      // state of the controller.
      behaviours_[li].resize(states.size());
      for (size_t si = 0; si < states.size(); ++si)
        for (auto& entry : states[si].behaviours) {
          const TypeInfo* type = TypeRegistry::Find(entry.type);
          Object* o = type && type->make_object ? type->make_object() : nullptr;
          auto* smb = dynamic_cast<StateMachineBehaviour*>(o);
          if (!smb) {
            // The type may exist and yet not be a StateMachineBehaviour, in which case the object
            // just made is freed here; deleting null is harmless.
            delete o;
            Log::Error("Animator controller '" + c->name() + "': state '" + states[si].name +
                       "' names an unknown state behaviour '" + entry.type + "'");
            continue;
          }
          smb->set_name(entry.type);
          FieldContext ctx;
          ctx.where = "state behaviour '" + entry.type + "' of state '" + states[si].full_path + "'";
          TypeRegistry::ReadFields(*type, smb, *entry.fields, ctx);
          // Fixups collected by ReadFields run straight away, before the behaviour is stored.
          for (auto& f : ctx.fixups) f();
          all_behaviours_.push_back(smb);
          behaviours_[li][si].list.emplace_back(smb);
        }
    }
  }
  Rebind();
}

void Animator::Rebind() {
  if (!built_ || built_for_ != controller.get()) {
    Build();  // calls back here
    return;
  }
  needs_rebind_ = false;
  const AnimatorController* c = controller.get();
  values_.clear();
  layers_.clear();
  if (!c) return;
  // Same order as the controller's parameters, so an index from FindParameter is also an index
  // into values_.
  for (auto& p : c->parameters) values_.push_back(p.default_value);
  layers_.resize(c->layers.size());
  for (size_t li = 0; li < c->layers.size(); ++li) {
    Layer& L = layers_[li];
    L.weight = c->layers[li].weight;
    // -1 marks a layer without states; Info and GetCurrentClip test for it before indexing.
    L.current = c->layers[li].states.empty() ? -1 : c->layers[li].default_state;
    L.time = 0;
    L.event_time = -kEventEpsilon;
  }
}

void Animator::OnEnable() {
  if (needs_rebind_) Rebind();
}

void Animator::OnDisable() {
  // Only marks the reset. Values and layers stay as they were until OnEnable does the work.
  if (!keep_state_on_disable) needs_rebind_ = true;
}

// ---- parameters ----

int Animator::Param(std::string_view name, const char* op) const {
  int i = EnsureBuilt() ? built_for_->FindParameter(name) : -1;
  // One warning per name, whichever accessor asked first. Build leaves this list alone, so a name
  // stays silent after the controller is replaced.
  if (i < 0 && std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
    warned_.emplace_back(name);
    std::string owner = scene_object() ? scene_object()->name() : std::string("?");
    Log::Warning("Animator." + std::string(op) + ": parameter '" + std::string(name) + "' does not exist on '" + owner +
                 "'");
  }
  return i;
}

void Animator::SetBool(std::string_view n, bool v) {
  if (int i = Param(n, "SetBool"); i >= 0) values_[i] = v ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view n) const {
  int i = Param(n, "GetBool");
  return i >= 0 && values_[i] != 0;
}
void Animator::SetTrigger(std::string_view n) {
  if (int i = Param(n, "SetTrigger"); i >= 0) values_[i] = 1;
}
void Animator::ResetTrigger(std::string_view n) {
  if (int i = Param(n, "ResetTrigger"); i >= 0) values_[i] = 0;
}
void Animator::SetInteger(std::string_view n, int v) {
  if (int i = Param(n, "SetInteger"); i >= 0) values_[i] = static_cast<float>(v);
}
int Animator::GetInteger(std::string_view n) const {
  int i = Param(n, "GetInteger");
  // Rounds to nearest, halves away from zero: a stored 2.5 reads as 3 and -2.5 as -3.
  return i >= 0 ? static_cast<int>(std::lround(values_[i])) : 0;
}
void Animator::SetFloat(std::string_view n, float v) {
  if (int i = Param(n, "SetFloat"); i >= 0) values_[i] = v;
}
float Animator::GetFloat(std::string_view n) const {
  int i = Param(n, "GetFloat");
  return i >= 0 ? values_[i] : 0;
}
bool Animator::HasParameter(std::string_view n) const { return EnsureBuilt() && built_for_->FindParameter(n) >= 0; }

// ---- layers and state info ----

int Animator::layer_count() const {
  EnsureBuilt();
  return static_cast<int>(layers_.size());
}
std::string Animator::GetLayerName(int l) const {
  return EnsureBuilt() && l >= 0 && l < layer_count() ? built_for_->layers[l].name : std::string();
}
int Animator::GetLayerIndex(std::string_view n) const { return EnsureBuilt() ? built_for_->FindLayer(n) : -1; }
float Animator::GetLayerWeight(int l) const {
  EnsureBuilt();
  return l >= 0 && l < layer_count() ? layers_[l].weight : 0;
}
void Animator::SetLayerWeight(int l, float w) {
  EnsureBuilt();
  // Layer 0 is refused and keeps its loaded weight. A weight set here lasts until the next Rebind,
  // which restores the controller's.
  if (l > 0 && l < layer_count()) layers_[l].weight = mathf::Clamp01(w);
}

// Needs a built controller and valid indexes. A state speed of 2 with its parameter at 0.5 gives
// 1; an unknown parameter counts as 1.
float Animator::StateSpeed(int li, int s) const {
  const AnimatorStateData& st = built_for_->layers[li].states[s];
  float k = 1;
  if (!st.speed_parameter.empty()) {
    int p = built_for_->FindParameter(st.speed_parameter);
    if (p >= 0) k = values_[p];
  }
  return st.speed * k;
}

AnimatorStateInfo Animator::Info(int li, int s, float nt) const {
  AnimatorStateInfo info;
  // A negative state, as in a layer without states, gives the default info.
  if (!built_for_ || li < 0 || li >= static_cast<int>(built_for_->layers.size()) || s < 0) return info;
  const AnimatorStateData& st = built_for_->layers[li].states[s];
  info.name = st.name;
  info.full_path = st.full_path;
  info.clip_name = st.clip ? st.clip->name() : std::string();
  info.normalized_time = nt;
  info.length = st.length();
  // The state's own speed, without the factor StateSpeed takes from a parameter.
  info.speed = st.speed;
  info.loop = st.loop();
  info.layer = li;
  return info;
}

bool Animator::IsInTransition(int l) const {
  EnsureBuilt();
  return l >= 0 && l < layer_count() && layers_[l].in_transition;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int l) const {
  EnsureBuilt();
  if (l < 0 || l >= layer_count()) return {};
  return Info(l, layers_[l].current, layers_[l].time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int l) const {
  EnsureBuilt();
  if (l < 0 || l >= layer_count() || !layers_[l].in_transition) return {};
  return Info(l, layers_[l].next, layers_[l].next_time);
}

AnimationClip* Animator::GetCurrentClip(int l) const {
  if (!EnsureBuilt() || l < 0 || l >= layer_count() || layers_[l].current < 0) return nullptr;
  return built_for_->layers[l].states[layers_[l].current].clip.get();
}

}  // namespace engine
