// Writing the animated pose: clip curves sampled and blended onto their targets.
#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/animation/clip_target.h"
#include "engine/core/component_cast.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

// ---- pose ----

namespace {
// Weighted sum for one property of one path within a layer. `path` points into a clip's curve, so
// samples must not outlive the clip's curve list.
struct CurveSample {
  const std::string* path;
  ClipProperty prop;
  float sum_w = 0, sum_v = 0;
};

// Turns passes into seconds within the clip. For a looping 2 s clip, 1.25 passes give 2.5 s and
// wrap to 0.5 s, while -0.25 gives -0.5 s, which fmod keeps negative and the added length lifts to
// 1.5 s. Without looping the time stops at either end.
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

// Sorts the samples so that those of one path lie together; each target is then looked up once and
// each of its vectors written once. Paths that find no transform are skipped.
void ApplySamples(Transform* root, std::vector<CurveSample>& samples, float layer_weight) {
  std::stable_sort(samples.begin(), samples.end(),
                   [](const CurveSample& a, const CurveSample& b) { return *a.path < *b.path; });
  for (size_t i = 0; i < samples.size();) {
    size_t j = i;
    while (j < samples.size() && *samples[j].path == *samples[i].path) ++j;
    const std::string& path = *samples[i].path;
    Transform* tr = path.empty() ? root : root->Find(path);
    if (tr) {
      // Starting from the present values keeps the axes without a curve, and gives a partly
      // weighted layer the result of the layers below to blend onto.
      Vector3 pos = tr->local_position(), rot = tr->local_euler_angles(), scl = tr->local_scale();
      bool set_pos = false, set_rot = false, set_scl = false;
      SpriteRenderer* sr = nullptr;
      Color col;
      bool set_col = false;
      for (size_t k = i; k < j; ++k) {
        auto& s = samples[k];
        if (s.sum_w <= 0) continue;
        // Dividing by the summed weight makes an average: 2 at weight 0.75 and 6 at 0.25 give 3. A
        // property that only one state of a fade animates keeps that state's full value.
        float v = s.sum_v / s.sum_w;
        // A slot of 10 with v 20 and layer weight 0.25 becomes 12.5.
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
            // On or off cannot be blended, so the averaged value is cut at one half and the layer
            // weight plays no part.
            bool on = v > 0.5f;
            if (tr->scene_object()->active_self() != on) tr->scene_object()->SetActive(on);
            break;
          }
        }
      }
      if (set_pos) tr->set_local_position(pos);
      if (set_rot) tr->set_local_euler_angles(rot);
      if (set_scl) tr->set_local_scale(scl);
      // set_col is raised only after a renderer was found, so sr is not null here.
      if (set_col) sr->color = col;
    }
    i = j;
  }
}
}  // namespace

// Poses the layers in index order, each blending over what the earlier ones wrote. Within a layer
// the current and next states are first mixed by the progress of the fade, then applied with the
// layer's weight.
void Animator::ApplyPose() {
  SceneObject* so = scene_object();
  if (!so || !ok()) return;
  // A cross cast per component per frame cost more than the pose itself:
  // the per-type table answers after the first.
  std::vector<AnimatorClipTarget*> targets;
  for (Component* c : so->components())
    if (auto* t = ComponentCast<AnimatorClipTarget>(c); t && !c->is_destroying()) targets.push_back(t);
  for (auto* t : targets) t->BeginAnimatorPose();
  std::vector<CurveSample> samples;
  for (size_t li = 0; li < layers_.size(); ++li) {
    const Layer& L = layers_[li];
    if (L.current < 0) continue;
    // The first layer ignores its own weight, so the layers above it have a full pose to build on.
    float lw = li == 0 ? 1.0f : L.weight;
    if (lw <= 0) continue;
    // With 0.1 s of a 0.25 s fade elapsed, blend is 0.4: the next state weighs 0.4 and the current
    // one 0.6.
    float blend = L.in_transition ? (L.duration > 0 ? mathf::Clamp01(L.elapsed / L.duration) : 1.0f) : 0.0f;
    struct Active {
      int state;
      float nt;
      float w;
    } active[2] = {{L.current, L.time, 1 - blend}, {L.in_transition ? L.next : -1, L.next_time, blend}};
    samples.clear();
    // Slots match sprite_paths by index. A layer handles eight distinct sprite paths; tracks for
    // further paths are passed over below.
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
        // The current state is sampled even at weight 0. The tiny minimum keeps sum_w above zero,
        // so a property found only there still gets its value.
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
        // Sprites cannot be mixed, so the heavier state supplies the picture. On a tie the current
        // state keeps it, as it is visited first and the test is strict.
        if (!best_sprite_track[k] || a.w > best_sprite_w[k]) {
          best_sprite_track[k] = &track;
          best_sprite_w[k] = a.w;
          best_sprite_t[k] = t;
        }
      }
      // The target gets state weight times layer weight: 0.4 in a layer of weight 0.5 arrives as
      // 0.2.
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
        // Assigned only on a change. The layer weight is not used, so any layer that gets this far
        // replaces the sprite set by an earlier one.
        if (sr->sprite.get() != sp) sr->sprite = sp;
      }
    }
  }
  // Comes after every layer, so a target can gather all weighted clips before it finishes its
  // pose.
  for (auto* t : targets) t->EndAnimatorPose();
}

// Three spellings lead to UnscaledTime; dropping one would break data that uses it.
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
