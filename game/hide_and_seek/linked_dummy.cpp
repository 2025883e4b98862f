/*
 * Keeps a head icon in step with its character. The icon leaves its parent and hides its check
 * mark on Awake, then takes the character's skin when the character starts.
 */
#include "game/hide_and_seek/linked_dummy.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

VEXO_REGISTER(LinkedHead, CustomEditorComponent) {
  b.Field("checkMark", &LinkedHead::checkMark).Field("skeletonAnimator", &LinkedHead::skeletonAnimator);
}
VEXO_REGISTER(LinkedDummy, Dummy) { b.Field("linkedHead", &LinkedDummy::linkedHead); }

void LinkedHead::Awake() {
  transform()->SetParent(nullptr, true);
  SetChecked(false);
}

bool LinkedHead::Checked() const {
  auto* mark = checkMark.get();
  // The mark object's own active flag is the checked state; there is no separate bool to keep in
  // sync.
  return mark && mark->scene_object()->active_self();
}

void LinkedHead::SetChecked(bool checked) {
  if (auto* mark = checkMark.get()) mark->scene_object()->SetActive(checked);
}

void LinkedHead::SetSkin(const std::string& skin) {
  auto* sk = skeletonAnimator.get();
  if (!sk || !sk->valid() || skin.empty()) return;
  // Slots can keep the old skin's attachments until they are reset, and Update(0) then refreshes
  // the pose without advancing time.
  sk->skeleton()->SetSkin(skin);
  sk->skeleton()->SetSlotsToSetupPose();
  sk->Update(0);
}

void LinkedDummy::Start() {
  if (LinkedHead* head = linkedHead.get()) head->SetSkin(CurrentSkin());
}
