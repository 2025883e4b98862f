/*
 * Exercises the toggle, button, scroll view, scrollbar, slider and input field through the same
 * path a player uses. A test builds a control on a canvas, sets its public fields, injects
 * pointer, key or text input, and steps the engine so that the input is handled. It then checks
 * the control's state, its graphics and the events recorded by listeners. Calls made straight from
 * code are checked too, often without a step, since setters take effect at once.
 */
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_test_util.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

using namespace ui_test;
using testing::TestEngine;

// Press and release are queued before a single step, so one frame must handle both in order. The
// point is in screen pixels, so callers convert canvas points with ScreenAt first.
void Click(TestEngine& te, Vector2 p) {
  Input::InjectPointerDown(p);
  Input::InjectPointerUp(p);
  te.Step();
}

// The engine is a member, so it is already running when the constructor body builds the canvas,
// and it is destroyed last, after the other members.
struct ToggleFixture : ::testing::Test {
  ToggleFixture() {
    canvas = MakeCanvas();
    for (int i = 0; i < 3; ++i) {
      // Centres are 100 apart and the squares 80 wide, which leaves gaps of 20: a click at x = 200
      // can hit toggle 2 and no other.
      Image* bg = MakeImage(canvas, "Toggle", {i * 100.0f, 0}, {80, 80});
      toggles.push_back(bg->scene_object()->AddComponent<Toggle>());
      // The listener outlives the loop iteration, so it captures this copy by value. Its entries
      // read "1+" when toggle 1 goes on and "1-" when it goes off.
      int index = i;
      toggles.back()->on_value_changed.Add(
          {toggles.back(), [this, index](bool on) { changes.push_back(std::to_string(index) + (on ? "+" : "-")); }});
    }
  }
  TestEngine te;
  SceneObject* canvas = nullptr;
  std::vector<Toggle*> toggles;
  std::vector<std::string> changes;
};

TEST_F(ToggleFixture, SetWithoutNotifyRaisesNothingAndSetRaisesOnlyOnChange) {
  Toggle* t = toggles[0];
  t->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(t->is_on());
  t->SetIsOnWithoutNotify(false);
  EXPECT_TRUE(changes.empty());
  t->set_is_on(true);
  // Setting the value it already has raises nothing, so the list below holds one "0+" rather than
  // two.
  t->set_is_on(true);
  EXPECT_EQ(changes, (std::vector<std::string>{"0+"}));
  Click(te, ScreenAt({0, 0}));
  EXPECT_FALSE(t->is_on());
  EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-"}));
}

TEST_F(ToggleFixture, GroupKeepsOneOnAndAllowsSwitchOffOnlyWhenAsked) {
  auto* group = canvas->AddComponent<ToggleGroup>();
  for (Toggle* t : toggles) t->set_group(group);
  toggles[1]->set_is_on(true);
  toggles[2]->set_is_on(true);
  // The order matters: turning 2 on first switches 1 off and reports that, and then 2 reports
  // itself. Joining the group while all were off raised nothing.
  EXPECT_EQ(changes, (std::vector<std::string>{"1+", "1-", "2+"}));
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));
  changes.clear();
  Click(te, ScreenAt({200, 0}));  // the one that is on: stays on without switch-off
  EXPECT_TRUE(toggles[2]->is_on());
  EXPECT_TRUE(changes.empty());
  group->allow_switch_off = true;
  Click(te, ScreenAt({200, 0}));
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_EQ(changes, (std::vector<std::string>{"2-"}));
}

TEST_F(ToggleFixture, CheckmarkShowsTheState) {
  Image* mark = MakeImage(toggles[0]->scene_object(), "Check", {0, 0}, {40, 40});
  // With no transition the checkmark's alpha jumps straight to 1 or 0, so the test can read it
  // without stepping a frame.
  toggles[0]->toggle_transition = ToggleTransition::None;
  toggles[0]->graphic = mark;
  toggles[0]->set_is_on(true);
  EXPECT_FLOAT_EQ(mark->tint().a, 1);
  // Skipping the event must not skip the graphic: the checkmark still has to disappear.
  toggles[0]->SetIsOnWithoutNotify(false);
  EXPECT_FLOAT_EQ(mark->tint().a, 0);
}

TEST(ButtonTest, TintFollowsHoverPressAndDisabledAndSpriteSwapUsesTheStateSprite) {
  TestEngine te;
  SceneObject* canvas = MakeCanvas();
  Image* img = MakeImage(canvas, "Button", {0, 0}, {100, 50});
  auto* button = img->scene_object()->AddComponent<Button>();
  // A zero fade lets the tint reach its target within the step that changes the state. With a
  // longer fade the exact colour comparisons would see a blend.
  button->colors.fade_duration = 0;
  button->colors.highlighted_color = {0.9f, 0.9f, 0.9f, 1};
  button->colors.pressed_color = {0.5f, 0.5f, 0.5f, 1};
  button->colors.disabled_color = {0.2f, 0.2f, 0.2f, 0.5f};
  Vector2 p = ScreenAt({0, 0});
  Input::InjectPointerMove(p);
  te.Step();
  EXPECT_EQ(img->tint(), button->colors.highlighted_color);
  Input::InjectPointerDown(p);
  te.Step();
  EXPECT_EQ(img->tint(), button->colors.pressed_color);
  // The release lands on the button, so it counts as a click and leaves it selected. The move in
  // the same frame then ends the hover, which would otherwise decide the tint.
  Input::InjectPointerUp(p);
  Input::InjectPointerMove(ScreenAt({300, 0}));
  te.Step();
  // Still selected after the click: the selected colour.
  EXPECT_EQ(img->tint(), button->colors.selected_color);
  button->interactable = false;
  te.Step();
  EXPECT_EQ(img->tint(), button->colors.disabled_color);
  // Counting starts here, so the pointer click above is not included. Of the two Press calls
  // below, just the second gets through.
  int presses = 0;
  button->on_click.AddListener({&presses, [&presses] { ++presses; }});
  button->Press();  // by code: still refused while not interactable
  button->interactable = true;
  button->Press();
  EXPECT_EQ(presses, 1);

  Sprite* pressed = Sprite::Create(Texture::CreateSolid(2, 2, Color::white()));
  // The sprite takes over the texture, so the test destroys only the sprite at the end.
  pressed->set_owns_texture(true);
  button->transition = SelectableTransition::SpriteSwap;
  button->sprite_state.pressed_sprite = pressed;
  Input::InjectPointerDown(p);
  te.Step();
  EXPECT_EQ(img->active_sprite(), pressed);
  Input::InjectPointerUp(ScreenAt({300, 0}));
  te.Step();
  // The image was given no sprite of its own, so null shows that the pressed sprite is no longer
  // in force.
  EXPECT_EQ(img->active_sprite(), nullptr);
  DestroyImmediate(pressed);
}

// A 100 x 100 viewport over a 300 x 600 content anchored at its top-left.
struct ScrollFixture : ::testing::Test {
  ScrollFixture() {
    SceneObject* canvas = MakeCanvas();
    view = MakeImage(canvas, "View", {0, 0}, {100, 100})->scene_object();
    scroll = view->AddComponent<ScrollRect>();
    content = MakeRect(view, "Content", {0, 0}, {300, 600})->rect_transform();
    // Pivot and anchors come before the position, because the position is measured from them. Zero
    // then means that the top-left corners of content and viewport meet.
    content->pivot = {0, 1};
    content->set_anchors({0, 1}, {0, 1});
    content->set_anchored_position({0, 0});
    scroll->content = content;
    scroll->movement_type = MovementType::Clamped;
  }
  TestEngine te;
  SceneObject* view = nullptr;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollFixture, NormalizedPositionMapsToContentOffset) {
  // Top-left shown: horizontal 0 (left end), vertical 1 (top end).
  EXPECT_NEAR(scroll->horizontal_normalized_position(), 0, 1e-4f);
  EXPECT_NEAR(scroll->vertical_normalized_position(), 1, 1e-4f);
  struct Case {
    Vector2 normalized, offset;
  };
  // The scroll range is 300 - 100 = 200 across and 600 - 100 = 500 down. Scrolling right moves the
  // content to negative x, scrolling down to positive y. For {0.25, 0.8}, x = -0.25 * 200 = -50
  // and y = (1 - 0.8) * 500 = 100.
  for (Case c : {Case{{0, 0}, {0, 500}}, Case{{1, 1}, {-200, 0}}, Case{{0.5f, 0.5f}, {-100, 250}},
                 Case{{0.25f, 0.8f}, {-50, 100}}}) {
    scroll->set_normalized_position(c.normalized);
    EXPECT_NEAR(content->anchored_position().x, c.offset.x, 0.02f) << c.normalized.x;
    EXPECT_NEAR(content->anchored_position().y, c.offset.y, 0.02f) << c.normalized.y;
    EXPECT_NEAR(scroll->horizontal_normalized_position(), c.normalized.x, 1e-4f);
    EXPECT_NEAR(scroll->vertical_normalized_position(), c.normalized.y, 1e-4f);
  }
}

TEST_F(ScrollFixture, ScrollbarFollowsAndDrivesAndHidesWhenTheContentFits) {
  SceneObject* bar_obj = MakeImage(view, "Bar", {60, 0}, {20, 100})->scene_object();
  auto* bar = bar_obj->AddComponent<Scrollbar>();
  // Bottom to top makes value 1 the top end, in line with the vertical normalized position.
  bar->direction = ScrollbarDirection::BottomToTop;
  scroll->vertical_scrollbar = bar;
  scroll->vertical_scrollbar_visibility = ScrollbarVisibility::AutoHide;
  scroll->set_enabled(false);  // re-enable so it hooks the scrollbar
  scroll->set_enabled(true);
  te.Step();
  EXPECT_NEAR(bar->value(), 1, 1e-4f);
  // The handle's size is the visible share of the content: 100 of 600, about 0.167.
  EXPECT_NEAR(bar->size(), 100.0f / 600, 1e-4f);
  // Driving the bar moves the content immediately, with no step in between: value 0 is the bottom
  // end, at offset 500.
  bar->set_value(0);
  EXPECT_NEAR(content->anchored_position().y, 500, 0.02f);
  content->size_delta = {300, 80};  // fits now
  te.Step();
  EXPECT_FALSE(bar_obj->active_self());
  // A hidden bar must come back once the content outgrows the viewport again, so the scroll view
  // has to keep checking while the bar is inactive.
  content->size_delta = {300, 600};
  te.Step();
  EXPECT_TRUE(bar_obj->active_self());
}

TEST_F(ScrollFixture, ClampedDragStopsAtTheEnds) {
  scroll->horizontal = false;
  // Without inertia the content cannot coast after the release, so the final offset is exact.
  scroll->inertia = false;
  Vector2 p = ScreenAt({0, 0});
  Input::InjectPointerDown(p);
  te.Step();
  Input::InjectPointerMove(p + Vector2{0, -50});  // pull down past the top
  te.Step();
  EXPECT_NEAR(content->anchored_position().y, 0, 0.02f);
  // 900 exceeds the range of 500 and also leaves the 720-pixel-high screen, yet the drag goes on
  // and stops at the end.
  Input::InjectPointerMove(p + Vector2{0, 900});  // far past the bottom
  Input::InjectPointerUp(p + Vector2{0, 900});
  te.Step();
  EXPECT_NEAR(content->anchored_position().y, 500, 0.02f);
}

TEST(SliderTest, ValueClampsRoundsAndFollowsThePointer) {
  TestEngine te;
  SceneObject* canvas = MakeCanvas();
  Image* bg = MakeImage(canvas, "Slider", {0, 0}, {200, 20});
  auto* slider = bg->scene_object()->AddComponent<Slider>();
  SceneObject* area = MakeRect(bg->scene_object(), "Fill Area", {0, 0}, {200, 20});
  // A zero size delta leaves the fill's width to its anchors alone, and those are what the slider
  // moves.
  RectTransform* fill = MakeImage(area, "Fill", {0, 0}, {0, 0})->rect_transform();
  slider->fill_rect = fill;
  slider->min_value = 0;
  slider->max_value = 6;
  slider->whole_numbers = true;
  std::vector<float> seen;
  slider->on_value_changed.Add({&seen, [&seen](float v) { seen.push_back(v); }});
  slider->set_value(2.6f);
  slider->set_value(9);
  slider->SetValueWithoutNotify(1);
  // 2.6 rounds to 3 and 9 clamps to 6. The silent set to 1 is missing here but still moves the
  // fill: (1 - 0) / (6 - 0) = 1/6.
  EXPECT_EQ(seen, (std::vector<float>{3, 6}));
  EXPECT_FLOAT_EQ(slider->value(), 1);
  EXPECT_NEAR(fill->anchor_max.x, 1.0f / 6, 1e-5f);
  Click(te, ScreenAt({50, 0}));  // three quarters along: 4.5 rounds to even
  EXPECT_FLOAT_EQ(slider->value(), 4);
}

TEST(InputFieldTest, IntegerFieldFiltersTypingAndReadOnlyKeepsItsText) {
  TestEngine te;
  SceneObject* canvas = MakeCanvas();
  Image* bg = MakeImage(canvas, "InputField", {0, 0}, {200, 40});
  auto* field = bg->scene_object()->AddComponent<InputField>();
  field->content_type = ContentType::IntegerNumber;
  Text* label = MakeRect(bg->scene_object(), "Text", {0, 0}, {200, 40})->AddComponent<Text>();
  field->text_component = label;
  std::vector<std::string> changed, ended;
  field->on_value_changed.Add({&changed, [&changed](std::string s) { changed.push_back(s); }});
  field->on_end_edit.Add({&ended, [&ended](std::string s) { ended.push_back(s); }});

  field->InsertText("12");  // not focused: ignored
  EXPECT_EQ(field->text(), "");
  Click(te, ScreenAt({0, 0}));
  EXPECT_TRUE(field->is_focused());
  // The leading minus is kept, the letter is dropped, and the last minus is dropped because a sign
  // is accepted only at the start.
  Input::InjectText("-4a2-");
  te.Step();
  EXPECT_EQ(field->text(), "-42");
  EXPECT_EQ(label->text, "-42");
  Input::InjectKeyDown(KeyCode::Backspace);
  te.Step();
  EXPECT_EQ(field->text(), "-4");
  // The field reaches 100 to either side of its centre, so x = 400 is well outside it.
  Click(te, ScreenAt({400, 0}));  // elsewhere: editing ends
  EXPECT_FALSE(field->is_focused());
  EXPECT_EQ(ended, (std::vector<std::string>{"-4"}));
  EXPECT_EQ(changed, (std::vector<std::string>{"-42", "-4"}));  // one change per typed chunk

  field->set_text("7x8");  // set by code: filtered the same way
  EXPECT_EQ(field->text(), "78");
  // Read-only blocks typing but not focus, so the 9 below reaches a focused field and still
  // changes nothing.
  field->read_only = true;
  Click(te, ScreenAt({0, 0}));
  EXPECT_TRUE(field->is_focused());  // still selectable
  Input::InjectText("9");
  te.Step();
  EXPECT_EQ(field->text(), "78");
}

}  // namespace
}  // namespace engine
