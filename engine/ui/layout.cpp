#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace layout_utility {
namespace {
template <class T>
std::vector<T*> Active(const RectTransform* rt) {
  std::vector<T*> out;
  for (T* c : rt->scene_object()->GetComponents<T>())
    if (c->is_active_and_enabled()) out.push_back(c);
  return out;
}
float Pick(float v, float fallback) { return v >= 0 ? v : fallback; }
}  // namespace

bool IgnoresLayout(const RectTransform* rt) {
  for (LayoutElement* e : Active<LayoutElement>(rt))
    if (e->ignore_layout) return true;
  return false;
}

float GetMinSize(const RectTransform* rt, int axis) {
  float v = 0;
  for (LayoutElement* e : Active<LayoutElement>(rt)) v = std::max(v, Pick(axis ? e->min_height : e->min_width, 0));
  for (LayoutGroup* g : Active<LayoutGroup>(rt)) v = std::max(v, g->MinSize(axis));
  return v;
}

float GetPreferredSize(const RectTransform* rt, int axis) {
  float v = 0;
  for (LayoutElement* e : Active<LayoutElement>(rt))
    v = std::max(v, Pick(axis ? e->preferred_height : e->preferred_width, 0));
  for (LayoutGroup* g : Active<LayoutGroup>(rt)) v = std::max(v, g->PreferredSize(axis));
  for (Graphic* g : Active<Graphic>(rt)) {
    Vector2 p = g->preferred_size();
    v = std::max(v, axis ? p.y : p.x);
  }
  return std::max(v, GetMinSize(rt, axis));
}

float GetFlexibleSize(const RectTransform* rt, int axis) {
  float v = 0;
  for (LayoutElement* e : Active<LayoutElement>(rt))
    v = std::max(v, Pick(axis ? e->flexible_height : e->flexible_width, 0));
  for (LayoutGroup* g : Active<LayoutGroup>(rt)) v = std::max(v, g->FlexibleSize(axis));
  return v;
}
}  // namespace layout_utility

static float Axis(Vector2 v, int axis) { return axis ? v.y : v.x; }

void LayoutElement::AddLayoutInputs(LayoutInputs& in) const {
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
  float available = Axis(rect_transform()->rect().size(), axis);
  float surplus = available - required;
  return (axis ? padding.top : padding.left) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  child->anchor_min = child->anchor_max = {0, 1};
  if (size >= 0) {
    if (axis)
      child->size_delta.y = size;
    else
      child->size_delta.x = size;
  } else {
    size = Axis(child->rect().size(), axis);
  }
  Vector2 ap = child->anchored_position();
  if (axis)
    ap.y = -pos - size * (1 - child->pivot.y);
  else
    ap.x = pos + size * child->pivot.x;
  child->set_anchored_position(ap);
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform* c,
                                                                                   int axis) const {
  bool control = axis ? child_control_height : child_control_width;
  bool expand = axis ? child_force_expand_height : child_force_expand_width;
  Sizes s;
  if (!control) {
    s.min = s.preferred = Axis(c->rect().size(), axis);
  } else {
    s.min = layout_utility::GetMinSize(c, axis);
    s.preferred = layout_utility::GetPreferredSize(c, axis);
    s.flexible = layout_utility::GetFlexibleSize(c, axis);
  }
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

namespace {
// Size queries change nothing, so within one outermost query a group's
// totals are worked out once: nested groups would otherwise ask each child
// again for its minimum, preferred and flexible sizes, at every level.
int g_query_depth = 0;
unsigned g_query = 0;
struct SizeQuery {
  SizeQuery() {
    if (g_query_depth++ == 0) ++g_query;
  }
  ~SizeQuery() { --g_query_depth; }
  SizeQuery(const SizeQuery&) = delete;
  SizeQuery& operator=(const SizeQuery&) = delete;
};
}  // namespace

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Totals(int axis) const {
  SizeQuery query;
  if (totals_query_[axis] == g_query) return totals_[axis];
  auto children = RectChildren();
  float pad = axis ? padding.vertical() : padding.horizontal();
  bool main = (axis == 1) == vertical_;
  Sizes t;
  for (RectTransform* c : children) {
    Sizes s = ChildSizes(c, axis);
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
  if (main && !children.empty()) {
    t.min -= spacing;
    t.preferred -= spacing;
  }
  t.min += pad;
  t.preferred = std::max(t.preferred + pad, t.min);
  totals_[axis] = t;
  totals_query_[axis] = g_query;
  return t;
}

void HorizontalOrVerticalLayoutGroup::ArrangeAxis(int axis, const std::vector<RectTransform*>& children) {
  float size = Axis(rect_transform()->rect().size(), axis);
  bool control = axis ? child_control_height : child_control_width;
  float alignment = AlignmentOnAxis(axis);
  if ((axis == 1) != vertical_) {
    float inner = size - (axis ? padding.vertical() : padding.horizontal());
    for (RectTransform* c : children) {
      Sizes s = ChildSizes(c, axis);
      float required = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
      float start = StartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(c, axis, start, required);
      } else {
        float offset = (required - Axis(c->rect().size(), axis)) * alignment;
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
    if (total.flexible == 0)
      pos = StartOffset(axis, total.preferred - (axis ? padding.vertical() : padding.horizontal()));
    else
      flex_multiplier = surplus / total.flexible;
  }
  float min_max_lerp = 0;
  if (total.min != total.preferred) min_max_lerp = mathf::Clamp01((size - total.min) / (total.preferred - total.min));
  for (RectTransform* c : children) {
    Sizes s = ChildSizes(c, axis);
    float child_size = s.min + (s.preferred - s.min) * min_max_lerp + s.flexible * flex_multiplier;
    if (control) {
      SetChildAlongAxis(c, axis, pos, child_size);
    } else {
      float offset = (child_size - Axis(c->rect().size(), axis)) * alignment;
      SetChildAlongAxis(c, axis, pos + offset);
    }
    pos += child_size + spacing;
  }
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
  auto children = RectChildren();
  if (reverse_arrangement) std::reverse(children.begin(), children.end());
  ArrangeAxis(0, children);
  ArrangeAxis(1, children);
}

void GridLayoutGroup::CellCounts(int& columns, int& rows) const {
  int n = static_cast<int>(RectChildren().size());
  int count = std::max(1, constraint_count);
  if (constraint == GridConstraint::FixedColumnCount) {
    columns = count;
    rows = (n + columns - 1) / columns;
  } else if (constraint == GridConstraint::FixedRowCount) {
    rows = count;
    columns = (n + rows - 1) / rows;
  } else {
    float width = rect_transform()->rect().width;
    float cell = cell_size.x + spacing.x;
    columns =
        cell > 0 ? std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / cell)))
                 : 1;
    rows = (n + columns - 1) / columns;
  }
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
  CellCounts(columns, rows);
  return padding.vertical() + (cell_size.y + spacing.y) * rows - (rows > 0 ? spacing.y : 0);
}

void GridLayoutGroup::Arrange() {
  auto children = RectChildren();
  if (children.empty()) return;
  int columns = 1, rows = 1;
  CellCounts(columns, rows);
  int n = static_cast<int>(children.size());
  int used_x = std::clamp(columns, 1, n);
  int used_y = std::clamp(rows, 1, (n + used_x - 1) / used_x);
  Vector2 required{used_x * cell_size.x + (used_x - 1) * spacing.x, used_y * cell_size.y + (used_y - 1) * spacing.y};
  Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
  for (int i = 0; i < n; ++i) {
    int x = i % columns, y = i / columns;
    SetChildAlongAxis(children[i], 0, start.x + (cell_size.x + spacing.x) * x, cell_size.x);
    SetChildAlongAxis(children[i], 1, start.y + (cell_size.y + spacing.y) * y, cell_size.y);
  }
}

void ContentSizeFitter::Fit() {
  RectTransform* rt = rect_transform();
  if (!rt) return;
  for (int axis = 0; axis < 2; ++axis) {
    FitMode m = axis ? vertical_fit : horizontal_fit;
    if (m == FitMode::Unconstrained) continue;
    float size =
        m == FitMode::MinSize ? layout_utility::GetMinSize(rt, axis) : layout_utility::GetPreferredSize(rt, axis);
    if (std::fabs(Axis(rt->rect().size(), axis) - size) > 1e-4f) rt->SetSizeWithCurrentAnchors(axis, size);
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
