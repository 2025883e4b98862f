#pragma once
// Automatic layout: layout elements (size preferences), horizontal, vertical
// and grid layout groups that place their children, and content size fitters
// that size a rect to its preferred size. The UI system runs the layout pass
// top-down before raycasts and before drawing.
#include <cstdint>
#include <unordered_map>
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

// Minimum, preferred and flexible size along one axis.
struct LayoutSizes {
  float min = 0, preferred = 0, flexible = 0;
};

// One run of the layout controllers: fitters size each node from its
// preferred size, then its groups place its children, top-down. Each
// element's sizes are worked out once, children before parents, and held
// while the pass lasts; a held size is dropped when a rect it was worked out
// from is resized within the pass (a fitter or group resizing a child), so
// the results are those of asking afresh each time. Size queries outside a
// pass hold their sizes for that one query.
class LayoutPass {
 public:
  LayoutPass();
  ~LayoutPass();
  LayoutPass(const LayoutPass&) = delete;
  LayoutPass& operator=(const LayoutPass&) = delete;
  // Fits and arranges the tree below `root` (itself included).
  void Run(Transform* root);
  // The pass under way, or null.
  static LayoutPass* current() { return current_; }

  // For the layout components. A tick orders resizes and workings-out: a
  // node's path tick is the last resize of it or a rect above it.
  struct Held {
    LayoutSizes sizes;
    uint64_t worked_at = 0;  // 0: not held
    bool reads_rects = false;
  };
  const Held& SizesOf(const RectTransform* rt, int axis, uint64_t path_tick);
  uint64_t PathTick(const RectTransform* rt) const;
  uint64_t ChildTick(const RectTransform* child, uint64_t parent_tick) const;
  // The layout changed this rect's size or anchors: drops what it fed.
  void Resized(const RectTransform* rt);
  // A rect's size; the node being laid out and its children without a climb to the root.
  Vector2 RectSize(const RectTransform* rt) const;
  // Sets a child's anchored position, or (for the node being laid out) a size
  // with its current anchors. Below a rect root the tree is placed once when
  // the run ends rather than a subtree at every change.
  void SetAnchoredPosition(RectTransform* child, Vector2 position);
  void SetSize(RectTransform* rt, int axis, float size);

 private:
  struct Node {
    Held axis[2];
    uint64_t resized_at = 0;
  };
  const Node* Find(const RectTransform* rt) const;
  void Walk(Transform* t, uint64_t parent_tick, Vector2 parent_size, bool placed_later);
  std::unordered_map<const RectTransform*, Node> nodes_;
  uint64_t tick_ = 1;
  // The node being laid out: its path tick, its size and its parent's, and
  // whether its rect and its children's are placed when the run ends.
  const RectTransform* walk_node_ = nullptr;
  uint64_t walk_tick_ = 0;
  Vector2 walk_size_, walk_parent_size_;
  bool walk_placed_later_ = false;
  bool unplaced_ = false;
  LayoutPass* outer_;
  static inline LayoutPass* current_ = nullptr;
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
  // The three sizes for a pass, whose path tick for this node is given; sets
  // `reads_rects` when they depend on a rect's size.
  virtual LayoutSizes SizesFor(int axis, LayoutPass& pass, uint64_t path_tick, bool& reads_rects) const;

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
  LayoutSizes SizesFor(int axis, LayoutPass& pass, uint64_t path_tick, bool& reads_rects) const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  using Sizes = LayoutSizes;
  Sizes ChildSizes(const RectTransform* child, int axis, LayoutPass& pass, uint64_t child_tick, bool& reads) const;
  Sizes Totals(int axis) const;
  void ArrangeAxis(int axis, const std::vector<RectTransform*>& children, LayoutPass& pass);
  bool vertical_;
  // Totals per axis, worked out with this node's held sizes in a pass.
  mutable Sizes totals_[2];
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
  LayoutSizes SizesFor(int axis, LayoutPass& pass, uint64_t path_tick, bool& reads_rects) const override;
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
