#pragma once
// On the book's skeleton: turns its page sprites into the six slots'
// attachments and runs the page-turn steps the animation's events call.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/texture.h"
#include "engine/skeleton/bounding_box_follower.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/picture_book/mix_and_match.h"
#include "game/picture_book/page_changer.h"

namespace Book {

class BookPageTurner : public engine::Behaviour {
 public:
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  std::vector<engine::Ref<engine::Sprite>> _sprites;  // two per double page, left-hand page first
  std::string templateAttachmentsSkin = "default";
  // The six page slots in slot-entry order: slot, template attachment name
  // and the sprite Apply shows there.
  std::string n1Slot, n2Slot, n3Slot, n4Slot, n5Slot, n6Slot;
  std::string n1Key = "goggles", n2Key = "goggles", n3Key = "goggles", n4Key = "goggles", n5Key = "goggles",
              n6Key = "goggles";
  engine::Ref<engine::Sprite> n1Sprite, n2Sprite, n3Sprite, n4Sprite, n5Sprite, n6Sprite;
  bool repack = true;
  engine::Ref<engine::BoundingBoxFollower> bbFollower;

  void Awake() override;
  PageChanger& pageChanger() { return changer_; }
  MixAndMatch& mixMatch() { return mix_; }

  void BeforeForward() { changer_.BeforeForward(); }
  void Forward() { changer_.Forward(); }
  void ForwardEnd();
  void BeforeBack() { changer_.BeforeBack(); }
  void Back() { changer_.Back(); }
  void BackEnd();
  void Apply();

 private:
  MixAndMatch mix_;
  PageChanger changer_;
};

}  // namespace Book
