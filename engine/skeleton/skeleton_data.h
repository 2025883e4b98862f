#pragma once
// Skeleton data: the shared, read-only description of a skeleton.
//
// JSON ("<name>.skeleton.json" under Resources):
//   {"scale": 1,                      // multiplies every length below
//    "pixels_per_unit": 100,          // region sizes when an attachment gives none
//    "atlas": {"texture": "Chars/page", "regions": {"head": [x, y, w, h]}},
//    "bones": [{"name": "root"},
//              {"name": "body", "parent": "root", "x": 0, "y": 1, "rotation": 0,
//               "scale_x": 1, "scale_y": 1, "length": 1}],
//    "slots": [{"name": "body", "bone": "body", "attachment": "torso", "color": "#ffffffff"}],
//    "skins": [{"name": "default", "attachments": {"body": {
//        "torso": {"type": "region", "sprite": "Chars/torso", "x": 0, "y": 0, "rotation": 0,
//                  "width": 1, "height": 2},               // or "region": "head" (atlas)
//        "hit": {"type": "boundingbox", "vertices": [x0, y0, x1, y1, ...]}}}}],
//    "events": {"step": {"int": 0, "float": 0, "string": ""}},
//    "animations": {"walk": {
//        "bones": {"body": {"rotate": [{"time": 0, "angle": 0}],
//                           "translate": [{"time": 0, "x": 0, "y": 0}],
//                           "scale": [{"time": 0, "x": 1, "y": 1}]}},
//        "slots": {"body": {"attachment": [{"time": 0, "name": "torso"}],   // null name clears
//                           "color": [{"time": 0, "color": "#ff0000ff"}]}},
//        "events": [{"time": 0.5, "name": "step", "int": 1}]}}}
// Rotate keys add to the setup rotation, translate keys to the setup
// position, scale keys multiply the setup scale; values between keys are linear.
// Bones must come after their parent. An animation lasts until its last key or event.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/skeleton/skin.h"

namespace engine {

class Skeleton;

struct BoneData {
  int index = 0;
  std::string name;
  int parent = -1;
  float x = 0, y = 0, rotation = 0, scale_x = 1, scale_y = 1, length = 0;
};

struct SlotData {
  int index = 0;
  std::string name;
  int bone = 0;
  std::string attachment_name;  // setup attachment, empty for none
  Color color = Color::white();
};

struct EventData {
  std::string name;
  int int_value = 0;
  float float_value = 0;
  std::string string_value;
};

// A keyed event of an animation, as fired.
struct SkeletonEvent {
  std::string name;
  float time = 0;
  int int_value = 0;
  float float_value = 0;
  std::string string_value;
};

// How a timeline mixes its keyed value `k` into the current value `v`.
enum class MixBlend {
  Setup,    // v = setup + (k - setup) * alpha
  Replace,  // v = v + (k - v) * alpha
  Add,      // v = v + (k - setup) * alpha
};

struct BoneTimeline {
  int bone = 0;
  struct RotateKey {
    float time;
    float angle;
  };
  struct Vec2Key {
    float time;
    float x, y;
  };
  std::vector<RotateKey> rotate;
  std::vector<Vec2Key> translate, scale;
};

struct SlotTimeline {
  int slot = 0;
  struct AttachmentKey {
    float time;
    std::string name;
  };  // empty name: no attachment
  struct ColorKey {
    float time;
    Color color;
  };
  std::vector<AttachmentKey> attachment;
  std::vector<ColorKey> color;
};

class Animation {
 public:
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
  std::vector<SkeletonEvent> events;  // in time order

  // Poses `skeleton` at `time` seconds (wrapped when `loop`). Attachment keys
  // are applied only when `attachments` is set.
  void Apply(Skeleton& skeleton, float time, bool loop, float alpha, MixBlend blend, bool attachments = true) const;
  // Times of the events with this name, in order.
  std::vector<float> EventTimes(std::string_view event_name) const;
};

class SkeletonData : public Object {
 public:
  SkeletonData() = default;
  ~SkeletonData() override;

  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<std::shared_ptr<Skin>> skins;
  std::vector<EventData> events;
  std::vector<Animation> animations;
  std::vector<AtlasRegion> atlas_regions;

  int FindBoneIndex(std::string_view name) const;
  int FindSlotIndex(std::string_view name) const;
  const BoneData* FindBone(std::string_view name) const;
  const SlotData* FindSlot(std::string_view name) const;
  Skin* FindSkin(std::string_view name) const;
  std::shared_ptr<Skin> FindSkinShared(std::string_view name) const;
  // The skin named "default", or null.
  Skin* default_skin() const { return default_skin_.get(); }
  std::shared_ptr<Skin> default_skin_shared() const { return default_skin_; }
  const Animation* FindAnimation(std::string_view name) const;
  const EventData* FindEvent(std::string_view name) const;
  const AtlasRegion* FindRegion(std::string_view name) const;

  // Builds skeleton data from JSON; bad parts are logged and skipped.
  static SkeletonData* FromJson(const Json& j, const std::string& name);
  static SkeletonData* FromJsonText(const std::string& text, const std::string& name);

 private:
  std::shared_ptr<Skin> default_skin_;
};

}  // namespace engine
