#pragma once
// A posed instance of skeleton data: bones with local and world transforms,
// slots with their colour and current attachment, and the current skin.
// Skeleton space is the owning object's local space.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/skeleton_data.h"

namespace engine {

class Bone {
 public:
  Bone(const BoneData& data, Bone* parent) : data_(&data), parent_(parent) { SetToSetupPose(); }
  const BoneData& data() const { return *data_; }
  const std::string& name() const { return data_->name; }
  Bone* parent() const { return parent_; }

  // Local pose (relative to the parent).
  float x = 0, y = 0, rotation = 0, scale_x = 1, scale_y = 1;
  void SetToSetupPose();

  // World (skeleton-space) transform, valid after Skeleton::UpdateWorldTransform.
  float a = 1, b = 0, c = 0, d = 1, world_x = 0, world_y = 0;
  Vector2 world_position() const { return {world_x, world_y}; }
  float world_rotation() const;  // degrees of the bone's x axis
  float world_scale_x() const;
  float world_scale_y() const;
  Vector2 LocalToWorld(Vector2 local) const {
    return {a * local.x + b * local.y + world_x, c * local.x + d * local.y + world_y};
  }
  Vector2 WorldToLocal(Vector2 world) const;

 private:
  friend class Skeleton;
  void UpdateWorld(float pa, float pb, float pc, float pd, float px, float py);
  const BoneData* data_;
  Bone* parent_;
  // The rotation the sine and cosine were last worked out for: many bones
  // keep theirs while a parent moves.
  float trig_of_ = 0, sin_ = 0, cos_ = 1;
};

class Slot {
 public:
  Slot(const SlotData& data, Bone* bone) : color(data.color), data_(&data), bone_(bone) {}
  const SlotData& data() const { return *data_; }
  const std::string& name() const { return data_->name; }
  Bone* bone() const { return bone_; }
  Color color;
  Attachment* attachment() const { return attachment_.get(); }
  const std::shared_ptr<Attachment>& attachment_shared() const { return attachment_; }
  void SetAttachment(std::shared_ptr<Attachment> a) { attachment_ = std::move(a); }

 private:
  const SlotData* data_;
  Bone* bone_;
  std::shared_ptr<Attachment> attachment_;
};

class Skeleton {
 public:
  // `data` must outlive the skeleton (assets live until shutdown).
  explicit Skeleton(const SkeletonData* data);
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;

  const SkeletonData* data() const { return data_; }
  std::vector<std::unique_ptr<Bone>>& bones() { return bones_; }
  const std::vector<std::unique_ptr<Bone>>& bones() const { return bones_; }
  std::vector<std::unique_ptr<Slot>>& slots() { return slots_; }
  const std::vector<std::unique_ptr<Slot>>& slots() const { return slots_; }
  // Slots in drawing order (back to front).
  const std::vector<Slot*>& draw_order() const { return draw_order_; }
  Bone* root_bone() const { return bones_.empty() ? nullptr : bones_[0].get(); }
  Bone* FindBone(std::string_view name) const;
  Slot* FindSlot(std::string_view name) const;
  int FindSlotIndex(std::string_view name) const;

  Skin* skin() const { return skin_.get(); }
  const std::shared_ptr<Skin>& skin_shared() const { return skin_; }
  // Empty when no skin is set.
  std::string skin_name() const { return skin_ ? skin_->name() : std::string(); }
  // By name: false (and a warning) when the data has no such skin; "" clears the skin.
  bool SetSkin(std::string_view name);
  // Slots showing an attachment of the old skin take the new skin's attachment of
  // the same name; without an old skin, slots take their setup attachment from the new one.
  // Setting the current skin again re-reads the shown attachments from it by name.
  void SetSkin(std::shared_ptr<Skin> skin);

  // The attachment for (slot, name) in the current skin, else in the default skin.
  std::shared_ptr<Attachment> GetAttachment(int slot, std::string_view name) const;
  std::shared_ptr<Attachment> GetAttachment(std::string_view slot, std::string_view name) const;
  // Sets a slot's attachment by name; an empty name clears it. False (and a
  // warning) for an unknown slot or attachment, the slot unchanged.
  bool SetAttachment(std::string_view slot, std::string_view attachment);

  void SetBonesToSetupPose();
  // Colours, setup attachments (from the current skin, else the default one) and drawing order.
  void SetSlotsToSetupPose();
  void SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
  }
  void UpdateWorldTransform();

  // Root placement in the object's local space.
  float x = 0, y = 0, scale_x = 1, scale_y = 1;
  Color color = Color::white();

 private:
  const SkeletonData* data_;
  std::vector<std::unique_ptr<Bone>> bones_;
  std::vector<std::unique_ptr<Slot>> slots_;
  std::vector<Slot*> draw_order_;
  std::shared_ptr<Skin> skin_;
};

}  // namespace engine
