#pragma once
// The book's page pictures on its skeleton: every page sprite becomes six
// attachments (one per page slot's template), and a page turn swaps them into
// the slots so both faces of the turning leaf show the right pictures.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skin.h"

namespace engine {
class BoundingBoxFollower;
}

namespace Book {

class MixAndMatch {
 public:
  // One page slot: its slot, the template attachment's name in that slot
  // (each slot may name its own), and the sprite Apply puts there.
  struct SlotEntry {
    std::string slot;
    std::string key = "goggles";
    engine::Sprite* sprite = nullptr;
  };
  std::array<SlotEntry, 6> entries;
  std::vector<engine::Sprite*> sprites;  // two per double page, left-hand page first
  std::string templateAttachmentsSkin = "default";
  bool repack = true;
  engine::BoundingBoxFollower* bbFollower = nullptr;

  // Clones every template onto every sprite: index 6s + k is sprite s on the
  // template of slot k + 1. The sprite's own texture is the clone's material,
  // taken before the clone is made.
  void Setup(engine::Skeleton* skeleton);
  // Puts attachment `index` into slot entry `slot_number` (1..6, anything else
  // means 1) of the custom skin, which the skeleton then shows at once.
  void Refresh(int index, int slot_number);
  // Dresses the six slots in their entries' sprites at once; with `repack`
  // the default skin and these pictures are packed into one atlas texture
  // (runtimeAtlas) the skeleton then draws from.
  void Apply();

  const std::vector<std::shared_ptr<engine::Attachment>>& attachments() const { return attachments_; }
  engine::Skin* customSkin() const { return custom_skin_.get(); }
  engine::Skin* repackedSkin() const { return repacked_skin_.get(); }
  engine::Texture* runtimeAtlas() const { return repacked_skin_ ? repacked_skin_->texture() : nullptr; }

 private:
  engine::Skin* TemplateSkin() const;
  void Show(const SlotEntry& e);
  engine::Skeleton* skeleton_ = nullptr;
  std::shared_ptr<engine::Skin> custom_skin_;
  std::shared_ptr<engine::Skin> repacked_skin_;
  std::vector<std::shared_ptr<engine::Attachment>> attachments_;
};

}  // namespace Book
