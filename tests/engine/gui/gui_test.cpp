/*
 * Runs the immediate-mode GUI without a window by injecting pointer events and stepping the
 * engine, then checks what the widgets returned and what was drawn. Overlay keeps the state
 * between frames: each OnGUI passes its stored values in and stores what comes back. The remaining
 * tests cover scroll views, the clipboard shared with ImGui, and rich text tags.
 */
#include "engine/gui/gui.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/platform/clipboard.h"
#include "engine/render/backend.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

using testing::TestEngine;

// A debug overlay drawing one of each helper.
class Overlay : public Behaviour {
 public:
  int clicks = 0;
  bool on = false;
  float slider = 2;
  Vector2 scroll;
  int frames = 0;
  void OnGUI() override {
    ++frames;
    Gui::SetFontSize(20);
    if (Gui::Button({10, 10, 120, 40}, "Press")) ++clicks;
    // The helpers keep no value for the caller, so the result has to be stored or the toggle would
    // fall back next frame.
    on = Gui::Toggle({10, 60, 120, 40}, on, on ? "Hide" : "<color=red>59</color>");
    Gui::Label({140, 10, 200, 40}, "<b>Scale x1</b>");
    slider = Gui::HorizontalSlider({140, 60, 200, 30}, slider, 0, 6);
    // The content is 1000 high in a view of 100, so the offset can go up to 900.
    scroll = Gui::BeginScrollView({400, 10, 200, 100}, scroll, {0, 0, 180, 1000});
    Gui::Label({0, 0, 180, 1000}, "line\nline\nline");
    Gui::EndScrollView();
  }
};

TEST(GuiTest, HeadlessFrameWithOnGuiDrawsAndButtonsTakeClicks) {
  TestEngine te;
  auto* overlay = SceneObject::Create("Overlay")->AddComponent<Overlay>();
  te.Step();
  EXPECT_EQ(overlay->frames, 1);
  EXPECT_GE(GuiSystem::frames(), 1);
  // The GUI frame is opened and closed within Step; none is left open between steps.
  EXPECT_FALSE(Gui::in_frame());
  // The button covers (10..130, 10..50) from the top-left; pointer positions are y up.
  int h = RenderBackend::current()->height();
  // The middle of the button is 30 below the top edge, which is h - 30 counted from the bottom.
  Vector2 over_button{60, static_cast<float>(h - 30)};
  Input::InjectPointerMove(over_button);
  // Hover, press and release get a frame each, so the GUI sees them in order.
  te.Step();
  Input::InjectPointerDown(over_button);
  te.Step();
  Input::InjectPointerUp(over_button);
  te.Step(2);
  // OnGUI ran in all of these frames, yet one press and release counts as one click.
  EXPECT_EQ(overlay->clicks, 1);
  Vector2 over_toggle{60, static_cast<float>(h - 80)};
  Input::InjectPointerMove(over_toggle);
  te.Step();
  Input::InjectPointerDown(over_toggle);
  te.Step();
  Input::InjectPointerUp(over_toggle);
  te.Step(2);
  EXPECT_TRUE(overlay->on);
  // The GUI draws last, over the scene: the button's pixels are not the clear colour.
  Color px = RenderBackend::current()->ReadPixel(60, 30);
  // This point lies near the bottom edge, below all the widgets.
  Color corner = RenderBackend::current()->ReadPixel(h - 5, h - 5);
  EXPECT_NE(px, corner);
}

TEST(GuiTest, ScrollViewStartsWhereAskedAndAnOpenViewIsClosedForTheNextComponent) {
  struct Leaky : Behaviour {
    // Leaves its scroll view open on purpose, so that closing it falls to the GUI system.
    void OnGUI() override { Gui::BeginScrollView({0, 0, 50, 50}, {}, {0, 0, 50, 500}); }
  };
  TestEngine te;
  SceneObject::Create("Leaky")->AddComponent<Leaky>();
  auto* overlay = SceneObject::Create("Overlay")->AddComponent<Overlay>();
  // Within the range of 0 to 900, so clamping does not change it.
  overlay->scroll = {0, 400};  // e.g. a log shown from its end
  te.Step(3);
  EXPECT_EQ(overlay->frames, 3);
  EXPECT_FLOAT_EQ(overlay->scroll.y, 400);
}

TEST(GuiTest, ClipboardRoundTripsHeadless) {
  // Also provides the ImGui context that the ImGui clipboard calls below work on.
  TestEngine te;
  // The check mark takes several bytes in UTF-8, so the text is more than plain ASCII.
  Clipboard::Set("copied log ✓");
  EXPECT_EQ(Clipboard::Get(), "copied log ✓");
  // ImGui's own copy and paste go through the same clipboard.
  ImGui::SetClipboardText("from imgui");
  EXPECT_EQ(Clipboard::Get(), "from imgui");
  Clipboard::Set("to imgui");
  EXPECT_STREQ(ImGui::GetClipboardText(), "to imgui");
}

TEST(GuiTest, RichTextTagsAreDroppedAndTheirColourKept) {
  Color c;
  // Known tags go and their content stays, while the unknown <y> is kept as ordinary text.
  EXPECT_EQ(Gui::StripTags("FPS <color=red>12</color> <b>x</b> <y>", &c), "FPS 12 x <y>");
  EXPECT_EQ(c, (Color{1, 0, 0, 1}));
  EXPECT_EQ(Gui::StripTags("plain", &c), "plain");
  // Text without a colour tag sets white, so the red of the earlier call does not linger.
  EXPECT_EQ(c, Color::white());
}

}  // namespace
}  // namespace engine
