#pragma once
// The hide-and-seek characters and their head icons: each character knows
// its icon, a separate copy of its head on the rig that shows a check mark
// once the character is found.
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/foundation/characters/dummy.h"
#include "game/foundation/core/custom_editor.h"

class LinkedHead : public CustomEditorComponent {
 public:
  engine::Ref<engine::SpriteRenderer> checkMark;
  engine::Ref<engine::SkeletonAnimation> skeletonAnimator;

  bool Checked() const;
  void SetChecked(bool checked);
  void SetSkin(const std::string& skin);

  // The icon row stays where the scene put it, whatever its parent does.
  void Awake() override;
};

class LinkedDummy : public Dummy {
 public:
  engine::Ref<LinkedHead> linkedHead;

  LinkedHead* Head() const { return linkedHead.get(); }

  void Start() override;
};
