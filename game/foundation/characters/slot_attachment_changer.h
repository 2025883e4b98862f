#pragma once
// Dresses a skeletal character by setting slot attachments: each costume is a
// list of (slot, attachment) pairs, an empty attachment taking the slot's
// picture off. Also DummyDress, a character that puts a costume on at start,
// for any scene with a dressed mascot.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/foundation/characters/dummy.h"

class SlotAttachmentChanger : public engine::Behaviour {
 public:
  struct Element {
    std::string slot;
    std::string attachment;
  };
  struct Element2D {
    std::vector<Element> elements;
  };

  Element2D defaultAttachments;
  std::vector<Element2D> elements;
  engine::Ref<engine::SkeletonAnimation> skeletonRenderer;

  const std::vector<Element2D>& Elements() const { return elements; }
  engine::SkeletonAnimation* SkeletonRenderer() const { return skeletonRenderer.get(); }

  void Apply(const Element2D& costume);
  void Apply(const Element& element);
  // Wears costume `index`; false (and a warning) when there is no such costume.
  bool ApplyIndex(int index);
  void RevertToDefault() { Apply(defaultAttachments); }

  void Awake() override;
};

class DummyDress : public Dummy {
 public:
  int skinIndex = -1;
  bool loadFromTeacherBuffer = false;
  engine::Ref<SlotAttachmentChanger> changer;

  SlotAttachmentChanger* Changer() const { return changer.get(); }
  // Where the costume index comes from when loadFromTeacherBuffer is set; the
  // game plugs the teacher's buffer in (the characters know no scene records).
  static inline std::function<int()> teacherSkinIndex;

  void Start() override;
};
