/*
 * Drives a dialogue panel through opening, closing by its blocker and being covered by a warning
 * panel. The fixture loads a small scene, records each visibility event and steps time, so the
 * tests can tell the logical state (isVisible) from the panel object's active flag. The two differ
 * while the panel shrinks and while another view covers it.
 */
#include "framework/ui/dialogue_panel.h"

#include <gtest/gtest.h>

#include "engine/scene/find.h"
#include "framework/ui/service_panels.h"
#include "tests/support/test_engine.h"

namespace Vexo {
namespace {

// This is a printf format as well as JSON: the single %s receives true or false without quotes,
// and any other percent sign would have to be doubled. The ref numbers point to the ids of the
// objects further down.
constexpr const char* kDialog = R"({"objects": [
  {"id": 1, "name": "Dialog", "rect": {"anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]},
   "components": [{"type": "DialoguePanel", "pannel": {"ref": 3}, "blocker": {"ref": 2},
                   "contains_external_links": true, "disable_on_overlap_view": %s}]},
  {"id": 2, "name": "Blocker", "parent": 1, "rect": {"anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]},
   "components": [{"type": "Image"}]},
  {"id": 3, "name": "Panel", "parent": 1, "rect": {"size_delta": [300, 200]}, "components": [{"type": "Image"}]}]})";

struct Fixture {
  explicit Fixture(bool disable_on_overlap) {
    char json[2048];
    std::snprintf(json, sizeof json, kDialog, disable_on_overlap ? "true" : "false");
    te.LoadSceneJson(json);
    panel = engine::FindObjectOfType<DialoguePanel>();
    // Listening starts before the first step, so the initial closed event is recorded too.
    panel->OnVisibleChanged.Add(engine::Delegate<void(bool)>(&events, [this](bool v) { events.push_back(v); }));
    te.Step(1);
  }
  void ClickBlocker() {
    engine::PointerEventData d;
    // The handler is called directly, so no hit testing or pointer position is involved.
    panel->blocker_handler->Click(d);
  }
  engine::testing::TestEngine te;
  DialoguePanel* panel = nullptr;
  std::vector<bool> events;
};

TEST(DialoguePanel, OpensClosedAndIgnoresEarlyBlockerTaps) {
  Fixture f(true);
  EXPECT_EQ(f.events, (std::vector<bool>{false}));  // every panel starts closed
  EXPECT_FALSE(f.panel->pannel->scene_object()->active_self());
  f.panel->ShowPannel(true);
  f.te.Step(3);
  f.ClickBlocker();  // within the opening animation: ignored
  EXPECT_TRUE(f.panel->isVisible());
  f.te.StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(f.panel->pannel->local_scale().x, 1);
  f.ClickBlocker();
  EXPECT_FALSE(f.panel->isVisible());
  // Visibility drops at once, but the object stays active until the closing animation has run.
  EXPECT_TRUE(f.panel->pannel->scene_object()->active_self());  // shrinking
  f.te.StepSeconds(0.3f);
  EXPECT_FALSE(f.panel->pannel->scene_object()->active_self());
  // The tap ignored during opening left no event: there is one false from the start, then one open
  // and one close.
  EXPECT_EQ(f.events, (std::vector<bool>{false, true, false}));
}

TEST(DialoguePanel, ExternalLinksPanelUnderAWarningPanel) {
  {
    Fixture f(true);  // closes itself when covered, and stays closed
    f.panel->ShowPannel(true);
    f.te.StepSeconds(0.3f);
    WarningPanel* w = WarningPanel::Show("covering", false, true);
    f.te.StepSeconds(0.3f);
    // Being covered closes this panel for good, so removing the warning later does not bring it
    // back.
    EXPECT_FALSE(f.panel->isVisible());
    EXPECT_FALSE(f.panel->pannel->scene_object()->active_self());
    w->HideMessage();
    f.te.StepSeconds(0.7f);
    EXPECT_FALSE(f.panel->isVisible());
  }
  {
    Fixture f(false);  // only hidden while covered
    f.panel->ShowPannel(true);
    f.te.StepSeconds(0.3f);
    WarningPanel* w = WarningPanel::Show("covering", false, true);
    // There is no step between showing the warning and this check, so the hiding is immediate,
    // while isVisible keeps saying that the panel is open.
    EXPECT_FALSE(f.panel->pannel->scene_object()->active_self());
    EXPECT_TRUE(f.panel->isVisible());
    w->HideMessage();
    // The wait gives the warning time to close, after which the panel object becomes active again
    // without a new ShowPannel call.
    f.te.StepSeconds(0.7f);
    EXPECT_TRUE(f.panel->pannel->scene_object()->active_self());
  }
}

}  // namespace
}  // namespace Vexo
