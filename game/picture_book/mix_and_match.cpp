#include "game/picture_book/mix_and_match.h"

#include "engine/core/log.h"
#include "engine/skeleton/skeleton_data.h"

namespace Book {

void MixAndMatch::Setup(engine::Skeleton* skeleton) {
  skeleton_ = skeleton;
  attachments_.clear();
  if (!custom_skin_) custom_skin_ = std::make_shared<engine::Skin>("custom skin");
  engine::Skin* templates = skeleton_ ? skeleton_->data()->FindSkin(templateAttachmentsSkin) : nullptr;
  if (!templates) {
    engine::Log::Error("Book: no template skin \"" + templateAttachmentsSkin + "\"; the pages stay blank");
    return;
  }
  for (engine::Sprite* sprite : sprites) {
    for (const SlotEntry& e : entries) {
      int slot = skeleton_->FindSlotIndex(e.slot);
      engine::Attachment* t = slot >= 0 ? templates->GetAttachment(slot, e.key) : nullptr;
      // Keep the index arithmetic intact even when a template is missing.
      attachments_.push_back(t ? t->GetRemappedClone(sprite) : nullptr);
    }
  }
}

void MixAndMatch::Refresh(int index, int slot_number) {
  if (!skeleton_) return;
  if (slot_number < 1 || slot_number > 6) slot_number = 1;
  if (index < 0 || index >= static_cast<int>(attachments_.size()) || !attachments_[index]) {
    engine::Log::Error("Book: no page attachment " + std::to_string(index));
    return;
  }
  const SlotEntry& e = entries[slot_number - 1];
  int slot = skeleton_->FindSlotIndex(e.slot);
  if (slot < 0) return;
  custom_skin_->SetAttachment(slot, e.key, attachments_[index]);
  skeleton_->SetSkin(custom_skin_);
  skeleton_->SetAttachment(e.slot, e.key);
}

}  // namespace Book
