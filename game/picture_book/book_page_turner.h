#pragma once
// On the book's skeleton: turns its page sprites into the six slots'
// attachments and runs the page-turn steps the animation's events call.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/picture_book/mix_and_match.h"
#include "game/picture_book/page_changer.h"

namespace Book {

class BookPageTurner : public engine::Behaviour {
 public:
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  std::vector<engine::Ref<engine::Sprite>> _sprites;  // two per double page, left-hand page first
  std::vector<std::string> slotNames;                 // the six page slots, in slot-entry order
  std::string key = "page";                           // the attachment name in every page slot

  void Awake() override;
  PageChanger& pageChanger() { return changer_; }
  MixAndMatch& mixMatch() { return mix_; }

  void BeforeForward() { changer_.BeforeForward(); }
  void Forward() { changer_.Forward(); }
  void ForwardEnd() { changer_.ForwardEnd(); }
  void BeforeBack() { changer_.BeforeBack(); }
  void Back() { changer_.Back(); }
  void BackEnd() { changer_.BackEnd(); }

 private:
  MixAndMatch mix_;
  PageChanger changer_;
};

}  // namespace Book
