#pragma once
// Automatic layout: layout elements (size preferences), horizontal, vertical
// and grid layout groups that place their children, and content size fitters
// that size a rect to its preferred size. The UI system runs the layout pass
// top-down before raycasts and before drawing.
#include <vector>

#include "engine/ui/ui_behaviour.h"
#include "engine/ui/ui_types.h"

namespace engine {

// Size preferences of an element for the groups that place it (-1: unset).
class LayoutElement : public UIBehaviour {
 public:
  bool ignore_layout = false;
  float min_width = -1, min_height = -1;
  float preferred_width = -1, preferred_height = -1;
  float flexible_width = -1, flexible_height = -1;
  void AddLayoutInputs(LayoutInputs& in) const override;
};

namespace layout_utility {
float GetMinSize(const RectTransform* rt, int axis);
float GetPreferredSize(const RectTransform* rt, int axis);
float GetFlexibleSize(const RectTransform* rt, int axis);
bool IgnoresLayout(const RectTransform* rt);
}  // namespace layout_utility

class LayoutGroup : public UIBehaviour {
 public:
  RectOffset padding;
  TextAnchor child_alignment = TextAnchor::UpperLeft;

  // Active children that take part in layout, in sibling order.
  std::vector<RectTransform*> RectChildren() const;
  // Sizes this group asks for along an axis (0 x, 1 y).
  virtual float MinSize(int axis) const = 0;
  virtual float PreferredSize(int axis) const = 0;
  virtual float FlexibleSize(int) const { return 0; }
  // Places the children inside this rect.
  virtual void Arrange() = 0;
  void AddLayoutInputs(LayoutInputs& in) const override;

 protected:
  float StartOffset(int axis, float required_without_padding) const;
  float AlignmentOnAxis(int axis) const;
  // Anchors the child at the top-left and sets its position (and size when size >= 0).
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size = -1);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool child_force_expand_width = true;
  bool child_force_expand_height = true;
  bool child_control_width = false;
  bool child_control_height = false;
  bool reverse_arrangement = false;

  float MinSize(int axis) const override { return Totals(axis).min; }
  float PreferredSize(int axis) const override { return Totals(axis).preferred; }
  float FlexibleSize(int axis) const override { return Totals(axis).flexible; }
  void Arrange() override;
  void AddLayoutInputs(LayoutInputs& in) const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  struct Sizes {
    float min = 0, preferred = 0, flexible = 0;
  };
  Sizes ChildSizes(const RectTransform* child, int axis) const;
  Sizes Totals(int axis) const;
  void ArrangeAxis(int axis, const std::vector<RectTransform*>& children);
  bool vertical_;
  // Totals per axis, kept for the rest of one size query.
  mutable Sizes totals_[2];
  mutable unsigned totals_query_[2] = {0, 0};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
 public:
  Vector2 cell_size{100, 100};
  Vector2 spacing{0, 0};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraint_count = 2;

  float MinSize(int axis) const override { return PreferredSize(axis); }
  float PreferredSize(int axis) const override;
  void Arrange() override;
  // Columns and rows for the current width and child count.
  void CellCounts(int& columns, int& rows) const;
  void AddLayoutInputs(LayoutInputs& in) const override;
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public UIBehaviour {
 public:
  FitMode horizontal_fit = FitMode::Unconstrained;
  FitMode vertical_fit = FitMode::Unconstrained;
  void Fit();
  void AddLayoutInputs(LayoutInputs& in) const override;
};

}  // namespace engine
