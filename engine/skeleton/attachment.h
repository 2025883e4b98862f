#pragma once
// What a skeleton slot shows: a textured region, or a bounding-box polygon.
// Attachments live in skins and are shared between skins and slots
// (std::shared_ptr), so a slot never points at a freed attachment.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"

namespace engine {

enum class AttachmentType { Region, BoundingBox };

// A rectangle of a texture, in pixels from the texture's top-left corner.
struct AtlasRegion {
  std::string name;
  Ref<Texture> texture;
  Rect rect;
  bool valid() const { return texture.get() != nullptr && rect.width > 0 && rect.height > 0; }
  // Texture coordinates (0..1, v down) of bottom-left, top-left, top-right, bottom-right.
  void GetUVs(Vector2 out[4]) const;
};

class Attachment {
 public:
  Attachment(std::string n, AttachmentType kind) : name(std::move(n)), kind_(kind) {}
  virtual ~Attachment() = default;
  std::string name;
  // The kind is a tag set at construction: drawing and bounds walks test it
  // for every slot of every skeleton each frame, where a cast costs.
  AttachmentType type() const { return kind_; }
  // This attachment as T (RegionAttachment, BoundingBoxAttachment), or null.
  template <class T>
  T* As() {
    return kind_ == T::kKind ? static_cast<T*>(this) : nullptr;
  }
  template <class T>
  const T* As() const {
    return kind_ == T::kKind ? static_cast<const T*>(this) : nullptr;
  }
  virtual std::shared_ptr<Attachment> Copy() const = 0;
  // A copy drawn from `sprite` instead; attachments without a region just copy.
  virtual std::shared_ptr<Attachment> GetRemappedClone(Sprite* sprite, bool use_original_size = false) const;

 private:
  AttachmentType kind_;
};

class RegionAttachment : public Attachment {
 public:
  static constexpr AttachmentType kKind = AttachmentType::Region;
  explicit RegionAttachment(std::string n) : Attachment(std::move(n), kKind) {}
  std::string path;                  // the sprite resource path or atlas region name it was made from
  AtlasRegion region;                // what is drawn
  float x = 0, y = 0, rotation = 0;  // offset and rotation (degrees) in the bone's space
  float scale_x = 1, scale_y = 1;
  float width = 1, height = 1;  // skeleton units
  Color color = Color::white();

  std::shared_ptr<Attachment> Copy() const override { return std::make_shared<RegionAttachment>(*this); }
  // Takes the sprite's texture rectangle; the size follows the sprite (pixels / pixels per
  // unit) unless `use_original_size`, and the sprite's pivot shifts the offset so the pivot
  // sits where the region's centre was.
  std::shared_ptr<Attachment> GetRemappedClone(Sprite* sprite, bool use_original_size = false) const override;
  // Corners in bone space: bottom-left, top-left, top-right, bottom-right.
  void ComputeLocalCorners(Vector2 out[4]) const;
  // The same corners, worked out once and again only when the placement
  // fields above change (they rarely do after loading).
  const Vector2* LocalCorners() const;

 private:
  struct Placement {
    float x, y, rotation, scale_x, scale_y, width, height;
    bool operator==(const Placement&) const = default;
  };
  Placement placement() const { return {x, y, rotation, scale_x, scale_y, width, height}; }
  mutable bool corners_known_ = false;
  mutable Placement corners_for_{};
  mutable Vector2 corners_[4];
};

class BoundingBoxAttachment : public Attachment {
 public:
  static constexpr AttachmentType kKind = AttachmentType::BoundingBox;
  explicit BoundingBoxAttachment(std::string n) : Attachment(std::move(n), kKind) {}
  std::vector<Vector2> vertices;  // polygon in the bone's space
  std::shared_ptr<Attachment> Copy() const override { return std::make_shared<BoundingBoxAttachment>(*this); }
};

// `a` as T, or null (also for a null `a`).
template <class T>
T* AttachmentAs(Attachment* a) {
  return a ? a->As<T>() : nullptr;
}

}  // namespace engine
