/*
 * Owns a skeleton and its animation tracks, keeps them matched to skeleton_data, and draws the
 * posed result. Initialize() builds both; the accessors and Update() rebuild them when built_for_
 * no longer equals the data in use. Update() advances the tracks, applies them to the local pose,
 * refreshes the world transforms and then raises update_complete. An animator can pose the bones
 * beforehand through Begin, Apply and End, with world_pending_ marking that the world transforms
 * still have to follow.
 */
#include "engine/skeleton/skeleton_animation.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/render/graphics.h"
#include "engine/skeleton/instances.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation() { Instances<SkeletonAnimation>::Add(this); }
SkeletonAnimation::~SkeletonAnimation() { Instances<SkeletonAnimation>::Remove(this); }
const std::vector<SkeletonAnimation*>& SkeletonAnimation::All() { return Instances<SkeletonAnimation>::All(); }

void SkeletonAnimation::Awake() { Initialize(false); }

void SkeletonAnimation::SetSkeletonData(SkeletonData* data) {
  skeleton_data = data;
  // Forced, so setting the same data again also restarts the skeleton and its tracks.
  Initialize(true);
}

void SkeletonAnimation::Initialize(bool overwrite) {
  const SkeletonData* data = skeleton_data.get();
  if (skeleton_ && !overwrite && built_for_ == data) return;
  // Recorded before building, so the Update(0) at the end finds a matching skeleton and doesn't
  // come back in here.
  built_for_ = data;
  skeleton_.reset();
  state_.reset();
  if (!data) return;
  skeleton_ = std::make_unique<Skeleton>(data);
  state_ = std::make_unique<AnimationState>(data);
  state_->default_mix = default_mix;
  if (!initial_skin.empty())
    skeleton_->SetSkin(initial_skin);
  else if (data->default_skin())
    skeleton_->SetSkin(data->default_skin_shared());
  // Runs after the skin is chosen, since setup attachments resolve through it. Slots the skin
  // doesn't cover fall back to the default skin here.
  skeleton_->SetSlotsToSetupPose();
  if (!animation_name.empty()) state_->SetAnimation(0, animation_name, loop);
  // Poses the skeleton at time zero, so bounds and drawing are right before the first timed
  // update; it also raises update_complete.
  Update(0);
}

Skeleton* SkeletonAnimation::skeleton() {
  // With null data this runs on each call and leaves both pointers null, so callers have to check
  // the result.
  if (!skeleton_ || built_for_ != skeleton_data.get()) Initialize(true);
  return skeleton_.get();
}

AnimationState* SkeletonAnimation::state() {
  if (!skeleton_ || built_for_ != skeleton_data.get()) Initialize(true);
  return state_.get();
}

void SkeletonAnimation::Update(float delta) {
  if (!skeleton_ || built_for_ != skeleton_data.get()) {
    Initialize(true);
    return;  // Initialize ran Update(0)
  }
  // Keep the objects alive across callbacks that might replace them.
  Skeleton* sk = skeleton_.get();
  AnimationState* st = state_.get();
  st->Update(delta * time_scale);
  // A callback during the track update may have rebuilt the skeleton. Both pointers would then
  // dangle, and the rebuild has already posed the new one.
  if (sk != skeleton_.get() || st != state_.get()) return;
  st->Apply(*sk);
  sk->UpdateWorldTransform();
  world_pending_ = false;
  update_complete(this);
}

// ApplyAnimatorClip() adds layer 0 onto the current pose, so without this reset the offsets would
// pile up from frame to frame.
void SkeletonAnimation::BeginAnimatorPose() {
  if (Skeleton* sk = skeleton()) sk->SetBonesToSetupPose();
}

void SkeletonAnimation::ApplyAnimatorClip(const std::string& name, float time, bool clip_loop, float weight,
                                          int layer) {
  Skeleton* sk = skeleton();
  if (!sk || weight <= 0) return;
  const Animation* a = sk->data()->FindAnimation(name);
  if (!a) {
    // A clip is applied again and again while it plays, so a missing name is reported once per
    // component and remembered in warned_.
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
      warned_.push_back(name);
      Log::Warning("Skeleton '" + sk->data()->name() + "': no animation named '" + name + "'");
    }
    return;
  }
  // Layer 0 sums its states' offsets from the setup pose; higher layers blend over.
  a->Apply(*sk, time, clip_loop, weight, layer == 0 ? MixBlend::Add : MixBlend::Replace, weight >= 0.5f);
}

void SkeletonAnimation::EndAnimatorPose() {
  // In the frame's pass the skeleton system updates this skeleton next, world
  // transforms and all, after its tracks; nothing reads the bones between.
  if (skeleton_ && AnimatorClipTarget::in_frame_pass() && is_active_and_enabled()) {
    world_pending_ = true;
    return;
  }
  if (skeleton_) skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::OnDisable() {
  // Switched off before the skeleton system came to it: the pose is finished here.
  if (world_pending_ && skeleton_) skeleton_->UpdateWorldTransform();
  world_pending_ = false;
}

Bounds SkeletonAnimation::bounds() const {
  if (!skeleton_) return Renderer::bounds();
  Matrix4x4 m = transform()->local_to_world();
  bool any = false;
  Vector3 lo, hi;
  for (Slot* s : skeleton_->draw_order()) {
    const auto* ra = AttachmentAs<RegionAttachment>(s->attachment());
    if (!ra) continue;
    const Vector2* lc = ra->LocalCorners();
    for (int i = 0; i < 4; ++i) {
      Vector2 sp = s->bone()->LocalToWorld(lc[i]);
      Vector3 w = m.MultiplyPoint({sp.x, sp.y, 0});
      // The first corner seeds both extremes; starting from zero would stretch the box to the
      // world origin.
      if (!any) {
        lo = hi = w;
        any = true;
      }
      lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
      hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
    }
  }
  if (!any) return Renderer::bounds();
  // Centre and half size: x from -1 to 3 gives a centre of 1 and an extent of 2.
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void SkeletonAnimation::Draw(RenderContext& ctx) {
  if (!skeleton_) return;
  Matrix4x4 m = transform()->local_to_world();
  for (Slot* s : skeleton_->draw_order()) {
    auto* ra = AttachmentAs<RegionAttachment>(s->attachment());
    // Skips regions that aren't valid, although bounds() still counts their corners.
    if (!ra || !ra->region.valid()) continue;
    const Vector2* lc = ra->LocalCorners();
    Vector3 wc[4];
    for (int i = 0; i < 4; ++i) {
      Vector2 sp = s->bone()->LocalToWorld(lc[i]);
      wc[i] = m.MultiplyPoint({sp.x, sp.y, 0});
    }
    Vector2 uv[4];
    ra->region.GetUVs(uv);
    // The three tints multiply, so an alpha of 0.5 on both skeleton and slot leaves 0.25 with an
    // opaque region.
    ctx.DrawQuad(ra->region.texture.get(), wc, uv, skeleton_->color * s->color * ra->color);
  }
}

VEXO_REGISTER(SkeletonAnimation, engine::Renderer) {
  b.Field("skeleton_data", &SkeletonAnimation::skeleton_data)
      .Field("initial_skin", &SkeletonAnimation::initial_skin)
      .Field("animation_name", &SkeletonAnimation::animation_name)
      .Field("loop", &SkeletonAnimation::loop)
      .Field("time_scale", &SkeletonAnimation::time_scale)
      .Field("default_mix", &SkeletonAnimation::default_mix)
      .Field("unscaled_time", &SkeletonAnimation::unscaled_time);
}

}  // namespace engine
