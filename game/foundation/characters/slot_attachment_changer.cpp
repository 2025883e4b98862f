/*
 * Changes a character's look by writing attachments into skeleton slots. A costume is applied one
 * slot at a time through the element-level Apply, which does nothing while there is no skeleton.
 * DummyDress settles its costume index at start, from its field or from the plugged-in function,
 * and hands the matching costume to its changer.
 */
#include "game/foundation/characters/slot_attachment_changer.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/skeleton/skeleton.h"

VEXO_REGISTER(SlotAttachmentChanger::Element, void) {
  b.Field("slot", &SlotAttachmentChanger::Element::slot)
      .Field("attachment", &SlotAttachmentChanger::Element::attachment);
}
VEXO_REGISTER(SlotAttachmentChanger::Element2D, void) {
  b.Field("elements", &SlotAttachmentChanger::Element2D::elements);
}
VEXO_REGISTER(SlotAttachmentChanger, engine::Behaviour) {
  b.Field("defaultAttachments", &SlotAttachmentChanger::defaultAttachments)
      .Field("elements", &SlotAttachmentChanger::elements)
      .Field("skeletonRenderer", &SlotAttachmentChanger::skeletonRenderer);
}
VEXO_REGISTER(DummyDress, Dummy) {
  b.Field("skinIndex", &DummyDress::skinIndex)
      .Field("loadFromTeacherBuffer", &DummyDress::loadFromTeacherBuffer)
      .Field("changer", &DummyDress::changer);
}

void SlotAttachmentChanger::Awake() {
  if (!skeletonRenderer.get())
    skeletonRenderer =
        engine::Ref<engine::SkeletonAnimation>(scene_object()->GetComponent<engine::SkeletonAnimation>());
}

void SlotAttachmentChanger::Apply(const Element2D& costume) {
  // Only the listed slots are written, in order; slots set by an earlier costume keep their
  // attachment unless this one names them.
  for (const Element& e : costume.elements) Apply(e);
}

void SlotAttachmentChanger::Apply(const Element& element) {
  engine::SkeletonAnimation* r = skeletonRenderer.get();
  engine::Skeleton* s = r ? r->skeleton() : nullptr;
  if (!s) return;
  s->SetAttachment(element.slot, element.attachment);
}

bool SlotAttachmentChanger::ApplyIndex(int index) {
  if (index < 0 || index >= static_cast<int>(elements.size())) {
    engine::Log::Warning(scene_object()->name() + ": no costume " + std::to_string(index));
    return false;
  }
  Apply(elements[index]);
  return true;
}

void DummyDress::Start() {
  Dummy::Start();
  if (loadFromTeacherBuffer && teacherSkinIndex) skinIndex = teacherSkinIndex();
  SlotAttachmentChanger* c = changer.get();
  // An index outside the list, such as the default -1, leaves the character as it is, without the
  // warning ApplyIndex would log.
  if (c && skinIndex >= 0 && skinIndex < static_cast<int>(c->Elements().size())) c->Apply(c->Elements()[skinIndex]);
}
