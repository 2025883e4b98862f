/*
 * Builds page attachments by cloning template attachments onto sprites, then shows them through a
 * custom skin. Setup must come first: it stores the skeleton and fills the list that Refresh
 * indexes. Refresh swaps one slot and puts the custom skin on the skeleton, even if Apply had put
 * the repacked one there. Apply dresses the slots from the entries' own sprites and does not touch
 * that list.
 */
#include "game/picture_book/mix_and_match.h"

#include "engine/core/log.h"
#include "engine/skeleton/bounding_box_follower.h"
#include "engine/skeleton/skeleton_data.h"

namespace Book {
namespace {
constexpr int kAtlasSize = 1024;  // largest runtime atlas texture, in pixels
constexpr int kAtlasPadding = 2;  // pixels between packed regions
}  // namespace

engine::Skin* MixAndMatch::TemplateSkin() const {
  engine::Skin* templates = skeleton_ ? skeleton_->data()->FindSkin(templateAttachmentsSkin) : nullptr;
  if (skeleton_ && !templates)
    engine::Log::Error("Book: no template skin \"" + templateAttachmentsSkin + "\"; the pages stay blank");
  return templates;
}

void MixAndMatch::Setup(engine::Skeleton* skeleton) {
  skeleton_ = skeleton;
  // Cleared before the template check, so without a template skin the list stays empty and Refresh
  // logs an error for every index.
  attachments_.clear();
  if (!custom_skin_) custom_skin_ = std::make_shared<engine::Skin>("custom skin");
  engine::Skin* templates = TemplateSkin();
  if (!templates) return;
  // Sprites are the outer loop, so each one fills six places in a row: sprite 2 with the entry at
  // position 3 lands at 6 * 2 + 3 = 15.
  for (engine::Sprite* sprite : sprites) {
    for (const SlotEntry& e : entries) {
      int slot = skeleton_->FindSlotIndex(e.slot);
      engine::Attachment* t = slot >= 0 ? templates->GetAttachment(slot, e.key) : nullptr;
      // Keep the index arithmetic intact even when a template is missing.
      attachments_.push_back(t ? t->GetRemappedClone(sprite) : nullptr);
    }
  }
}

void MixAndMatch::Show(const SlotEntry& e) { skeleton_->SetAttachment(e.slot, e.key); }

void MixAndMatch::Refresh(int index, int slot_number) {
  if (!skeleton_) return;
  if (slot_number < 1 || slot_number > 6) slot_number = 1;
  // A null entry marks a template that Setup did not find; the slot then keeps its present
  // picture.
  if (index < 0 || index >= static_cast<int>(attachments_.size()) || !attachments_[index]) {
    engine::Log::Error("Book: no page attachment " + std::to_string(index));
    return;
  }
  const SlotEntry& e = entries[slot_number - 1];
  int slot = skeleton_->FindSlotIndex(e.slot);
  if (slot < 0) return;
  // The skin gets the picture first, then the skeleton gets the skin, and only then is the slot
  // set by key, so that the lookup finds the new attachment.
  custom_skin_->SetAttachment(slot, e.key, attachments_[index]);
  skeleton_->SetSkin(custom_skin_);
  Show(e);
}

void MixAndMatch::Apply() {
  if (!skeleton_) return;
  if (!custom_skin_) custom_skin_ = std::make_shared<engine::Skin>("custom skin");
  engine::Skin* templates = TemplateSkin();
  if (!templates) return;
  for (const SlotEntry& e : entries) {
    int slot = skeleton_->FindSlotIndex(e.slot);
    engine::Attachment* t = slot >= 0 ? templates->GetAttachment(slot, e.key) : nullptr;
    // A skipped entry leaves whatever the custom skin already held for that slot.
    if (!t || !e.sprite) continue;
    custom_skin_->SetAttachment(slot, e.key, t->GetRemappedClone(e.sprite));
  }
  if (repack) {
    engine::Skin combined("repacked skin");
    if (engine::Skin* d = skeleton_->data()->default_skin()) combined.AddSkin(*d);
    combined.AddSkin(*custom_skin_);
    repacked_skin_ = combined.GetRepackedSkin("repacked skin", kAtlasSize, kAtlasPadding);
    skeleton_->SetSkin(repacked_skin_);
    // The follower is initialized again because the skeleton has just changed to another skin.
    if (bbFollower) bbFollower->Initialize(true);
  } else {
    skeleton_->SetSkin(custom_skin_);
  }
  for (const SlotEntry& e : entries) Show(e);
  skeleton_->UpdateWorldTransform();
  engine::Log::Info("First Up");
}

}  // namespace Book
