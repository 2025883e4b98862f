#include <gtest/gtest.h>

#include <utility>

#include "engine/core/application.h"
#include "engine/render/backend.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_util.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

using namespace ui_test;
using testing::TestEngine;

// Pixel of the last frame at a canvas point (SDL rows run down).
Color PixelAt(Vector2 canvas_point) {
  Vector2 s = ScreenAt(canvas_point);
  return RenderBackend::current()->ReadPixel(static_cast<int>(s.x), static_cast<int>(720 - s.y));
}

bool Near(Color a, Color b) {
  return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f && std::fabs(a.b - b.b) < 0.02f;
}

TEST(UiDrawTest, CanvasesDrawInSortingOrderWithMasksAndGroupAlpha) {
  TestEngine te;
  SceneObject* low = MakeCanvas("Low", 5);
  SceneObject* high = MakeCanvas("High", 1);
  MakeImage(low, "Red", {0, 0}, {200, 200}, {1, 0, 0, 1});
  MakeImage(high, "Green", {100, 0}, {200, 200}, {0, 1, 0, 1});
  // A 100 x 100 mask whose child is far larger: only the mask's area shows it.
  Image* mask = MakeImage(high, "Mask", {-400, 0}, {100, 100});
  mask->scene_object()->AddComponent<Mask>()->show_mask_graphic = false;
  MakeImage(mask->scene_object(), "Blue", {0, 0}, {300, 300}, {0, 0, 1, 1});
  Image* faded = MakeImage(high, "Faded", {400, 0}, {100, 100}, {1, 1, 1, 1});
  faded->scene_object()->AddComponent<CanvasGroup>()->alpha = 0;
  te.Step();

  EXPECT_TRUE(Near(PixelAt({50, 0}), {1, 0, 0}));  // overlap: the higher sorting order (5) is on top
  EXPECT_TRUE(Near(PixelAt({150, 0}), {0, 1, 0}));
  EXPECT_TRUE(Near(PixelAt({-400, 0}), {0, 0, 1}));
  EXPECT_TRUE(Near(PixelAt({-400, 40}), {0, 0, 1}));
  Color background = PixelAt({0, 300});
  EXPECT_FALSE(Near(background, {0, 0, 1}));
  EXPECT_TRUE(Near(PixelAt({-400, 70}), background));  // clipped by the mask
  EXPECT_TRUE(Near(PixelAt({-470, 0}), background));
  EXPECT_TRUE(Near(PixelAt({400, 0}), background));  // group alpha 0

  // Sorting order changes take effect on the next frame.
  low->GetComponent<Canvas>()->sorting_order = 0;
  te.Step();
  EXPECT_TRUE(Near(PixelAt({50, 0}), {0, 1, 0}));
}

TEST(UiDrawTest, TextRendersInsideItsRectAndFilledImageShowsItsFraction) {
  TestEngine te;
  SceneObject* canvas = MakeCanvas();
  Text* t = MakeRect(canvas, "Label", {0, 0}, {300, 60})->AddComponent<Text>();
  t->text = "<b>HHHH</b> <color=red>HH</color>";
  t->font_size = 40;
  t->color = {1, 1, 1, 1};
  t->alignment = TextAnchor::MiddleCenter;
  Image* bar = MakeImage(canvas, "Bar", {0, -200}, {200, 20}, {1, 1, 0, 1});
  bar->type = ImageType::Filled;
  bar->fill_method = FillMethod::Horizontal;
  bar->fill_amount = 0.25f;
  te.Step();
  int white = 0, red = 0;
  for (int x = -150; x < 150; x += 2)
    for (int y = -30; y < 30; y += 2) {
      Color c = PixelAt({static_cast<float>(x), static_cast<float>(y)});
      white += Near(c, {1, 1, 1});
      red += Near(c, {1, 0, 0});
    }
  EXPECT_GT(white, 50);
  EXPECT_GT(red, 20);
  EXPECT_TRUE(Near(PixelAt({-80, -200}), {1, 1, 0}));   // first quarter
  EXPECT_FALSE(Near(PixelAt({-20, -200}), {1, 1, 0}));  // past it
}

TEST(UiDrawTest, SpriteImagesFillRadiallyAndKeepTheirAspect) {
  TestEngine te;
  SceneObject* canvas = MakeCanvas();
  Texture* tex = Texture::CreateSolid(8, 4, {0, 0, 1, 1});
  Sprite* sprite = Sprite::Create(tex);
  sprite->set_owns_texture(true);
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    Vector2 shown, hidden;
  };
  const Case cases[] = {
      {FillMethod::Radial360, 0, true, {-40, 0}, {40, 0}},  // from the bottom, clockwise: the left half
      {FillMethod::Radial360, 0, false, {40, 0}, {-40, 0}},
      {FillMethod::Radial360, 2, true, {40, 0}, {-40, 0}},    // from the top, clockwise: the right half
      {FillMethod::Radial90, 0, true, {-40, 40}, {40, -40}},  // from the bottom-left corner: the upper-left part
      {FillMethod::Radial180, 0, true, {-40, 10}, {40, 10}},
  };
  std::vector<Image*> images;
  float x = -450;
  for (const Case& c : cases) {
    Image* img = MakeImage(canvas, "Radial", {x, 0}, {100, 100});
    img->sprite = sprite;
    img->type = ImageType::Filled;
    img->fill_method = c.method;
    img->fill_origin = c.origin;
    img->fill_clockwise = c.clockwise;
    img->fill_amount = 0.5f;
    images.push_back(img);
    x += 150;
  }
  Image* wide = MakeImage(canvas, "Wide", {0, 250}, {100, 100});
  wide->sprite = sprite;
  wide->preserve_aspect = true;  // 2:1 sprite in a square: 100 x 50
  te.Step();
  Color blue{0, 0, 1, 1};
  x = -450;
  for (const Case& c : cases) {
    EXPECT_TRUE(Near(PixelAt({x + c.shown.x, c.shown.y}), blue)) << static_cast<int>(c.method) << " " << c.origin;
    x += 150;
  }
  EXPECT_TRUE(Near(PixelAt({45, 250 + 20}), blue));
  EXPECT_FALSE(Near(PixelAt({0, 250 + 35}), blue));
  wide->SetNativeSize();
  EXPECT_EQ(wide->rect_transform()->rect().size(), (Vector2{8, 4}));
  DestroyImmediate(sprite);
}

TEST(TextTest, RichTextParsesKnownTagsAndKeepsUnknownOnesLiterally) {
  auto runs = Text::Parse("a<b>b<color=#FF0000>c</color></b><x>d<color=nope>e", true);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].text, "a");
  EXPECT_TRUE(runs[1].bold);
  EXPECT_FALSE(runs[1].has_color);
  EXPECT_EQ(runs[2].text, "c");
  EXPECT_TRUE(runs[2].bold && runs[2].has_color);
  EXPECT_EQ(runs[2].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(runs[3].text, "<x>d<color=nope>e");
  EXPECT_FALSE(runs[3].bold);
  auto named = Text::Parse("<color=red>x</color>", true);
  ASSERT_EQ(named.size(), 1u);
  EXPECT_EQ(named[0].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(Text::Parse("<b>x</b>", false)[0].text, "<b>x</b>");
}

TEST(TextTest, WrapsAtTheRectAndBestFitPicksTheLargestSizeThatFits) {
  TestEngine te;
  SceneObject* canvas = MakeCanvas();
  Text* t = MakeRect(canvas, "Label", {0, 0}, {120, 200})->AddComponent<Text>();
  t->font_size = 20;
  t->text = "one two three four";
  auto lines = t->LaidOutLines();
  ASSERT_GE(lines.size(), 2u);
  for (auto& l : lines) EXPECT_EQ(l.find(' '), l.rfind(' ')) << "at most one space per line: " << l;
  EXPECT_GT(t->preferred_width(), 120);
  EXPECT_GT(t->preferred_height(), 40);

  t->text = "Fit";
  t->resize_text_for_best_fit = true;
  t->resize_text_min_size = 5;
  t->resize_text_max_size = 300;
  t->rect_transform()->size_delta = {400, 50};
  te.Step();
  PixelAt({0, 0});  // the fit is worked out when the text is drawn
  int fitted = t->cached_font_size();
  EXPECT_GT(fitted, 20);
  EXPECT_LE(fitted, 50);  // the height limits it
}

// Records rect size changes.
class SizeWatcher : public UIBehaviour {
 public:
  int changes = 0;
  void OnRectTransformDimensionsChange() override { ++changes; }
};

// Records the size it sees at each change; may resize another rect then.
class SizeRecorder : public UIBehaviour {
 public:
  std::vector<Vector2> seen;
  RectTransform* resize = nullptr;
  void OnRectTransformDimensionsChange() override {
    seen.push_back(rect_transform()->rect().size());
    if (resize) std::exchange(resize, nullptr)->size_delta = {-30, -30};
  }
};

TEST(LayoutTest, NestedStretchedRectsFollowTheirParentAndSeeChangesMadeInTheHooks) {
  TestEngine te;
  SceneObject* canvas = MakeCanvas();
  SceneObject* a = MakeRect(canvas, "A", {0, 0}, {200, 100});
  auto stretched = [](SceneObject* parent, const char* name) {
    SceneObject* o = MakeRect(parent, name, {0, 0}, {-20, -20});
    o->rect_transform()->set_anchors({0, 0}, {1, 1});
    return o;
  };
  SceneObject* b = stretched(a, "B");
  SceneObject* c = stretched(b, "C");
  auto* rb = b->AddComponent<SizeRecorder>();
  auto* rc = c->AddComponent<SizeRecorder>();
  te.Step();
  EXPECT_EQ(rc->seen, (std::vector<Vector2>{{160, 60}}));
  a->rect_transform()->set_size_delta({300, 100});
  te.Step();
  EXPECT_EQ(rb->seen.back(), (Vector2{280, 80}));
  EXPECT_EQ(rc->seen.back(), (Vector2{260, 60}));
  Vector3 ca[4], cc[4];
  a->rect_transform()->GetWorldCorners(ca);
  c->rect_transform()->GetWorldCorners(cc);
  EXPECT_NEAR(cc[0].x - ca[0].x, 20, 1e-3f);
  EXPECT_NEAR(ca[2].y - cc[2].y, 20, 1e-3f);
  // B's hook shrinks B itself in the same pass: C sees the new size at once.
  rb->resize = b->rect_transform();
  a->rect_transform()->set_size_delta({400, 100});
  te.Step();
  EXPECT_EQ(rc->seen.back(), (Vector2{350, 50}));
}

// A vertical group that sizes its children, each to its preferred height.
VerticalLayoutGroup* AddStack(SceneObject* o, RectOffset padding, float spacing = 0) {
  auto* group = o->AddComponent<VerticalLayoutGroup>();
  group->padding = padding;
  group->spacing = spacing;
  group->child_control_width = group->child_control_height = true;
  group->child_force_expand_height = false;
  return group;
}

TEST(LayoutTest, VerticalGroupStacksChildrenAndFitterSizesTheContainer) {
  TestEngine te;
  SceneObject* canvas = MakeCanvas();
  SceneObject* column = MakeRect(canvas, "Column", {0, 0}, {200, 10});
  AddStack(column, {5, 5, 10, 10}, 4);
  auto* fitter = column->AddComponent<ContentSizeFitter>();
  fitter->vertical_fit = FitMode::PreferredSize;
  auto* watcher = column->AddComponent<SizeWatcher>();
  std::vector<RectTransform*> rows;
  for (int i = 0; i < 3; ++i) {
    SceneObject* row = MakeRect(column, "Row", {0, 0}, {50, 50});
    row->AddComponent<LayoutElement>()->preferred_height = 30;
    rows.push_back(row->rect_transform());
  }
  te.Step();
  // 10 + 3 * 30 + 2 * 4 + 10
  EXPECT_FLOAT_EQ(column->rect_transform()->rect().height, 118);
  Vector3 corners[4];
  for (int i = 0; i < 3; ++i) {
    rows[i]->GetWorldCorners(corners);
    Vector3 col[4];
    column->rect_transform()->GetWorldCorners(col);
    EXPECT_NEAR(col[1].y - corners[1].y, 10 + i * 34, 1e-3f) << i;  // from the column's top
    EXPECT_NEAR(corners[0].x - col[0].x, 5, 1e-3f);
    EXPECT_NEAR(rows[i]->rect().width, 190, 1e-3f);
  }
  int before = watcher->changes;
  rows[2]->scene_object()->SetActive(false);
  te.Step();
  EXPECT_FLOAT_EQ(column->rect_transform()->rect().height, 84);
  EXPECT_EQ(watcher->changes, before + 1);
}

// Groups inside groups, each fitted to its content: every level sees its
// children's sizes of this pass, before and after the leaf grows.
TEST(LayoutTest, NestedFittedGroupsAddUpTheirChildrenAtEveryLevel) {
  TestEngine te;
  SceneObject* parent = MakeCanvas();
  std::vector<RectTransform*> levels;
  LayoutElement* leaf = nullptr;
  for (int i = 0; i < 4; ++i) {
    SceneObject* level = MakeRect(parent, "Level", {0, 0}, {100, 10});
    AddStack(level, {});
    level->AddComponent<ContentSizeFitter>()->vertical_fit = FitMode::PreferredSize;
    leaf = MakeRect(level, "Item", {0, 0}, {10, 10})->AddComponent<LayoutElement>();
    leaf->preferred_height = 10;
    levels.push_back(level->rect_transform());
    parent = level;
  }
  te.Step();
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(levels[i]->rect().height, 10.0f * (4 - i)) << i;
  leaf->preferred_height = 25;
  te.Step();
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(levels[i]->rect().height, 10.0f * (3 - i) + 25) << i;
}

// Within one pass a group resizes its children after their sizes were
// first asked: a wrapped text's height follows the width it is given, a
// grid's rows its width, and a child the group does not size keeps its own
// rect, which its stretched anchors tie to the group's. One pass must see
// each of those as it stands, as asking afresh does.
TEST(LayoutTest, SizesAskedBeforeTheGroupResizesTheirRectsFollowTheNewSize) {
  TestEngine te;
  SceneObject* canvas = MakeCanvas();
  SceneObject* column = MakeRect(canvas, "Column", {0, 0}, {300, 10});
  AddStack(column, {5, 5, 5, 5}, 2);
  column->AddComponent<ContentSizeFitter>()->vertical_fit = FitMode::PreferredSize;
  // A box around a wrapped text.
  SceneObject* box = MakeRect(column, "Box", {0, 0}, {40, 10});
  AddStack(box, {10, 10, 10, 10});
  SceneObject* label = MakeRect(box, "Label", {0, 0}, {30, 20});
  Text* text = label->AddComponent<Text>();
  text->text = "a line of words long enough to wrap at any width it is likely to be given here";
  // A grid whose rows follow its width.
  SceneObject* grid_obj = MakeRect(column, "Grid", {0, 0}, {60, 10});
  auto* grid = grid_obj->AddComponent<GridLayoutGroup>();
  grid->cell_size = {50, 20};
  for (int i = 0; i < 7; ++i) MakeRect(grid_obj, "Cell", {0, 0}, {1, 1});
  // A row that leaves its child's size to the child's stretched anchors.
  SceneObject* row = MakeRect(column, "Row", {0, 0}, {20, 30});
  auto* row_group = row->AddComponent<HorizontalLayoutGroup>();
  row_group->child_force_expand_width = row_group->child_force_expand_height = false;
  SceneObject* stretched = MakeRect(row, "Stretched", {0, 0}, {-6, -4});
  stretched->rect_transform()->set_anchors({0, 0}, {1, 1});
  // After one pass each sized rect is what a fresh question gives for it now.
  auto check = [&](const char* when) {
    for (SceneObject* o : {column, box, label, grid_obj, row}) {
      RectTransform* rt = o->rect_transform();
      EXPECT_FLOAT_EQ(rt->rect().height, layout_utility::GetPreferredSize(rt, 1)) << when << " " << o->name();
    }
    EXPECT_FLOAT_EQ(label->rect_transform()->rect().width, 270) << when;
    EXPECT_FLOAT_EQ(column->rect_transform()->rect().height, 5 + box->rect_transform()->rect().height + 2 +
                                                                 grid_obj->rect_transform()->rect().height + 2 +
                                                                 row->rect_transform()->rect().height + 5)
        << when;
  };
  UiLayout::Run();
  check("first pass");
  text->text = "shorter words";
  grid->cell_size = {90, 20};
  UiLayout::Run();
  check("after a change");
}

TEST(LayoutTest, GridPlacesCellsRowByRow) {
  TestEngine te;
  SceneObject* canvas = MakeCanvas();
  SceneObject* grid_obj = MakeRect(canvas, "Grid", {0, 0}, {230, 300});
  auto* grid = grid_obj->AddComponent<GridLayoutGroup>();
  grid->cell_size = {100, 50};
  grid->spacing = {10, 10};
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(MakeRect(grid_obj, "Cell", {0, 0}, {1, 1})->rect_transform());
  te.Step();
  int columns = 0, rows = 0;
  grid->CellCounts(columns, rows);
  EXPECT_EQ(columns, 2);
  EXPECT_EQ(rows, 3);
  // Cell 3 is row 1, column 1: 110 right and 60 down from the top-left.
  Vector3 g[4], c[4];
  grid_obj->rect_transform()->GetWorldCorners(g);
  cells[3]->GetWorldCorners(c);
  EXPECT_NEAR(c[1].x - g[1].x, 110, 1e-3f);
  EXPECT_NEAR(g[1].y - c[1].y, 60, 1e-3f);
  EXPECT_FLOAT_EQ(grid->PreferredSize(1), 170);
}

// A column (vertical group and fitter) of rows sized by layout elements, a
// label its fitter sizes to the text, and a panel with a stretched child.
struct LayoutScene {
  SceneObject* column;
  VerticalLayoutGroup* group;
  std::vector<LayoutElement*> rows;
  Text* label;
  RectTransform* panel;
  RectTransform* inner;
  SizeRecorder* inner_sizes;
  std::vector<RectTransform*> all;

  LayoutScene() {
    SceneObject* canvas = MakeCanvas();
    column = MakeRect(canvas, "Column", {-200, 0}, {200, 10});
    group = column->AddComponent<VerticalLayoutGroup>();
    group->spacing = 4;
    group->child_control_height = true;
    group->child_force_expand_height = false;
    column->AddComponent<ContentSizeFitter>()->vertical_fit = FitMode::PreferredSize;
    all.push_back(column->rect_transform());
    for (int i = 0; i < 3; ++i) {
      SceneObject* row = MakeRect(column, "Row", {0, 0}, {50, 50});
      rows.push_back(row->AddComponent<LayoutElement>());
      rows.back()->preferred_height = 20.0f + 10 * i;
      all.push_back(row->rect_transform());
    }
    SceneObject* l = MakeRect(canvas, "Label", {0, 200}, {10, 40});
    label = l->AddComponent<Text>();
    label->text = "Hi";
    l->AddComponent<ContentSizeFitter>()->horizontal_fit = FitMode::PreferredSize;
    all.push_back(l->rect_transform());
    panel = MakeRect(canvas, "Panel", {200, 0}, {200, 100})->rect_transform();
    SceneObject* in = MakeRect(panel->scene_object(), "Inner", {0, 0}, {-20, -20});
    in->rect_transform()->set_anchors({0, 0}, {1, 1});
    inner = in->rect_transform();
    inner_sizes = in->AddComponent<SizeRecorder>();
    all.push_back(panel);
    all.push_back(inner);
  }

  std::vector<float> Result() const {
    std::vector<float> out;
    for (RectTransform* rt : all) {
      if (!rt->scene_object()->active_in_hierarchy()) continue;  // keeps its last place either way
      Vector3 c[4];
      rt->GetWorldCorners(c);
      out.insert(out.end(), {c[0].x, c[0].y, c[2].x, c[2].y});
    }
    Vector2 seen = inner_sizes->seen.empty() ? Vector2{-1, -1} : inner_sizes->seen.back();
    out.insert(out.end(), {seen.x, seen.y});
    return out;
  }
};

// The pass skips frames whose inputs match its last settled run; fields
// written directly, without a setter, must still lay the UI out again, to
// the same result as a UI built with the change from the start.
TEST(LayoutTest, ChangesWrittenStraightIntoFieldsLayOutLikeAFreshBuild) {
  struct Case {
    const char* what;
    void (*change)(LayoutScene&);
    bool moves;  // the result differs from the unchanged scene
  };
  const Case cases[] = {
      {"element size", [](LayoutScene& s) { s.rows[0]->preferred_height = 55; }, true},
      {"element disabled", [](LayoutScene& s) { s.rows[1]->set_enabled(false); }, true},
      {"group spacing", [](LayoutScene& s) { s.group->spacing = 9; }, true},
      {"group padding", [](LayoutScene& s) { s.group->padding.top = 20; }, true},
      {"row hidden", [](LayoutScene& s) { s.rows[2]->scene_object()->SetActive(false); }, true},
      {"row order", [](LayoutScene& s) { s.rows[2]->transform()->SetAsFirstSibling(); }, true},
      {"text", [](LayoutScene& s) { s.label->text = "Hello there"; }, true},
      {"font size", [](LayoutScene& s) { s.label->font_size = 30; }, true},
      {"size delta",
       [](LayoutScene& s) {
         s.panel->size_delta = {300, 90};
       },
       true},
      {"anchors",
       [](LayoutScene& s) {
         s.inner->anchor_max = {0.5f, 1};
       },
       true},
      {"pivot",
       [](LayoutScene& s) {
         s.panel->pivot = {0, 0};
       },
       true},
      {"moved off its anchors",
       [](LayoutScene& s) {
         s.panel->set_local_position({5, 5, 0});
       },
       false},
      {"colour only", [](LayoutScene& s) { s.label->color = Color::black(); }, false},
  };
  for (const Case& c : cases) {
    std::vector<float> unchanged, changed, fresh;
    {
      TestEngine te;
      LayoutScene s;
      te.Step(3);
      unchanged = s.Result();
      te.Step(2);
      EXPECT_EQ(s.Result(), unchanged) << c.what;
      c.change(s);
      te.Step(3);
      changed = s.Result();
    }
    {
      TestEngine te;
      LayoutScene s;
      c.change(s);
      te.Step(3);
      fresh = s.Result();
    }
    EXPECT_EQ(changed, fresh) << c.what;
    EXPECT_EQ(changed != unchanged, c.moves) << c.what;
  }
}

TEST(CanvasScalerTest, ScaleFollowsTheMatchModeAndSizesTheRootRect) {
  TestEngine te;  // 1280 x 720
  SceneObject* obj = MakeCanvas();
  auto* scaler = obj->AddComponent<CanvasScaler>();
  scaler->ui_scale_mode = ScaleMode::ScaleWithScreenSize;
  scaler->reference_resolution = {640, 720};
  struct Case {
    ScreenMatchMode mode;
    float match, scale;
  };
  for (Case c : {Case{ScreenMatchMode::MatchWidthOrHeight, 0, 2}, Case{ScreenMatchMode::MatchWidthOrHeight, 1, 1},
                 Case{ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(2.0f)}, Case{ScreenMatchMode::Expand, 0, 1},
                 Case{ScreenMatchMode::Shrink, 0, 2}}) {
    scaler->screen_match_mode = c.mode;
    scaler->match_width_or_height = c.match;
    EXPECT_NEAR(scaler->ComputeScale({1280, 720}), c.scale, 1e-4f);
  }
  scaler->screen_match_mode = ScreenMatchMode::Shrink;
  te.Step();
  EXPECT_FLOAT_EQ(obj->GetComponent<Canvas>()->scale_factor(), 2);
  EXPECT_EQ(obj->rect_transform()->rect().size(), (Vector2{640, 360}));
  // A 100-unit square at the centre covers 200 screen pixels.
  Image* img = MakeImage(obj, "Square", {0, 0}, {100, 100});
  te.Step();
  EXPECT_TRUE(rect_utility::ContainsScreenPoint(img->rect_transform(), {640 + 99, 360}));
  EXPECT_FALSE(rect_utility::ContainsScreenPoint(img->rect_transform(), {640 + 101, 360}));
  // Scaled to nothing (a closed panel), or flat in one direction, it covers no point at all.
  for (Vector3 scale : {Vector3{0, 0, 1}, Vector3{0, 1, 1}, Vector3{1, 0, 1}}) {
    img->transform()->set_local_scale(scale);
    EXPECT_FALSE(rect_utility::ContainsScreenPoint(img->rect_transform(), {640, 360}));
    EXPECT_FALSE(rect_utility::ContainsScreenPoint(img->rect_transform(), {900, 100}));
  }
}

}  // namespace
}  // namespace engine
