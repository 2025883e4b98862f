/*
 * Works out where a region attachment lies in its texture and in the bone's space, and makes
 * copies that draw a different sprite. The copies and the corner cache both depend on the same
 * placement fields, so a moved copy gets fresh corners on its next LocalCorners call.
 */
#include "engine/skeleton/attachment.h"

#include <cmath>

namespace engine {

void AtlasRegion::GetUVs(Vector2 out[4]) const {
  Texture* t = texture.get();
  // A missing or empty texture divides by 1 instead of 0.
  float tw = t && t->width() > 0 ? static_cast<float>(t->width()) : 1.0f;
  float th = t && t->height() > 0 ? static_cast<float>(t->height()) : 1.0f;
  float u0 = rect.x / tw, u1 = (rect.x + rect.width) / tw;
  float v0 = rect.y / th, v1 = (rect.y + rect.height) / th;
  out[0] = {u0, v1};
  out[1] = {u0, v0};
  out[2] = {u1, v0};
  out[3] = {u1, v1};
}

std::shared_ptr<Attachment> Attachment::GetRemappedClone(Sprite*, bool) const { return Copy(); }

std::shared_ptr<Attachment> RegionAttachment::GetRemappedClone(Sprite* sprite, bool use_original_size) const {
  auto clone = std::make_shared<RegionAttachment>(*this);
  if (!sprite) return clone;
  clone->path = sprite->name();
  clone->region.name = sprite->name();
  clone->region.texture = sprite->texture;
  clone->region.rect = sprite->rect;
  if (!use_original_size) {
    float ppu = sprite->pixels_per_unit > 0 ? sprite->pixels_per_unit : 100;
    clone->width = sprite->rect.width / ppu;
    clone->height = sprite->rect.height / ppu;
  }
  // The region is drawn centred on (x, y); move it so the sprite's pivot lands there.
  float sx = (0.5f - sprite->pivot.x) * clone->width * clone->scale_x;
  float sy = (0.5f - sprite->pivot.y) * clone->height * clone->scale_y;
  // The shift turns with the attachment: with pivot (0.5, 0), height 2 and unit scale it is (0,
  // 1), which a rotation of 90 degrees makes (-1, 0).
  float r = clone->rotation * kDeg2Rad;
  clone->x += sx * std::cos(r) - sy * std::sin(r);
  clone->y += sx * std::sin(r) + sy * std::cos(r);
  return clone;
}

void RegionAttachment::ComputeLocalCorners(Vector2 out[4]) const {
  float hw = width * scale_x / 2, hh = height * scale_y / 2;
  float r = rotation * kDeg2Rad;
  float c = std::cos(r), s = std::sin(r);
  const Vector2 local[4] = {{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}};
  for (int i = 0; i < 4; ++i) out[i] = {x + local[i].x * c - local[i].y * s, y + local[i].x * s + local[i].y * c};
}

const Vector2* RegionAttachment::LocalCorners() const {
  Placement now = placement();
  // The flag is needed because an all-zero placement would match the initial corners_for_. The
  // returned array belongs to the attachment and is overwritten on the next recomputation.
  if (!corners_known_ || !(now == corners_for_)) {
    ComputeLocalCorners(corners_);
    corners_for_ = now;
    corners_known_ = true;
  }
  return corners_;
}

}  // namespace engine
