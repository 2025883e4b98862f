#pragma once
// A skeleton drawn through the render layer and animated by its own
// AnimationState tracks, or by an Animator on the same object (clips naming a
// skeleton animation; the animator poses first, tracks apply over it).
// The skeleton system updates it in phase 9 with the frame's delta time
// (unscaled when `unscaled_time`) x time_scale.
#include <memory>
#include <string>

#include "engine/animation/clip_target.h"
#include "engine/core/delegate.h"
#include "engine/render/renderer.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"

namespace engine {

class SkeletonAnimation : public Renderer, public AnimatorClipTarget {
 public:
  SkeletonAnimation();
  ~SkeletonAnimation() override;

  Ref<SkeletonData> skeleton_data;
  std::string initial_skin;    // empty: "default" when the data has it
  std::string animation_name;  // played on track 0 at start when set
  bool loop = true;
  float time_scale = 1;
  float default_mix = 0;  // seconds of blending between animations of a track
  bool unscaled_time = false;

  // Builds the skeleton and its tracks from skeleton_data (again when `overwrite`).
  void Initialize(bool overwrite = false);
  void SetSkeletonData(SkeletonData* data);
  bool valid() const { return skeleton_ != nullptr; }
  Skeleton* skeleton();
  AnimationState* state();

  // Advances the tracks by `delta` seconds (x time_scale), poses the skeleton
  // and updates world transforms. Update(0) refreshes the pose at once.
  using Renderer::Update;
  void Update(float delta);

  // Raised after every Update(delta), once the world transforms are current.
  Event<SkeletonAnimation*> update_complete;

  void Awake() override;
  Bounds bounds() const override;
  void Draw(RenderContext& ctx) override;

  void BeginAnimatorPose() override;
  void ApplyAnimatorClip(const std::string& animation, float time, bool loop, float weight, int layer) override;
  void EndAnimatorPose() override;

  static const std::vector<SkeletonAnimation*>& All();

 protected:
  void OnDisable() override;

 private:
  bool world_pending_ = false;  // posed by an animator; world transforms follow in Update
  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
  const SkeletonData* built_for_ = nullptr;
  std::vector<std::string> warned_;
};

}  // namespace engine
