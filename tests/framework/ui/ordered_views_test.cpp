/*
 * Exercises the stack of ordered views, in which the views sharing the highest order are visible
 * and lower ones are hidden. Probe views write each notification to a shared list, and comparing
 * that list in full checks the order and number of calls as well as the final state. A table
 * covers adding, removing, losing a view and full-screen ads; separate tests cover log texts,
 * scene objects and views that remove themselves while being told. The stack is reached through
 * static calls, so views that live on a test's own stack frame are removed before the test ends.
 */
#include "framework/ui/ordered_views.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>

#include "engine/scene/find.h"
#include "services/ads/ads_interop.h"
#include "tests/support/test_engine.h"

namespace Vexo {
namespace {

// A plus after the name means told visible, a minus told hidden. The told pointer must be set
// before the view is added, since adding can already notify it.
struct Probe : IOrderedView {
  std::string name;
  std::vector<std::string>* told = nullptr;
  void OnVisibilityChanged(bool visible) override { told->push_back(name + (visible ? "+" : "-")); }
};

// One step of a case: add (order), remove, lose (destroyed without removal), ad shown / closed.
struct Op {
  enum Kind { Add, Remove, Lose, Ad } kind;
  std::string view;
  int order = 0;
  bool ad = false;
};

struct Case {
  const char* name;
  std::vector<Op> ops;
  std::vector<std::string> told;
  int top_order;  // 0: empty stack
  int lost_warnings = 0;
};

engine::SceneObject* FindAny(const std::string& name) {
  engine::SceneObject* found = nullptr;
  // The search has to reach inactive objects as well, because one test looks up an object that
  // starts inactive.
  engine::detail::ForEachObject(true, [&](engine::SceneObject* o) {
    if (o->name() != name) return false;
    found = o;
    return true;
  });
  return found;
}

Op Add(std::string v, int order) { return {Op::Add, std::move(v), order}; }
Op Remove(std::string v) { return {Op::Remove, std::move(v)}; }
Op Lose(std::string v) { return {Op::Lose, std::move(v)}; }
Op Ad(bool shown) { return {Op::Ad, "", 0, shown}; }

TEST(OrderedViews, StackingTable) {
  // Order 0 asks for a place above the current top: with a top of 5, re-adding a view with 0 gives
  // it order 6. On hiding, views of the same order are told newest first, so V1 and V2 hear "V2-"
  // and then "V1-".
  const std::vector<Case> cases = {
      {"order 0 on an empty stack becomes 1", {Add("V1", 0)}, {"V1+"}, 1},
      {"a higher order hides the lower", {Add("V1", 0), Add("V2", 0)}, {"V1+", "V2+", "V1-"}, 2},
      {"removing the top shows the one below",
       {Add("V1", 0), Add("V2", 0), Remove("V2")},
       {"V1+", "V2+", "V1-", "V1+"},
       1},
      {"equal orders are visible together", {Add("V1", 1), Add("V3", 1)}, {"V1+", "V3+"}, 1},
      {"a lower order is told hidden once", {Add("V1", 5), Add("V4", 3)}, {"V1+", "V4-"}, 5},
      {"re-adding the top with 0 changes nothing", {Add("V1", 0), Add("V1", 0)}, {"V1+"}, 1},
      {"re-adding with 0 below a higher view moves it on top",
       {Add("V1", 1), Add("V2", 5), Add("V1", 0)},
       {"V1+", "V2+", "V1-", "V1+", "V2-"},
       6},
      // A moved view is a new entry, so it hears "visible" again.
      {"re-adding with another order moves it", {Add("V1", 5), Add("V1", 7)}, {"V1+", "V1+"}, 7},
      {"a banner at the lowest order hides under anything",
       {Add("B", INT_MIN), Add("V1", 0), Remove("V1")},
       {"B+", "V1+", "B-", "B+"},
       INT_MIN},
      {"a full-screen ad hides all and the top group returns",
       {Add("V1", 1), Add("V2", 1), Ad(true), Ad(false)},
       {"V1+", "V2+", "V2-", "V1-", "V2+", "V1+"},
       1},
      {"a view added under an ad is told only when it closes",
       {Add("V0", 1), Remove("V0"), Ad(true), Add("V1", 0), Ad(false)},
       {"V0+", "V1+"},
       1},
      {"removing a lower view tells nobody", {Add("V1", 1), Add("V2", 2), Remove("V1")}, {"V1+", "V2+", "V1-"}, 2},
      {"a lost top view is purged with a warning",
       {Add("V1", 1), Add("V2", 2), Lose("V2"), Add("V3", 0)},
       {"V1+", "V2+", "V1-", "V3+"},
       2,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TestEngine te;
    std::vector<std::string> told;
    std::map<std::string, std::unique_ptr<Probe>> views;
    // A name gets its probe on first use and the same probe afterwards, so adding "V1" twice
    // really re-adds one view instead of adding a second.
    auto view = [&](const std::string& n) {
      auto& p = views[n];
      if (!p) {
        p = std::make_unique<Probe>();
        p->name = n;
        p->told = &told;
      }
      return p.get();
    };
    for (const Op& op : c.ops) {
      switch (op.kind) {
        case Op::Add:
          OrderedViewsManager::AddView(view(op.view), op.order);
          break;
        case Op::Remove:
          OrderedViewsManager::RemoveView(view(op.view));
          break;
        case Op::Lose:
          // Erasing destroys the probe while its entry is still in the stack. The next Add then
          // finds the dead entry: with V1 at 1 and V2 lost at 2, V3 is added with 0 and gets 2,
          // and one warning is logged.
          views.erase(op.view);
          break;
        case Op::Ad:
          // The ad state is set at its source rather than on the manager, so the link between the
          // two is tested as well.
          ADS::Core::AdsInterop::set_isFullscreenAdVisible(op.ad);
          break;
      }
    }
    EXPECT_EQ(told, c.told);
    const auto* top = OrderedViewsManager::topNode();
    if (c.top_order == 0) {
      EXPECT_EQ(top, nullptr);
    } else {
      ASSERT_NE(top, nullptr);
      EXPECT_EQ(top->order, c.top_order);
    }
    int warnings = 0;
    // rfind with position 0 matches only at the start of the text, so a line that merely contains
    // the phrase is not counted.
    for (auto& l : te.log())
      if (l.text.rfind("Ordered Views: The view with order ", 0) == 0) ++warnings;
    EXPECT_EQ(warnings, c.lost_warnings);
  }
}

TEST(OrderedViews, LowOrderLineNamesTheTopView) {
  engine::testing::TestEngine te;
  std::vector<std::string> told;
  Probe v1, v4;
  v1.name = "V1", v4.name = "V4";
  v1.told = v4.told = &told;
  OrderedViewsManager::AddView(&v1, 5);
  OrderedViewsManager::AddView(&v4, 3);
  EXPECT_TRUE(
      te.HasLog("Ordered Views: You added new View with low order and call hide.\nYour order: 3 < top order: 5 of "
                "Vexo::(anonymous "
                "namespace)::Probe"));
  // A null view is reported in the log.
  OrderedViewsManager::AddView(nullptr, 1);
  EXPECT_TRUE(te.HasLog("Ordered Views: You trying add is NULL"));
  // The lower view goes first, since removing the top first would make V4 visible and notify it.
  OrderedViewsManager::RemoveView(&v4);
  OrderedViewsManager::RemoveView(&v1);
}

// Hidden by the manager, then disabled by game code: it leaves the stack.
TEST(OrderedViews, SceneObjectFollowsItsActiveState) {
  engine::testing::TestEngine te;
  te.LoadSceneJson(R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "OrderedSceneObject"}]},
                                   {"id": 2, "name": "B", "active": false, "components": [{"type": "OrderedSceneObject"}]}]})");
  auto* a = FindAny("A");
  ASSERT_NE(a, nullptr);
  // B is inactive at load, so only A has registered.
  ASSERT_EQ(OrderedViewsManager::nodes().size(), 1u);
  auto* b = FindAny("B");
  ASSERT_NE(b, nullptr);
  b->SetActive(true);  // registers on top: A is hidden by the manager
  // A is now inactive but keeps its entry, hence two nodes. Deactivation by the manager must not
  // count as leaving, or A could not return.
  EXPECT_FALSE(a->active_self());
  EXPECT_EQ(OrderedViewsManager::nodes().size(), 2u);
  b->SetActive(false);  // game code: B leaves, A shows again
  EXPECT_TRUE(a->active_self());
  EXPECT_EQ(OrderedViewsManager::nodes().size(), 1u);
}

// A dialogue that closes as soon as it is hidden removes itself during the walk.
struct Closer : Probe {
  // The call is recorded before the removal, so the list still shows the "-" that led the view to
  // leave.
  void OnVisibilityChanged(bool visible) override {
    Probe::OnVisibilityChanged(visible);
    if (!visible) OrderedViewsManager::RemoveView(this);
  }
};

TEST(OrderedViews, AViewRemovingItselfWhileToldIsSafe) {
  engine::testing::TestEngine te;
  std::vector<std::string> told;
  Closer b, top;
  Probe a, c;
  a.name = "A", b.name = "B", c.name = "C", top.name = "T";
  a.told = b.told = c.told = top.told = &told;
  OrderedViewsManager::AddView(&a, 1);
  OrderedViewsManager::AddView(&b, 1);
  // The new top is told first, then the views of order 1 from newest to oldest. B takes itself out
  // in the middle of that walk, and A must still be told.
  OrderedViewsManager::AddView(&c, 2);  // hides B (which leaves), then A
  EXPECT_EQ(told, (std::vector<std::string>{"A+", "B+", "C+", "B-", "A-"}));
  ASSERT_EQ(OrderedViewsManager::nodes().size(), 2u);
  EXPECT_EQ(OrderedViewsManager::topNode()->value(), &c);

  // The top leaving while hidden by an ad: the walk starts over on the new top.
  OrderedViewsManager::AddView(&top, 3);
  // Adding T above C has already produced notifications; clearing them leaves only those of the
  // two visibility switches.
  told.clear();
  OrderedViewsManager::SetVisibility(false);
  OrderedViewsManager::SetVisibility(true);
  // T leaves when hidden, so showing again starts from C. A has a lower order than C and hears
  // nothing.
  EXPECT_EQ(told, (std::vector<std::string>{"T-", "C+"}));
  ASSERT_EQ(OrderedViewsManager::nodes().size(), 2u);
  EXPECT_EQ(OrderedViewsManager::topNode()->value(), &c);
  // The probes are locals, so both leave the stack before they are destroyed.
  OrderedViewsManager::RemoveView(&c);
  OrderedViewsManager::RemoveView(&a);
}

}  // namespace
}  // namespace Vexo
