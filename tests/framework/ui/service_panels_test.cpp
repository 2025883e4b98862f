/*
 * Opens warning panels and the timed message on the service canvas and follows them through
 * stacking, clicks, progress and closing. Closing a panel has two stages: it counts as closed at
 * once, while its object stays for a short time, and a panel hidden beneath it comes back when
 * that object goes. The tests therefore step the engine between checks. The two countdowns differ
 * under pause: the panel's goes on, the message's waits.
 */
#include "framework/ui/service_panels.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "framework/core/service_container.h"
#include "framework/core/small_components.h"
#include "framework/ui/click_bases.h"
#include "framework/ui/ordered_views.h"
#include "tests/support/test_engine.h"

namespace Vexo {
namespace {

// Looks among the canvas's direct children only. A component placed anywhere else gives -1, which
// matches neither the first nor the last position.
int SiblingIndex(engine::Component* c) {
  auto& kids = ServiceContainer::canvas()->children();
  for (size_t i = 0; i < kids.size(); ++i)
    if (kids[i] == c->transform()) return static_cast<int>(i);
  return -1;
}

TEST(WarningPanel, OrderedPanelsStackAndReturn) {
  engine::testing::TestEngine te;
  // The second argument puts the panel above the fade, the third makes it ordered: it joins the
  // stack of views in which a newer one hides the one before.
  WarningPanel* a = WarningPanel::Show("first", false, true);
  ASSERT_NE(a, nullptr);
  ASSERT_FALSE(a->is_empty_prefab);
  WarningPanel* b = WarningPanel::Show("second", false, true);
  ASSERT_NE(b, a);
  EXPECT_EQ(WarningPanel::Current(), b);
  EXPECT_FALSE(a->scene_object()->active_self());
  EXPECT_TRUE(b->scene_object()->active_self());
  EXPECT_EQ(a->warning_text->text, "first");
  EXPECT_EQ(SiblingIndex(b), 0);  // below the fade: first child

  // A Ref turns false once its object is destroyed, so it can still be asked after the raw pointer
  // b has become useless.
  engine::Ref<WarningPanel> ra(a), rb(b);
  // Current() is empty straight away, but a comes back only with the end of b's object: after 0.4
  // s it still exists, after 0.6 s it is gone.
  b->HideMessage();
  EXPECT_EQ(WarningPanel::Current(), nullptr);
  te.StepSeconds(0.4f);
  EXPECT_TRUE(rb);  // its object goes 0.5 s after the close
  te.StepSeconds(0.2f);
  EXPECT_FALSE(rb);
  ASSERT_TRUE(ra);
  EXPECT_TRUE(a->scene_object()->active_self());
  EXPECT_EQ(WarningPanel::Current(), a);
  EXPECT_EQ(WarningPanel::open_count(), 1);
}

// An ordered panel above the fade stacks like one below it.
TEST(WarningPanel, AboveTheFadeOrderedPanelIsAnOrderedView) {
  engine::testing::TestEngine te;
  WarningPanel* below = WarningPanel::Show("below", false, true);
  WarningPanel* above = WarningPanel::Show("above", true, true);
  ASSERT_NE(OrderedViewsManager::topNode(), nullptr);
  EXPECT_EQ(OrderedViewsManager::topNode()->value(), above);
  EXPECT_EQ(OrderedViewsManager::nodes().size(), 2u);
  EXPECT_FALSE(below->scene_object()->active_self());
  // Above the fade means last child, the opposite end from the panels below it.
  EXPECT_EQ(SiblingIndex(above), static_cast<int>(ServiceContainer::canvas()->children().size()) - 1);
  // Without the ordered flag no node is added: the count stays at 2.
  WarningPanel* plain = WarningPanel::Show("not ordered", true, false);
  EXPECT_EQ(OrderedViewsManager::nodes().size(), 2u);
  EXPECT_TRUE(plain->scene_object()->active_self());
}

TEST(WarningPanel, BuildersAndClosing) {
  engine::testing::TestEngine te;
  std::vector<std::string> calls;
  WarningPanel* p = WarningPanel::Show("question");
  // Each builder returns the panel, and handlers add up instead of replacing one another. The null
  // handler below must not wipe out or break the one set before it.
  p->OnFadeClick([&] { calls.push_back("fade1"); }, true)->OnFadeClick([&] { calls.push_back("fade2"); }, true);
  p->OnAccept([&] { calls.push_back("accept"); }, true)->OnAccept(nullptr, true);
  EXPECT_EQ(WarningPanel::ShowWarningTryLater(), p);  // a current panel is returned unchanged
  EXPECT_EQ(p->warning_text->text, "question");

  engine::PointerEventData click;
  // A click on the panel itself is a fade click. It runs both handlers in the order they were
  // added and closes the panel.
  p->OnPointerClick(click);
  EXPECT_EQ(calls, (std::vector<std::string>{"fade1", "fade2"}));
  EXPECT_TRUE(p->disposed);
  EXPECT_EQ(WarningPanel::open_count(), 0);
  // No step has passed, so the closed panel's button still exists and can fire. The open count
  // must stay at 0 and not fall to -1.
  p->accept_button->on_click.Invoke();  // two closings; the second finds it disposed
  EXPECT_EQ(calls.back(), "accept");
  EXPECT_EQ(WarningPanel::open_count(), 0);
}

TEST(WarningPanel, NoConnectionImageAndToggle) {
  engine::testing::TestEngine te;
  int accepted = 0;
  std::vector<bool> toggled;
  WarningPanel* p = WarningPanel::ShowNoConnection(true, false)->OnAccept([&] { ++accepted; }, false);
  ASSERT_NE(p->image->sprite.get(), nullptr);  // the "Nointernet" sprite
  engine::PointerEventData tap;
  p->image->GetComponent<PointerClickHandler>()->Click(tap);
  EXPECT_EQ(accepted, 1);  // a tap on the picture is a tap on accept

  p->SetToggle(
      "Do not ask again", [&](bool v) { toggled.push_back(v); }, true);
  bool value = false;
  ASSERT_TRUE(p->TryGetToggleValue(value));
  EXPECT_TRUE(value);
  EXPECT_TRUE(toggled.empty());  // the default is not reported
  // A change made after the setup is reported, once, with the new value.
  p->toggle->set_is_on(false);
  EXPECT_EQ(toggled, (std::vector<bool>{false}));
  // The toggle is switched off rather than destroyed, so p->toggle can still be read.
  p->SetToggle("", nullptr, false);
  EXPECT_FALSE(p->toggle->scene_object()->active_self());
}

TEST(WarningPanel, PleaseWaitProgressAndRealTimeCountdown) {
  engine::testing::TestEngine te;
  // With no progress known the indicator turns through an EndlessRotation component. The first
  // progress value ends that mode: the component goes and the fill shows the value.
  WarningPanel* p = WarningPanel::ShowPleaseWait();
  EXPECT_EQ(p->warning_text->text, "Please wait");
  ASSERT_TRUE(p->endless_process_enabled);
  EXPECT_NE(p->process_indicator->GetComponent<EndlessRotation>(), nullptr);
  te.Step(2);
  p->SetProgress(0.4f);
  te.Step(2);
  EXPECT_FALSE(p->endless_process_enabled);
  EXPECT_EQ(p->process_indicator->GetComponent<EndlessRotation>(), nullptr);
  EXPECT_FLOAT_EQ(p->process_indicator->fill_amount, 0.4f);

  // The countdown runs on real time, also while the game is paused.
  engine::Time::set_time_scale(0);
  // 2.9 s is short of the three seconds; 0.2 s more makes 3.1 s and closes the panel.
  p->HideMessage(3);
  te.StepSeconds(2.9f);
  EXPECT_FALSE(p->disposed);
  te.StepSeconds(0.2f);
  EXPECT_TRUE(p->disposed);
}

TEST(ServiceMessage, NewShowCancelsTheTimedHideAndTheHideWaitsWhilePaused) {
  engine::testing::TestEngine te;
  ServiceMessage* m = ServiceMessage::Show("downloading", 1);
  ASSERT_NE(m, nullptr);
  ASSERT_FALSE(m->is_empty_prefab);
  te.StepSeconds(0.5f);
  // Replaces the message 0.5 s into its one second. The next 1.5 s pass the old deadline, so a
  // hide left over from the first call would show up here.
  ServiceMessage::Show("still downloading", 0);
  te.StepSeconds(1.5f);
  EXPECT_TRUE(ServiceMessage::IsShown());
  EXPECT_EQ(ServiceMessage::text(), "still downloading");

  ServiceMessage::Show("two seconds", 2);
  // Three seconds at scale 0 must not use up the two-second delay. Once the scale is 1 again, 2.1
  // s are enough.
  engine::Time::set_time_scale(0);
  te.StepSeconds(3);
  EXPECT_TRUE(ServiceMessage::IsShown());
  engine::Time::set_time_scale(1);
  te.StepSeconds(2.1f);
  EXPECT_FALSE(ServiceMessage::IsShown());

  // Hiding does not destroy the message, so m can still be placed. Position 8 gives pivot (1, 0)
  // and an anchor at x 1.
  m->SetPosition(8);
  auto* rt = m->message->scene_object()->rect_transform();
  EXPECT_EQ(rt->pivot.x, 1);
  EXPECT_EQ(rt->pivot.y, 0);
  EXPECT_EQ(rt->anchor_min.x, 1);
}

}  // namespace
}  // namespace Vexo
