/*
 * Works out the minimum, preferred and flexible sizes of rects and arranges children from them.
 * LayoutPass::Run walks the tree from the top: at each node the fitters set its own size, then the
 * groups place its children, then the walk goes down. Sizes come the other way, from the children
 * up through SizesOf, which holds them per node and axis. A tick counter, raised at each resize,
 * tells which held sizes still stand. The size queries join the current pass, or open a short one
 * of their own through PassScope.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"

namespace engine {

// Axis 0 is x and width, axis 1 is y and height, here and in every axis parameter below.
static float Axis(Vector2 v, int axis) { return axis ? v.y : v.x; }

namespace {
// The components of a type on a rect's object that are active and enabled, in order.
template <class T, class F>
void ForActive(const RectTransform* rt, F&& f) {
  for (Component* c : rt->scene_object()->components())
    if (T* t = ComponentCast<T>(c); t && !c->is_destroying() && t->is_active_and_enabled()) f(t);
}
// A negative value counts as unset; zero is a real value.
float Pick(float v, float fallback) { return v >= 0 ? v : fallback; }

// Bitwise, so a rewritten equal value is no resize and any other is one.
bool Same(Vector2 a, Vector2 b) {
  // Compared as bits, 0 and -0 differ, while a NaN equals the same NaN, which == would call a
  // change each time.
  return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
         std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y);
}

// A rect's size, from the pass when one is under way.
Vector2 SizeOf(const RectTransform* rt) {
  LayoutPass* pass = LayoutPass::current();
  return pass ? pass->RectSize(rt) : rt->rect().size();
}

// The pass under way, or one for a size query asked outside any pass.
class PassScope {
 public:
  // With no pass under way, emplace builds one, which makes itself current until this scope ends.
  PassScope() : pass_(LayoutPass::current() ? *LayoutPass::current() : own_.emplace()) {}
  LayoutPass& operator*() const { return pass_; }
  LayoutPass* operator->() const { return &pass_; }

 private:
  // Must stay declared before pass_: members are initialised in declaration order, and the emplace
  // in pass_'s initialiser needs own_ to exist already.
  std::optional<LayoutPass> own_;
  LayoutPass& pass_;
};
}  // namespace

// Passes nest like a stack, each restoring the one it found, so they must end in the reverse order
// of their creation.
LayoutPass::LayoutPass() : outer_(current_) { current_ = this; }
LayoutPass::~LayoutPass() { current_ = outer_; }

const LayoutPass::Node* LayoutPass::Find(const RectTransform* rt) const {
  auto it = nodes_.find(rt);
  return it == nodes_.end() ? nullptr : &it->second;
}

// The latest resize at the child or above it, since a rect's size can follow its parent's. A child
// resized at 3 under a path at 7 gives 7.
uint64_t LayoutPass::ChildTick(const RectTransform* child, uint64_t parent_tick) const {
  const Node* n = Find(child);
  return n ? std::max(parent_tick, n->resized_at) : parent_tick;
}

uint64_t LayoutPass::PathTick(const RectTransform* rt) const {
  if (walk_node_ && rt == walk_node_) return walk_tick_;
  uint64_t tick = 0;
  for (const Transform* t = rt; t; t = t->parent()) {
    // The walked node's tick already covers everything above it, so the climb can end here. Plain
    // transforms on the way add nothing.
    if (t == walk_node_) return std::max(tick, walk_tick_);
    if (const RectTransform* r = t->as_rect()) tick = ChildTick(r, tick);
  }
  return tick;
}

void LayoutPass::Resized(const RectTransform* rt) {
  uint64_t tick = ++tick_;
  nodes_[rt].resized_at = tick;
  // A fitter has just changed the node being walked. The groups that run next on this node, and
  // then its children, must see the new size and tick.
  if (rt == walk_node_) {
    walk_tick_ = tick;
    walk_size_ = rt->RectIn(walk_parent_size_).size();
  }
  // Sizes worked out from this rect sit on the rects above it; a size that
  // is not held holds nothing above it that read it, so the climb stops there.
  for (Transform* t = rt->parent(); t; t = t->parent()) {
    // The climb starts at the parent: the rect's own held sizes stay and are checked against the
    // tick in SizesOf. It ends at a plain transform, at a rect with no entry, or where neither
    // axis is held; a worked_at of 0 means not held.
    auto* r = t->as_rect();
    auto it = r ? nodes_.find(r) : nodes_.end();
    if (it == nodes_.end()) break;
    Held* h = it->second.axis;
    if (!h[0].worked_at && !h[1].worked_at) break;
    h[0].worked_at = h[1].worked_at = 0;
  }
}

// A held size stays while nothing below its node was resized (the climb in
// Resized drops it) and, when it read a rect, nothing at or above its node.
const LayoutPass::Held& LayoutPass::SizesOf(const RectTransform* rt, int axis, uint64_t path_tick) {
  // The table's entries stay put while working out the children adds theirs.
  Held& h = nodes_[rt].axis[axis];
  // Sizes that read a rect, worked out at 4 on a path last resized at 6, are done again; at 6 they
  // stand, as they were worked out after that resize. Sizes that read no rect ignore the path.
  if (h.worked_at && (!h.reads_rects || h.worked_at >= path_tick)) return h;
  bool reads = false;
  // Each group's sizes once; maxima of values from 0 up do not depend on
  // the order they are taken in.
  LayoutSizes g;
  ForActive<LayoutGroup>(rt, [&](LayoutGroup* group) {
    LayoutSizes s = group->SizesFor(axis, *this, path_tick, reads);
    g = {std::max(g.min, s.min), std::max(g.preferred, s.preferred), std::max(g.flexible, s.flexible)};
  });
  LayoutSizes v = g;
  // Elements can raise what the groups ask for but not lower it: a group minimum of 80 with
  // min_width 50 stays 80, and an unset value adds nothing.
  ForActive<LayoutElement>(rt, [&](LayoutElement* e) {
    v.min = std::max(v.min, Pick(axis ? e->min_height : e->min_width, 0));
    v.preferred = std::max(v.preferred, Pick(axis ? e->preferred_height : e->preferred_width, 0));
    v.flexible = std::max(v.flexible, Pick(axis ? e->flexible_height : e->flexible_width, 0));
  });
  // Graphics add only to the preferred size. One that reads its rect, as wrapped text would, ties
  // the held size to the path tick.
  ForActive<Graphic>(rt, [&](Graphic* graphic) {
    Vector2 p = graphic->preferred_size();
    v.preferred = std::max(v.preferred, axis ? p.y : p.x);
    reads = reads || graphic->preferred_size_reads_rect(axis);
  });
  // Preferred never falls below minimum: 120 and 100 become 120 and 120. ArrangeAxis interpolates
  // between the two and counts on this order.
  v.preferred = std::max(v.preferred, v.min);
  h.sizes = v;
  h.reads_rects = reads;
  // Stamped with the current tick, so any later resize has a higher one.
  h.worked_at = tick_;
  return h;
}

Vector2 LayoutPass::RectSize(const RectTransform* rt) const {
  // The walked node and its direct children are measured from the walk's own sizes, because their
  // placing may be put off until the run ends. Other rects answer for themselves.
  if (walk_node_) {
    if (rt == walk_node_) return walk_size_;
    if (rt->parent() == walk_node_) return rt->RectIn(walk_size_).size();
  }
  return rt->rect().size();
}

void LayoutPass::SetAnchoredPosition(RectTransform* child, Vector2 position) {
  // Placing is put off only for direct children of the walked node, and only where the placing
  // walk at the end of Run will reach them. Elsewhere the child is placed at once.
  if (walk_node_ && walk_placed_later_ && child->parent() == walk_node_) {
    child->set_anchored_position_unplaced(position);
    unplaced_ = true;
  } else {
    child->set_anchored_position(position);
  }
}

void LayoutPass::SetSize(RectTransform* rt, int axis, float size) {
  if (rt == walk_node_ && walk_placed_later_) {
    rt->SetSizeWithCurrentAnchorsIn(axis, size, walk_parent_size_);
    unplaced_ = true;
  } else {
    rt->SetSizeWithCurrentAnchors(axis, size);
  }
  // Must follow the write: Resized measures the walked node again from its new values.
  Resized(rt);
}

void LayoutPass::Run(Transform* root) {
  RectTransform* rt = root->as_rect();
  const RectTransform* parent = root->parent() ? root->parent()->as_rect() : nullptr;
  unplaced_ = false;
  // A root under a plain transform, or with no parent, is measured against root_size. unplaced_
  // can only be set when the root is itself a rect, so rt is not null where ApplyLayout is called.
  Walk(root, PathTick(rt), parent ? parent->rect().size() : RectTransform::root_size, rt != nullptr);
  // Nothing in the run reads positions, so one placing walk serves every change.
  if (unplaced_) rt->ApplyLayout();
}

// `parent_size`: the size a rect here takes its own from (the root size below
// a plain transform). Nodes reached from the root through rects only are
// placed when the run ends; below a plain transform each change places its
// subtree at once, as the root's placing walk does not reach there.
void LayoutPass::Walk(Transform* t, uint64_t parent_tick, Vector2 parent_size, bool placed_later) {
  SceneObject* o = t->scene_object();
  // An inactive object ends the walk for its whole subtree.
  if (!o->active_in_hierarchy()) return;
  const RectTransform* rt = t->as_rect();
  walk_node_ = rt;
  walk_tick_ = rt ? ChildTick(rt, parent_tick) : parent_tick;
  walk_parent_size_ = parent_size;
  walk_size_ = rt ? rt->RectIn(parent_size).size() : RectTransform::root_size;
  walk_placed_later_ = placed_later && rt;
  // Fitters go first, so the groups below arrange children within the fitted size.
  for (ContentSizeFitter* f : o->GetComponents<ContentSizeFitter>())
    if (f->is_active_and_enabled()) f->Fit();
  for (LayoutGroup* g : o->GetComponents<LayoutGroup>())
    if (g->is_active_and_enabled()) g->Arrange();
  // Copied after fitting, which may have changed them, and before the recursion, which overwrites
  // the members for each child.
  const uint64_t tick = walk_tick_;
  const Vector2 size = walk_size_;
  const bool later = walk_placed_later_;
  // This node is done. Cleared so that queries made between nodes or after the run don't take its
  // sizes for current ones.
  walk_node_ = nullptr;
  for (Transform* c : t->children()) Walk(c, tick, size, later);
}

namespace layout_utility {

bool IgnoresLayout(const RectTransform* rt) {
  bool ignores = false;
  // One active element that asks to be ignored is enough, whatever the others say.
  ForActive<LayoutElement>(rt, [&](LayoutElement* e) { ignores = ignores || e->ignore_layout; });
  return ignores;
}

float GetMinSize(const RectTransform* rt, int axis) {
  // Within a pass this shares the held sizes. Outside one, they are worked out afresh and dropped
  // on return, so asking for several sizes repeats the work.
  PassScope pass;
  return pass->SizesOf(rt, axis, pass->PathTick(rt)).sizes.min;
}

float GetPreferredSize(const RectTransform* rt, int axis) {
  PassScope pass;
  return pass->SizesOf(rt, axis, pass->PathTick(rt)).sizes.preferred;
}

float GetFlexibleSize(const RectTransform* rt, int axis) {
  PassScope pass;
  return pass->SizesOf(rt, axis, pass->PathTick(rt)).sizes.flexible;
}
}  // namespace layout_utility

void LayoutElement::AddLayoutInputs(LayoutInputs& in) const {
  // Hands over the values that IgnoresLayout and SizesOf read from an element.
  in.Add(ignore_layout);
  for (float v : {min_width, min_height, preferred_width, preferred_height, flexible_width, flexible_height}) in.Add(v);
}

void LayoutGroup::AddLayoutInputs(LayoutInputs& in) const {
  for (int v : {padding.left, padding.right, padding.top, padding.bottom}) in.Add(v);
  in.Add(child_alignment);
}

void HorizontalOrVerticalLayoutGroup::AddLayoutInputs(LayoutInputs& in) const {
  LayoutGroup::AddLayoutInputs(in);
  in.Add(spacing);
  for (bool v : {child_force_expand_width, child_force_expand_height, child_control_width, child_control_height,
                 reverse_arrangement, vertical_})
    in.Add(v);
}

void GridLayoutGroup::AddLayoutInputs(LayoutInputs& in) const {
  LayoutGroup::AddLayoutInputs(in);
  in.Add(cell_size);
  in.Add(spacing);
  in.Add(constraint);
  in.Add(constraint_count);
}

void ContentSizeFitter::AddLayoutInputs(LayoutInputs& in) const {
  in.Add(horizontal_fit);
  in.Add(vertical_fit);
}

std::vector<RectTransform*> LayoutGroup::RectChildren() const {
  std::vector<RectTransform*> out;
  // Only direct rect children count; a plain transform is not looked through. Measuring and
  // arranging both take their children from here, so they agree on who takes part.
  for (Transform* t : transform()->children()) {
    auto* rt = t->as_rect();
    if (rt && rt->scene_object()->active_in_hierarchy() && !layout_utility::IgnoresLayout(rt)) out.push_back(rt);
  }
  return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  Vector2 f = AnchorFraction(child_alignment);
  return axis ? f.y : f.x;
}

float LayoutGroup::StartOffset(int axis, float required_without_padding) const {
  float required = required_without_padding + (axis ? padding.vertical() : padding.horizontal());
  float available = Axis(SizeOf(rect_transform()), axis);
  // With width 300, padding 10 and 10, content 200 and alignment 0.5, the surplus is 80 and the
  // start 10 + 40 = 50. Content that is too large makes the surplus negative, which moves the
  // start back unless the fraction is 0.
  float surplus = available - required;
  return (axis ? padding.top : padding.left) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  const Vector2 anchor_min = child->anchor_min, anchor_max = child->anchor_max, size_delta = child->size_delta;
  // Pins the child to the parent's top-left corner on both axes, even when only one is being set,
  // so that pos counts from the left or the top edge.
  child->anchor_min = child->anchor_max = {0, 1};
  if (size >= 0) {
    if (axis)
      child->size_delta.y = size;
    else
      child->size_delta.x = size;
  } else {
    size = Axis(SizeOf(child), axis);
  }
  LayoutPass* pass = LayoutPass::current();
  // Only a real change counts as a resize. Arranging again with equal values moves no tick and
  // drops no held size, and a mere change of position is no resize either.
  if (pass && !(Same(anchor_min, child->anchor_min) && Same(anchor_max, child->anchor_max) &&
                Same(size_delta, child->size_delta)))
    pass->Resized(child);
  // Read whole so that the other axis keeps its coordinate. Y points up, hence the signs: pos 20,
  // size 40 and pivot 0.5 give x = 40 or y = -40.
  Vector2 ap = child->anchored_position();
  if (axis)
    ap.y = -pos - size * (1 - child->pivot.y);
  else
    ap.x = pos + size * child->pivot.x;
  if (pass)
    pass->SetAnchoredPosition(child, ap);
  else
    child->set_anchored_position(ap);
}

LayoutSizes LayoutGroup::SizesFor(int axis, LayoutPass&, uint64_t, bool&) const {
  // The pass and the flag go unused: a group whose sizes depend on rects has to override this and
  // set the flag.
  return {MinSize(axis), PreferredSize(axis), FlexibleSize(axis)};
}

LayoutSizes GridLayoutGroup::SizesFor(int axis, LayoutPass& pass, uint64_t path_tick, bool& reads_rects) const {
  // The rows follow the grid's width.
  if (axis == 1) reads_rects = true;
  // The height is marked for every constraint, although only the flexible one reads the width; for
  // the others this merely means more recalculation.
  return LayoutGroup::SizesFor(axis, pass, path_tick, reads_rects);
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform* c, int axis,
                                                                                   LayoutPass& pass,
                                                                                   uint64_t child_tick,
                                                                                   bool& reads) const {
  bool control = axis ? child_control_height : child_control_width;
  bool expand = axis ? child_force_expand_height : child_force_expand_width;
  Sizes s;
  if (!control) {
    // A child whose size the group does not control counts with the size it has now. That reads a
    // rect, so the result must not outlive a resize.
    s.min = s.preferred = Axis(pass.RectSize(c), axis);
    reads = true;
  } else {
    const LayoutPass::Held& held = pass.SizesOf(c, axis, child_tick);
    s = held.sizes;
    reads = reads || held.reads_rects;
  }
  // Force-expand gives each child at least one share of the free space; a larger share of its own
  // is kept.
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::SizesFor(int axis, LayoutPass& pass, uint64_t path_tick,
                                                      bool& reads_rects) const {
  auto children = RectChildren();
  float pad = axis ? padding.vertical() : padding.horizontal();
  // True along the direction the children are lined up in, where sizes add up. Across it the
  // largest child decides.
  bool main = (axis == 1) == vertical_;
  Sizes t;
  for (RectTransform* c : children) {
    Sizes s = ChildSizes(c, axis, pass, pass.ChildTick(c, path_tick), reads_rects);
    if (main) {
      t.min += s.min + spacing;
      t.preferred += s.preferred + spacing;
      t.flexible += s.flexible;
    } else {
      t.min = std::max(t.min, s.min);
      t.preferred = std::max(t.preferred, s.preferred);
      t.flexible = std::max(t.flexible, s.flexible);
    }
  }
  // The loop added a spacing after every child, one too many. Three children of 50 with spacing 10
  // and padding 5 and 5 give 180 - 10 + 10 = 180. With no children there is nothing to take back.
  if (main && !children.empty()) {
    t.min -= spacing;
    t.preferred -= spacing;
  }
  t.min += pad;
  t.preferred = std::max(t.preferred + pad, t.min);
  // Kept for Totals, which reads it after a call to SizesOf.
  totals_[axis] = t;
  return t;
}

// The node's held sizes are worked out with this group's totals, so those
// stand while the node's do.
HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Totals(int axis) const {
  PassScope pass;
  const RectTransform* rt = rect_transform();
  // SizesOf passes over inactive groups and so would leave totals_ unwritten; such a group is
  // measured directly.
  if (!rt || !is_active_and_enabled()) {
    bool reads = false;
    return SizesFor(axis, *pass, rt ? pass->PathTick(rt) : 0, reads);
  }
  // Called for its effect: it either runs SizesFor, which fills totals_, or finds held sizes that
  // the present totals_ belong to.
  pass->SizesOf(rt, axis, pass->PathTick(rt));
  return totals_[axis];
}

void HorizontalOrVerticalLayoutGroup::ArrangeAxis(int axis, const std::vector<RectTransform*>& children,
                                                  LayoutPass& pass) {
  float size = Axis(pass.RectSize(rect_transform()), axis);
  bool control = axis ? child_control_height : child_control_width;
  float alignment = AlignmentOnAxis(axis);
  // Good for both loops below, as they resize only the children; each child's own tick is added by
  // ChildTick.
  const uint64_t tick = pass.PathTick(rect_transform());
  bool reads = false;
  if ((axis == 1) != vertical_) {
    // Across the line each child is placed on its own. With size 100 and padding 10 and 10, a
    // child of minimum 20 and preferred 50 gets 50, or the full 80 if it is flexible.
    float inner = size - (axis ? padding.vertical() : padding.horizontal());
    for (RectTransform* c : children) {
      Sizes s = ChildSizes(c, axis, pass, pass.ChildTick(c, tick), reads);
      float required = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
      float start = StartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(c, axis, start, required);
      } else {
        // The child keeps its size and is aligned within its slot: 50 in a slot of 80 at 0.5 moves
        // by 15.
        float offset = (required - Axis(pass.RectSize(c), axis)) * alignment;
        SetChildAlongAxis(c, axis, start + offset);
      }
    }
    return;
  }
  Sizes total = Totals(axis);
  float pos = axis ? padding.top : padding.left;
  float flex_multiplier = 0;
  float surplus = size - total.preferred;
  if (surplus > 0) {
    // With no flexible child the line moves as a block, and padding is taken off because
    // StartOffset adds it again. Otherwise the surplus is shared out: 100 over a total of 2 gives
    // 50 per share.
    if (total.flexible == 0)
      pos = StartOffset(axis, total.preferred - (axis ? padding.vertical() : padding.horizontal()));
    else
      flex_multiplier = surplus / total.flexible;
  }
  float min_max_lerp = 0;
  // Short of the preferred total, all children shrink by the same fraction: size 150 between 100
  // and 200 gives 0.5, so a child of 40 to 80 gets 60. The test avoids a division by zero.
  if (total.min != total.preferred) min_max_lerp = mathf::Clamp01((size - total.min) / (total.preferred - total.min));
  for (RectTransform* c : children) {
    Sizes s = ChildSizes(c, axis, pass, pass.ChildTick(c, tick), reads);
    float child_size = s.min + (s.preferred - s.min) * min_max_lerp + s.flexible * flex_multiplier;
    if (control) {
      SetChildAlongAxis(c, axis, pos, child_size);
    } else {
      float offset = (child_size - Axis(pass.RectSize(c), axis)) * alignment;
      SetChildAlongAxis(c, axis, pos + offset);
    }
    // Advances by the slot, not by the child's actual size, so uncontrolled children keep the same
    // grid of slots.
    pos += child_size + spacing;
  }
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
  PassScope pass;
  auto children = RectChildren();
  if (reverse_arrangement) std::reverse(children.begin(), children.end());
  // Widths come first: a child's height may depend on the width it has just been given.
  ArrangeAxis(0, children, *pass);
  ArrangeAxis(1, children, *pass);
}

void GridLayoutGroup::CellCounts(int& columns, int& rows) const {
  int n = static_cast<int>(RectChildren().size());
  int count = std::max(1, constraint_count);
  if (constraint == GridConstraint::FixedColumnCount) {
    columns = count;
    // Rounds up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
    rows = (n + columns - 1) / columns;
  } else if (constraint == GridConstraint::FixedRowCount) {
    rows = count;
    columns = (n + rows - 1) / rows;
  } else {
    float width = SizeOf(rect_transform()).x;
    float cell = cell_size.x + spacing.x;
    // One spacing is added because the last column has none after it: width 320, padding 20, cell
    // 90 and spacing 10 give 310 / 100, so 3 columns. The 0.001 keeps an exact fit from losing a
    // column to rounding.
    columns =
        cell > 0 ? std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / cell)))
                 : 1;
    rows = (n + columns - 1) / columns;
  }
  // A fixed row count with no children yields 0 columns; callers divide by this, so it is raised
  // to 1.
  columns = std::max(columns, 1);
  rows = std::max(rows, 0);
}

float GridLayoutGroup::PreferredSize(int axis) const {
  int n = static_cast<int>(RectChildren().size());
  int columns = 1, rows = 1;
  if (axis == 0) {
    if (constraint == GridConstraint::FixedColumnCount)
      columns = std::max(1, constraint_count);
    else if (constraint == GridConstraint::FixedRowCount)
      columns = (n + std::max(1, constraint_count) - 1) / std::max(1, constraint_count);
    else
      columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    columns = std::max(columns, n > 0 ? 1 : 0);
    return padding.horizontal() + (cell_size.x + spacing.x) * columns - (columns > 0 ? spacing.x : 0);
  }
  // The height does follow the current width here, through CellCounts.
  CellCounts(columns, rows);
  return padding.vertical() + (cell_size.y + spacing.y) * rows - (rows > 0 ? spacing.y : 0);
}

void GridLayoutGroup::Arrange() {
  PassScope pass;
  auto children = RectChildren();
  if (children.empty()) return;
  int columns = 1, rows = 1;
  CellCounts(columns, rows);
  int n = static_cast<int>(children.size());
  // Only occupied cells count for alignment: 2 children in 5 columns are centred as a block of 2.
  // The early return for no children keeps the upper bound at 1 or more.
  int used_x = std::clamp(columns, 1, n);
  int used_y = std::clamp(rows, 1, (n + used_x - 1) / used_x);
  Vector2 required{used_x * cell_size.x + (used_x - 1) * spacing.x, used_y * cell_size.y + (used_y - 1) * spacing.y};
  Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
  for (int i = 0; i < n; ++i) {
    // Fills row by row: with 3 columns, child 4 lands in column 1 of row 1, counted from 0.
    int x = i % columns, y = i / columns;
    SetChildAlongAxis(children[i], 0, start.x + (cell_size.x + spacing.x) * x, cell_size.x);
    SetChildAlongAxis(children[i], 1, start.y + (cell_size.y + spacing.y) * y, cell_size.y);
  }
}

void ContentSizeFitter::Fit() {
  RectTransform* rt = rect_transform();
  if (!rt) return;
  PassScope pass;
  // Width is fitted before height, so a height that depends on the width is asked for once the new
  // width is in place.
  for (int axis = 0; axis < 2; ++axis) {
    FitMode m = axis ? vertical_fit : horizontal_fit;
    if (m == FitMode::Unconstrained) continue;
    float size =
        m == FitMode::MinSize ? layout_utility::GetMinSize(rt, axis) : layout_utility::GetPreferredSize(rt, axis);
    // The tolerance keeps rounding differences from counting as resizes, which would drop held
    // sizes above this rect.
    if (std::fabs(Axis(pass->RectSize(rt), axis) - size) > 1e-4f) pass->SetSize(rt, axis, size);
  }
}

VEXO_REGISTER(RectOffset, void) {
  b.Field("left", &RectOffset::left)
      .Field("right", &RectOffset::right)
      .Field("top", &RectOffset::top)
      .Field("bottom", &RectOffset::bottom);
}
VEXO_ENUM(GridConstraint, {{"Flexible", GridConstraint::Flexible},
                           {"FixedColumnCount", GridConstraint::FixedColumnCount},
                           {"FixedRowCount", GridConstraint::FixedRowCount}});
VEXO_ENUM(FitMode, {{"Unconstrained", FitMode::Unconstrained},
                    {"MinSize", FitMode::MinSize},
                    {"PreferredSize", FitMode::PreferredSize}});

VEXO_REGISTER(LayoutElement, UIBehaviour) {
  b.Field("ignore_layout", &LayoutElement::ignore_layout)
      .Field("min_width", &LayoutElement::min_width)
      .Field("min_height", &LayoutElement::min_height)
      .Field("preferred_width", &LayoutElement::preferred_width)
      .Field("preferred_height", &LayoutElement::preferred_height)
      .Field("flexible_width", &LayoutElement::flexible_width)
      .Field("flexible_height", &LayoutElement::flexible_height);
}
VEXO_REGISTER(LayoutGroup, UIBehaviour) {
  b.Field("padding", &LayoutGroup::padding).Field("child_alignment", &LayoutGroup::child_alignment);
}
VEXO_REGISTER(HorizontalOrVerticalLayoutGroup, LayoutGroup) {
  using G = HorizontalOrVerticalLayoutGroup;
  b.Field("spacing", &G::spacing)
      .Field("child_force_expand_width", &G::child_force_expand_width)
      .Field("child_force_expand_height", &G::child_force_expand_height)
      .Field("child_control_width", &G::child_control_width)
      .Field("child_control_height", &G::child_control_height)
      .Field("reverse_arrangement", &G::reverse_arrangement);
}
// Neither direction adds fields; both use those registered for their base.
VEXO_REGISTER(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup) {}
VEXO_REGISTER(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup) {}
VEXO_REGISTER(GridLayoutGroup, LayoutGroup) {
  b.Field("cell_size", &GridLayoutGroup::cell_size)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraint_count", &GridLayoutGroup::constraint_count);
}
VEXO_REGISTER(ContentSizeFitter, UIBehaviour) {
  b.Field("horizontal_fit", &ContentSizeFitter::horizontal_fit).Field("vertical_fit", &ContentSizeFitter::vertical_fit);
}

}  // namespace engine
