/*
 * Builds runtime bones and slots from shared skeleton data and turns local bone poses into
 * skeleton-space matrices. Changes to a local pose show in the world fields only after
 * UpdateWorldTransform(), which relies on parents standing before their children in bones_. Slots
 * get their attachments by name through the current skin, then the default skin, and are addressed
 * by the same index in the data, the skins and slots_.
 */
#include "engine/skeleton/skeleton.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/log.h"

namespace engine {

void Bone::SetToSetupPose() {
  x = data_->x;
  y = data_->y;
  rotation = data_->rotation;
  scale_x = data_->scale_x;
  scale_y = data_->scale_y;
}

// (a, c) is where the bone's x axis points in skeleton space, so its angle and length give the
// rotation and x scale; (b, d) does the same for y.
float Bone::world_rotation() const { return std::atan2(c, a) * kRad2Deg; }
float Bone::world_scale_x() const { return std::sqrt(a * a + c * c); }
float Bone::world_scale_y() const { return std::sqrt(b * b + d * d); }

Vector2 Bone::WorldToLocal(Vector2 w) const {
  float det = a * d - b * c;
  // A bone scaled to zero on an axis has no inverse, so the result is the zero vector instead of a
  // division by nearly zero.
  if (std::fabs(det) < 1e-12f) return {};
  float dx = w.x - world_x, dy = w.y - world_y;
  return {(dx * d - dy * b) / det, (dy * a - dx * c) / det};
}

// Takes the parent's matrix and origin and derives this bone's. With a parent turned 90 degrees at
// (2, 0), so pa = 0, pb = -1, pc = 1, pd = 0, a child at x = 1, y = 0 lands at (2, 1).
void Bone::UpdateWorld(float pa, float pb, float pc, float pd, float px, float py) {
  // Bit for bit, so -0 and NaN work out as before.
  if (std::bit_cast<uint32_t>(rotation) != std::bit_cast<uint32_t>(trig_of_)) {
    float r = rotation * kDeg2Rad;
    cos_ = std::cos(r);
    sin_ = std::sin(r);
    trig_of_ = rotation;
  }
  const float cs = cos_, sn = sin_;
  // Rotation times scale: scale_x stretches the first column and scale_y the second, so scaling
  // happens along the bone's own axes before it turns.
  float la = cs * scale_x, lb = -sn * scale_y, lc = sn * scale_x, ld = cs * scale_y;
  a = pa * la + pb * lc;
  b = pa * lb + pb * ld;
  c = pc * la + pd * lc;
  d = pc * lb + pd * ld;
  // The offset goes through the parent's matrix alone; the bone's own rotation and scale don't
  // move its origin.
  world_x = pa * x + pb * y + px;
  world_y = pc * x + pd * y + py;
}

Skeleton::Skeleton(const SkeletonData* data) : data_(data) {
  if (!data_) return;
  for (auto& bd : data_->bones) {
    // bones_ holds just the bones built so far, so a parent index that points forward or out of
    // range makes the bone a root.
    Bone* parent = bd.parent >= 0 && bd.parent < static_cast<int>(bones_.size()) ? bones_[bd.parent].get() : nullptr;
    bones_.push_back(std::make_unique<Bone>(bd, parent));
  }
  for (auto& sd : data_->slots) {
    if (sd.bone < 0 || sd.bone >= static_cast<int>(bones_.size())) continue;  // the loader rejects these
    slots_.push_back(std::make_unique<Slot>(sd, bones_[sd.bone].get()));
  }
  skin_ = nullptr;
  SetToSetupPose();
  UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view n) const {
  for (auto& b : bones_)
    if (b->name() == n) return b.get();
  return nullptr;
}

Slot* Skeleton::FindSlot(std::string_view n) const {
  for (auto& s : slots_)
    if (s->name() == n) return s.get();
  return nullptr;
}

int Skeleton::FindSlotIndex(std::string_view n) const {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i]->name() == n) return static_cast<int>(i);
  return -1;
}

bool Skeleton::SetSkin(std::string_view n) {
  if (n.empty()) {
    SetSkin(std::shared_ptr<Skin>());
    return true;
  }
  std::shared_ptr<Skin> s = data_ ? data_->FindSkinShared(n) : nullptr;
  if (!s) {
    Log::Warning("Skeleton '" + (data_ ? data_->name() : std::string()) + "': no skin named '" + std::string(n) + "'");
    return false;
  }
  SetSkin(std::move(s));
  return true;
}

void Skeleton::SetSkin(std::shared_ptr<Skin> s) {
  if (s == skin_) {
    // The same skin again, perhaps edited: shown attachments take its current entry of the same name.
    if (!s) return;
    for (size_t i = 0; i < slots_.size(); ++i) {
      Attachment* cur = slots_[i]->attachment();
      if (!cur) continue;
      auto na = s->GetAttachmentShared(static_cast<int>(i), cur->name);
      if (na && na.get() != cur) slots_[i]->SetAttachment(std::move(na));
    }
    return;
  }
  if (s) {
    for (size_t i = 0; i < slots_.size(); ++i) {
      Slot& slot = *slots_[i];
      int si = static_cast<int>(i);
      // Comparing pointers tells whether the attachment came from the old skin. If the new skin
      // has no entry of that name, the slot keeps the old attachment.
      if (skin_) {
        // Only attachments that came from the old skin are swapped; others stay.
        Attachment* cur = slot.attachment();
        if (!cur) continue;
        for (auto& e : skin_->entries())
          if (e.slot == si && e.attachment.get() == cur) {
            if (auto na = s->GetAttachmentShared(si, e.name)) slot.SetAttachment(na);
            break;
          }
      } else if (!slot.data().attachment_name.empty()) {
        if (auto na = s->GetAttachmentShared(si, slot.data().attachment_name)) slot.SetAttachment(na);
      }
    }
  }
  // Replaced last, because the loop above still searches the old skin's entries.
  skin_ = std::move(s);
}

std::shared_ptr<Attachment> Skeleton::GetAttachment(int slot, std::string_view n) const {
  // Lets slots without a setup attachment resolve to nothing, with no skin searched.
  if (n.empty()) return nullptr;
  if (skin_)
    if (auto a = skin_->GetAttachmentShared(slot, n)) return a;
  if (data_ && data_->default_skin()) return data_->default_skin()->GetAttachmentShared(slot, n);
  return nullptr;
}

std::shared_ptr<Attachment> Skeleton::GetAttachment(std::string_view slot, std::string_view n) const {
  return GetAttachment(FindSlotIndex(slot), n);
}

bool Skeleton::SetAttachment(std::string_view slot_name, std::string_view attachment) {
  int si = FindSlotIndex(slot_name);
  std::string who = data_ ? data_->name() : std::string();
  if (si < 0) {
    Log::Warning("Skeleton '" + who + "': no slot named '" + std::string(slot_name) + "'");
    return false;
  }
  if (attachment.empty()) {
    slots_[si]->SetAttachment(nullptr);
    return true;
  }
  auto a = GetAttachment(si, attachment);
  if (!a) {
    Log::Warning("Skeleton '" + who + "': slot '" + std::string(slot_name) + "' has no attachment '" +
                 std::string(attachment) + "'");
    return false;
  }
  slots_[si]->SetAttachment(std::move(a));
  return true;
}

void Skeleton::SetBonesToSetupPose() {
  for (auto& b : bones_) b->SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
  // Rebuilt in slot order, which also undoes a changed drawing order. The pointers stay good
  // because slots_ owns each Slot on the heap.
  draw_order_.clear();
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = *slots_[i];
    draw_order_.push_back(&s);
    s.color = s.data().color;
    s.SetAttachment(GetAttachment(static_cast<int>(i), s.data().attachment_name));
  }
}

// One forward pass is enough: a parent's matrix is finished before a child reads it. Roots take
// the skeleton's own placement as their parent, so scale_x = -1 mirrors the whole figure.
void Skeleton::UpdateWorldTransform() {
  for (auto& b : bones_) {
    if (Bone* p = b->parent())
      b->UpdateWorld(p->a, p->b, p->c, p->d, p->world_x, p->world_y);
    else
      b->UpdateWorld(scale_x, 0, 0, scale_y, x, y);
  }
}

}  // namespace engine
