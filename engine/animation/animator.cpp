#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/clip_target.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

namespace {
std::vector<Animator*>& Registry() {
  static std::vector<Animator*> all;
  return all;
}
constexpr float kEventEpsilon = 1e-6f;

}  // namespace

Animator::Animator() { Registry().push_back(this); }

Animator::~Animator() {
  auto& r = Registry();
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
  built_ = false;
  if (!in_update_) EnsureBuilt();
}

bool Animator::EnsureBuilt() const {
  // Never rebuild in the middle of an update: the layers being walked would go away.
  if (!in_update_ && (!built_ || built_for_ != controller.get())) const_cast<Animator*>(this)->Build();
  return ok();
}

void Animator::Build() {
  built_ = true;
  built_for_ = controller.get();
  behaviours_.clear();
  all_behaviours_.clear();
  const AnimatorController* c = controller.get();
  if (c) {
    behaviours_.resize(c->layers.size());
    for (size_t li = 0; li < c->layers.size(); ++li) {
      auto& states = c->layers[li].states;
      behaviours_[li].resize(states.size());
      for (size_t si = 0; si < states.size(); ++si)
        for (auto& entry : states[si].behaviours) {
          const TypeInfo* type = TypeRegistry::Find(entry.type);
          Object* o = type && type->make_object ? type->make_object() : nullptr;
          auto* smb = dynamic_cast<StateMachineBehaviour*>(o);
          if (!smb) {
            delete o;
            Log::Error("Animator controller '" + c->name() + "': state '" + states[si].name +
                       "' names an unknown state behaviour '" + entry.type + "'");
            continue;
          }
          smb->set_name(entry.type);
          FieldContext ctx;
          ctx.where = "state behaviour '" + entry.type + "' of state '" + states[si].full_path + "'";
          TypeRegistry::ReadFields(*type, smb, entry.fields, ctx);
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
  for (auto& p : c->parameters) values_.push_back(p.default_value);
  layers_.resize(c->layers.size());
  for (size_t li = 0; li < c->layers.size(); ++li) {
    Layer& L = layers_[li];
    L.weight = c->layers[li].weight;
    L.current = c->layers[li].states.empty() ? -1 : c->layers[li].default_state;
    L.time = 0;
    L.event_time = -kEventEpsilon;
  }
}

void Animator::OnEnable() {
  if (needs_rebind_) Rebind();
}

void Animator::OnDisable() {
  if (!keep_state_on_disable) needs_rebind_ = true;
}

// ---- parameters ----

int Animator::Param(std::string_view name, const char* op) const {
  int i = EnsureBuilt() ? built_for_->FindParameter(name) : -1;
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
  if (l > 0 && l < layer_count()) layers_[l].weight = mathf::Clamp01(w);
}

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
  if (!built_for_ || li < 0 || li >= static_cast<int>(built_for_->layers.size()) || s < 0) return info;
  const AnimatorStateData& st = built_for_->layers[li].states[s];
  info.name = st.name;
  info.full_path = st.full_path;
  info.clip_name = st.clip ? st.clip->name() : std::string();
  info.normalized_time = nt;
  info.length = st.length();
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

// ---- playing ----

void Animator::Play(std::string_view state, int layer, float normalized_time) {
  CrossFade(state, 0, layer, normalized_time);
}

void Animator::CrossFade(std::string_view state, float duration, int layer, float normalized_time) {
  if (!EnsureBuilt()) return;
  int li = -1, si = -1;
  if (!built_for_->FindState(state, layer, li, si)) {
    std::string owner = scene_object() ? scene_object()->name() : std::string("?");
    Log::Warning("Animator.Play: state '" + std::string(state) + "' not found on '" + owner + "'");
    return;
  }
  Layer& L = layers_[li];
  L.has_pending = true;
  L.pending_state = si;
  L.pending_time = std::isfinite(normalized_time) ? normalized_time : 0;
  L.pending_fade = std::max(0.0f, duration);
  if (!in_update_) {
    in_update_ = true;
    ApplyPending(li);
    in_update_ = false;
  }
}

void Animator::ApplyPending(int li) {
  // A behaviour may play again from its enter callback; a few rounds settle it.
  for (int round = 0; round < 8 && ok() && li < static_cast<int>(layers_.size()); ++round) {
    Layer& L = layers_[li];
    if (!L.has_pending) return;
    L.has_pending = false;
    SwitchTo(li, L.pending_state, L.pending_time, L.pending_fade);
  }
}

void Animator::SwitchTo(int li, int s, float nt, float fade) {
  const AnimatorStateData& st = built_for_->layers[li].states[s];
  Layer& L = layers_[li];
  if (fade <= 0 || L.current < 0 || !L.entered) {
    int old = L.entered ? L.current : -1;
    float old_t = L.time;
    int old_next = L.in_transition ? L.next : -1;
    float old_next_t = L.next_time;
    L.in_transition = false;
    L.next = -1;
    L.current = s;
    L.time = nt;
    L.prev_time = -1;
    L.event_time = nt * st.length() - kEventEpsilon;
    L.entered = true;
    L.fresh = in_update_;
    if (old >= 0) Exit(li, old, old_t);
    if (old_next >= 0 && alive()) Exit(li, old_next, old_next_t);
    if (ok()) Enter(li, s, nt);
    return;
  }
  if (L.in_transition) {
    // A new cross-fade replaces the running one; its destination leaves.
    int on = L.next;
    L.in_transition = false;
    L.next = -1;
    Exit(li, on, L.next_time);
    if (!ok()) return;
  }
  L.next = s;
  L.next_time = nt;
  L.next_event_time = nt * st.length() - kEventEpsilon;
  L.next_fresh = in_update_;
  L.in_transition = true;
  L.elapsed = 0;
  L.duration = fade;
  Enter(li, s, nt);
}

void Animator::Enter(int li, int s, float nt) {
  if (li >= static_cast<int>(behaviours_.size())) return;
  auto& list = behaviours_[li][s].list;
  if (list.empty()) return;
  AnimatorStateInfo info = Info(li, s, nt);
  for (size_t i = 0; i < list.size() && ok(); ++i) LogExceptions([&] { list[i]->OnStateEnter(*this, info, li); });
}

void Animator::Exit(int li, int s, float nt) {
  if (li >= static_cast<int>(behaviours_.size())) return;
  auto& list = behaviours_[li][s].list;
  if (list.empty()) return;
  AnimatorStateInfo info = Info(li, s, nt);
  for (size_t i = 0; i < list.size() && ok(); ++i) LogExceptions([&] { list[i]->OnStateExit(*this, info, li); });
}

void Animator::CallUpdate(int li, int s, float nt) {
  if (li >= static_cast<int>(behaviours_.size())) return;
  auto& list = behaviours_[li][s].list;
  if (list.empty()) return;
  AnimatorStateInfo info = Info(li, s, nt);
  for (size_t i = 0; i < list.size() && ok(); ++i) LogExceptions([&] { list[i]->OnStateUpdate(*this, info, li); });
}

bool Animator::CheckConditions(const AnimatorTransition& t) const {
  for (auto& c : t.conditions) {
    float v = values_[c.parameter];
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If:
        ok = v != 0;
        break;
      case ConditionMode::IfNot:
        ok = v == 0;
        break;
      case ConditionMode::Greater:
        ok = v > c.threshold;
        break;
      case ConditionMode::Less:
        ok = v < c.threshold;
        break;
      case ConditionMode::Equals:
        ok = v == c.threshold;
        break;
      case ConditionMode::NotEqual:
        ok = v != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::StartTransition(int li, const AnimatorTransition& t) {
  for (auto& c : t.conditions)
    if (built_for_->parameters[c.parameter].type == AnimatorParameterType::Trigger) values_[c.parameter] = 0;
  Layer& L = layers_[li];
  float seconds = t.fixed_duration ? t.duration : t.duration * built_for_->layers[li].states[L.current].length();
  SwitchTo(li, t.to, t.offset, seconds);
}

void Animator::FireEvents(int li, int s, float& from, float to) {
  const AnimationClip* clip = built_for_->layers[li].states[s].clip.get();
  if (!clip || clip->events().empty() || to <= from) {
    from = std::max(from, to);
    return;
  }
  float len = clip->length;
  // Copy: a receiver may add or clear events of this clip.
  std::vector<AnimationEvent> due;
  if (clip->loop && len > 0) {
    if (to - from > len * 64) from = to - len * 64;  // a huge step fires a bounded number of passes
    long first = static_cast<long>(std::floor(std::max(from, 0.0f) / len));
    long last = static_cast<long>(std::floor(to / len));
    for (long k = first; k <= last; ++k)
      for (auto& e : clip->events()) {
        float t = static_cast<float>(k) * len + e.time;
        if (t > from && t <= to) due.push_back(e);
      }
  } else {
    for (auto& e : clip->events())
      if (e.time > from && e.time <= to) due.push_back(e);
  }
  from = to;
  SceneObject* so = scene_object();
  if (!so) return;
  for (auto& e : due) {
    if (!alive()) return;
    bool received = false;
    std::vector<Component*> comps = so->components();
    for (Component* comp : comps) {
      if (!Object::Find(comp->id()) || comp->is_destroying()) continue;
      const TypeInfo* type = comp->GetType();
      const MethodInfo* m = type ? type->FindMethod(e.function_name) : nullptr;
      if (!m || !m->call) continue;
      received = true;
      LogExceptions([&] { m->call(comp, e.argument); });
    }
    if (!received) {
      std::string key = "event:" + e.function_name;
      if (std::find(warned_.begin(), warned_.end(), key) == warned_.end()) {
        warned_.push_back(key);
        Log::Warning("Animation event '" + e.function_name + "' of clip '" + clip->name() + "' has no receiver on '" +
                     so->name() + "'");
      }
    }
  }
}

void Animator::UpdateLayer(int li, float dt) {
  const AnimatorLayerData& data = built_for_->layers[li];
  if (layers_[li].current < 0) return;
  if (!layers_[li].entered) {
    Layer& L = layers_[li];
    L.entered = true;
    L.fresh = true;
    L.prev_time = -1;
    L.event_time = L.time * data.states[L.current].length() - kEventEpsilon;
    Enter(li, L.current, L.time);
    if (!ok()) return;
  }
  {
    Layer& L = layers_[li];
    const AnimatorStateData& cur = data.states[L.current];
    L.time += dt * StateSpeed(li, L.current) / cur.length();
  }
  FireEvents(li, layers_[li].current, layers_[li].event_time,
             layers_[li].time * data.states[layers_[li].current].length());
  if (!ok()) return;
  if (layers_[li].in_transition) {
    Layer& L = layers_[li];
    const AnimatorStateData& nxt = data.states[L.next];
    L.next_time += dt * StateSpeed(li, L.next) / nxt.length();
    FireEvents(li, L.next, L.next_event_time, L.next_time * nxt.length());
    if (!ok()) return;
  }
  Layer& L = layers_[li];
  if (L.in_transition) {
    L.elapsed += dt;
    if (L.elapsed >= L.duration) {
      int old = L.current;
      float old_t = L.time;
      L.current = L.next;
      L.time = L.next_time;
      L.event_time = L.next_event_time;
      L.fresh = L.next_fresh;
      L.prev_time = L.time;
      L.next = -1;
      L.in_transition = false;
      Exit(li, old, old_t);
      if (!ok()) return;
    }
  } else {
    const AnimatorStateData& cur = data.states[L.current];
    auto exit_ok = [&](const AnimatorTransition& t) {
      if (!t.has_exit_time) return true;
      float e = t.exit_time;
      // At or beyond a whole pass: checked on every update from then on.
      if (e >= 1) return L.time >= e;
      // Below one pass: checked once per pass, when k + e is crossed.
      float k = std::floor(L.time - e);
      return k >= 0 && k + e > L.prev_time;
    };
    const AnimatorTransition* take = nullptr;
    for (auto& t : data.any_transitions) {
      if (t.to == L.current && !t.can_transition_to_self) continue;
      if (exit_ok(t) && CheckConditions(t)) {
        take = &t;
        break;
      }
    }
    if (!take)
      for (auto& t : data.transitions)
        if (t.from == L.current && exit_ok(t) && CheckConditions(t)) {
          take = &t;
          break;
        }
    (void)cur;
    L.prev_time = L.time;
    if (take) {
      StartTransition(li, *take);
      if (!ok()) return;
    }
  }
  {
    Layer& L2 = layers_[li];
    int cur = L2.current;
    float cur_t = L2.time;
    bool cur_fresh = L2.fresh;
    L2.fresh = false;
    int nxt = L2.in_transition ? L2.next : -1;
    float nxt_t = L2.next_time;
    bool nxt_fresh = L2.next_fresh;
    L2.next_fresh = false;
    if (!cur_fresh) CallUpdate(li, cur, cur_t);
    if (nxt >= 0 && !nxt_fresh && ok()) CallUpdate(li, nxt, nxt_t);
  }
}

void Animator::Update(float delta_time) {
  if (!EnsureBuilt() || in_update_) return;
  if (needs_rebind_) Rebind();
  float dt = delta_time * speed;
  if (!std::isfinite(dt) || dt < 0) dt = 0;
  in_update_ = true;
  for (size_t li = 0; li < layers_.size(); ++li) {
    UpdateLayer(static_cast<int>(li), dt);
    if (!ok()) break;
    ApplyPending(static_cast<int>(li));
    if (!ok()) break;
  }
  in_update_ = false;
  if (!alive()) return;
  if (!ok()) {
    EnsureBuilt();
    return;
  }
  ApplyPose();
}

// ---- pose ----

namespace {
struct CurveSample {
  const std::string* path;
  ClipProperty prop;
  float sum_w = 0, sum_v = 0;
};

float ClipSeconds(const AnimatorStateData& st, float nt) {
  if (!st.clip) return 0;
  float len = st.clip->length;
  float t = nt * st.length();
  if (len <= 0) return 0;
  if (st.clip->loop) {
    t = std::fmod(t, len);
    if (t < 0) t += len;
    return t;
  }
  return std::clamp(t, 0.0f, len);
}

int Axis(ClipProperty p) {
  switch (p) {
    case ClipProperty::PositionX:
    case ClipProperty::RotationX:
    case ClipProperty::ScaleX:
    case ClipProperty::ColorR:
      return 0;
    case ClipProperty::PositionY:
    case ClipProperty::RotationY:
    case ClipProperty::ScaleY:
    case ClipProperty::ColorG:
      return 1;
    case ClipProperty::PositionZ:
    case ClipProperty::RotationZ:
    case ClipProperty::ScaleZ:
    case ClipProperty::ColorB:
      return 2;
    default:
      return 3;
  }
}

void ApplySamples(Transform* root, std::vector<CurveSample>& samples, float layer_weight) {
  std::stable_sort(samples.begin(), samples.end(),
                   [](const CurveSample& a, const CurveSample& b) { return *a.path < *b.path; });
  for (size_t i = 0; i < samples.size();) {
    size_t j = i;
    while (j < samples.size() && *samples[j].path == *samples[i].path) ++j;
    const std::string& path = *samples[i].path;
    Transform* tr = path.empty() ? root : root->Find(path);
    if (tr) {
      Vector3 pos = tr->local_position(), rot = tr->local_euler_angles(), scl = tr->local_scale();
      bool set_pos = false, set_rot = false, set_scl = false;
      SpriteRenderer* sr = nullptr;
      Color col;
      bool set_col = false;
      for (size_t k = i; k < j; ++k) {
        auto& s = samples[k];
        if (s.sum_w <= 0) continue;
        float v = s.sum_v / s.sum_w;
        auto blend = [&](float& slot) { slot = layer_weight >= 1 ? v : slot + (v - slot) * layer_weight; };
        int a = Axis(s.prop);
        switch (s.prop) {
          case ClipProperty::PositionX:
          case ClipProperty::PositionY:
          case ClipProperty::PositionZ:
            blend(a == 0 ? pos.x : a == 1 ? pos.y : pos.z);
            set_pos = true;
            break;
          case ClipProperty::RotationX:
          case ClipProperty::RotationY:
          case ClipProperty::RotationZ:
            blend(a == 0 ? rot.x : a == 1 ? rot.y : rot.z);
            set_rot = true;
            break;
          case ClipProperty::ScaleX:
          case ClipProperty::ScaleY:
          case ClipProperty::ScaleZ:
            blend(a == 0 ? scl.x : a == 1 ? scl.y : scl.z);
            set_scl = true;
            break;
          case ClipProperty::ColorR:
          case ClipProperty::ColorG:
          case ClipProperty::ColorB:
          case ClipProperty::ColorA:
            if (!sr) {
              sr = tr->scene_object()->GetComponent<SpriteRenderer>();
              if (sr) col = sr->color;
            }
            if (sr) {
              blend(a == 0 ? col.r : a == 1 ? col.g : a == 2 ? col.b : col.a);
              set_col = true;
            }
            break;
          case ClipProperty::Active: {
            bool on = v > 0.5f;
            if (tr->scene_object()->active_self() != on) tr->scene_object()->SetActive(on);
            break;
          }
        }
      }
      if (set_pos) tr->set_local_position(pos);
      if (set_rot) tr->set_local_euler_angles(rot);
      if (set_scl) tr->set_local_scale(scl);
      if (set_col) sr->color = col;
    }
    i = j;
  }
}
}  // namespace

void Animator::ApplyPose() {
  SceneObject* so = scene_object();
  if (!so || !ok()) return;
  std::vector<AnimatorClipTarget*> targets;
  for (Component* c : so->components())
    if (auto* t = dynamic_cast<AnimatorClipTarget*>(c); t && !c->is_destroying()) targets.push_back(t);
  for (auto* t : targets) t->BeginAnimatorPose();
  std::vector<CurveSample> samples;
  for (size_t li = 0; li < layers_.size(); ++li) {
    const Layer& L = layers_[li];
    if (L.current < 0) continue;
    float lw = li == 0 ? 1.0f : L.weight;
    if (lw <= 0) continue;
    float blend = L.in_transition ? (L.duration > 0 ? mathf::Clamp01(L.elapsed / L.duration) : 1.0f) : 0.0f;
    struct Active {
      int state;
      float nt;
      float w;
    } active[2] = {{L.current, L.time, 1 - blend}, {L.in_transition ? L.next : -1, L.next_time, blend}};
    samples.clear();
    const SpriteTrack* best_sprite_track[8] = {};
    float best_sprite_w[8] = {};
    float best_sprite_t[8] = {};
    std::vector<const std::string*> sprite_paths;
    for (auto& a : active) {
      if (a.state < 0 || (a.w <= 0 && &a != &active[0])) continue;
      const AnimatorStateData& st = built_for_->layers[li].states[a.state];
      const AnimationClip* clip = st.clip.get();
      if (!clip) continue;
      float t = ClipSeconds(st, a.nt);
      for (auto& c : clip->curves) {
        auto it = std::find_if(samples.begin(), samples.end(),
                               [&](const CurveSample& s) { return s.prop == c.property && *s.path == c.path; });
        if (it == samples.end()) {
          samples.push_back({&c.path, c.property});
          it = samples.end() - 1;
        }
        float w = std::max(a.w, 1e-6f);
        it->sum_w += w;
        it->sum_v += w * c.curve.Evaluate(t);
      }
      for (auto& track : clip->sprite_tracks) {
        size_t k = 0;
        while (k < sprite_paths.size() && *sprite_paths[k] != track.path) ++k;
        if (k == sprite_paths.size()) {
          if (k >= 8) continue;
          sprite_paths.push_back(&track.path);
        }
        if (!best_sprite_track[k] || a.w > best_sprite_w[k]) {
          best_sprite_track[k] = &track;
          best_sprite_w[k] = a.w;
          best_sprite_t[k] = t;
        }
      }
      if (!clip->skeleton_animation.empty())
        for (auto* target : targets)
          target->ApplyAnimatorClip(clip->skeleton_animation, t, clip->loop, a.w * lw, static_cast<int>(li));
    }
    if (!samples.empty()) ApplySamples(transform(), samples, lw);
    for (size_t k = 0; k < sprite_paths.size(); ++k) {
      Transform* tr = sprite_paths[k]->empty() ? transform() : transform()->Find(*sprite_paths[k]);
      if (!tr) continue;
      if (auto* sr = tr->scene_object()->GetComponent<SpriteRenderer>()) {
        Sprite* sp = best_sprite_track[k]->At(best_sprite_t[k]);
        if (sr->sprite.get() != sp) sr->sprite = sp;
      }
    }
  }
  for (auto* t : targets) t->EndAnimatorPose();
}

VEXO_ENUM(AnimatorUpdateMode, {{"Normal", AnimatorUpdateMode::Normal},
                               {"UnscaledTime", AnimatorUpdateMode::UnscaledTime},
                               {"Unscaled", AnimatorUpdateMode::UnscaledTime},
                               {"unscaled", AnimatorUpdateMode::UnscaledTime}});

VEXO_REGISTER(StateMachineBehaviour, void) {}

VEXO_REGISTER(Animator, engine::Behaviour) {
  b.Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("update_mode", &Animator::update_mode)
      .Field("keep_state_on_disable", &Animator::keep_state_on_disable)
      .Method("Rebind", &Animator::Rebind);
}

}  // namespace engine
