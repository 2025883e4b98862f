/*
 * Keeps the overlay views in a list sorted from highest to lowest order and tells them when their
 * visibility changes. Adding, removing and the ad switch alter the list or the global flag, and
 * Refresh then works out who should be visible and passes it on through Tell. Callbacks may change
 * the list while it is being worked on, so iterators and nodes are looked up again after each one.
 * OrderedSceneObject links this to a scene object's active state, with a flag that separates the
 * stack's own switching from outside switching.
 */
#include "framework/ui/ordered_views.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/runtime/startup.h"
#include "framework/core/fullscreen_ad.h"
#include "framework/core/utils.h"

namespace Vexo {

void OrderedViewsManager::EnsureInit() {
  if (initialized_) return;
  initialized_ = true;
  FullscreenAd::OnVisibilityChanged() += &OrderedViewsManager::OnAdVisibility;
}

void OrderedViewsManager::OnAdVisibility(bool visible) { SetVisibility(!visible); }

bool OrderedViewsManager::IsLost(const ViewNode& node) { return node.alive.expired(); }

void OrderedViewsManager::WarnLost(const ViewNode& node) {
  engine::Log::Warning("Ordered Views: The view with order " + std::to_string(node.order) +
                       " was removed from memory before `this.RemoveView()` was called.\n"
                       "Please check if you forgot to call `this.RemoveView()` in the view's life cycle.");
}

// A true result means the caller owes a Refresh, because the entry that is now on top may still be
// hidden.
bool OrderedViewsManager::PurgeLost() {
  bool top_dropped = false;
  for (auto it = stack_.begin(); it != stack_.end();) {
    if (IsLost(*it)) {
      WarnLost(*it);
      if (it == stack_.begin()) top_dropped = true;
      it = stack_.erase(it);
    } else {
      ++it;
    }
  }
  return top_dropped;
}

OrderedViewsManager::Iter OrderedViewsManager::Find(IOrderedView* view) {
  for (auto it = stack_.begin(); it != stack_.end(); ++it)
    if (it->view == view && !IsLost(*it)) return it;
  return stack_.end();
}

// False means that the view is gone or threw, and callers then drop its entry. An unchanged state
// is not repeated unless force is set.
bool OrderedViewsManager::Tell(ViewNode& node, bool visible, bool force) {
  IOrderedView* view = node.value();
  if (!view) return false;
  if (force || visible != node.visible) {
    // Stored before the callback so that a nested Refresh sees the view as already told. The node
    // is not touched afterwards, since the callback may have erased it.
    node.visible = visible;
    try {
      view->OnVisibilityChanged(visible);
    } catch (const std::exception& e) {
      Utils::LogException(e, "Ordered View");
      return false;
    }
  }
  return true;
}

void OrderedViewsManager::AddView(IOrderedView* view, int order) {
  EnsureInit();
  if (!view) {
    engine::Log::Error("Ordered Views: You trying add is NULL");
    return;
  }
  // Carried across passes of the loop, because a later purge reports only its own drops.
  bool refresh_owed = false;
  for (;;) {
    refresh_owed |= PurgeLost();
    if (stack_.empty()) {
      ViewNode n;
      n.order = order == 0 ? 1 : order;
      n.view = view;
      n.alive = view->alive_;
      stack_.push_front(n);
      Refresh(false);
      return;
    }
    int top_order = stack_.front().order;
    // With a top order of 3, an order of 0 becomes 4; any other order is taken as given.
    int effective = order == 0 ? top_order + 1 : order;
    auto found = Find(view);
    if (found != stack_.end()) {
      // A view that already shares the top order stays put when added with 0: at order 5 under a
      // top of 5 it is not raised to 6.
      if (effective == found->order || (order == 0 && found->order == top_order)) {
        if (refresh_owed) Refresh(false);
        return;
      }
      bool was_top = found == stack_.begin();
      stack_.erase(found);
      // The views below must get their turn, and their callbacks may alter the list, so the next
      // pass starts again with a fresh top order.
      if (was_top) Refresh(false);
      continue;  // added again with the given order
    }
    // Stops at the first equal order, so a new view goes ahead of its equals: adding 3 to 5, 3, 1
    // puts it right after the 5.
    auto pos = stack_.begin();
    while (pos != stack_.end() && pos->order > effective) ++pos;
    ViewNode n;
    n.order = effective;
    n.view = view;
    n.alive = view->alive_;
    auto it = stack_.insert(pos, n);
    if (it == stack_.begin()) {
      Refresh(false);
      return;
    }
    if (refresh_owed) Refresh(false);
    // The refresh above can run callbacks that remove this view, which would leave the old
    // iterator dangling.
    it = Find(view);
    if (it == stack_.end()) return;
    try {
      const ViewNode& top = stack_.front();
      IOrderedView* top_view = top.value();
      engine::Log::Info("Ordered Views: You added new View with low order and call hide.\nYour order: " +
                        std::to_string(it->order) + " < top order: " + std::to_string(top.order) + " of " +
                        (top_view ? engine::Demangle(typeid(*top_view).name()) : std::string("null")));
    } catch (const std::exception& e) {
      Utils::LogException(e, "");
    }
    // Forced because a new node starts out as not visible; without it Tell would see no change and
    // the view would never hear that it must hide.
    if (!Tell(*it, false, true))
      if (auto gone = Find(view); gone != stack_.end()) stack_.erase(gone);
    return;
  }
}

void OrderedViewsManager::RemoveView(IOrderedView* view) {
  EnsureInit();
  if (!view) {
    engine::Log::Error("Ordered Views: You trying remove is NULL view");
    return;
  }
  bool top_changed = PurgeLost();
  auto it = Find(view);
  if (it != stack_.end()) {
    if (it == stack_.begin()) top_changed = true;
    stack_.erase(it);
  }
  // Removing an entry below the front leaves the top order as it was, so nobody needs telling.
  if (top_changed) Refresh(false);
}

void OrderedViewsManager::Refresh(bool simple) {
  // Views may add or remove views (themselves included) while being told, so
  // the walk goes over a snapshot and looks each entry up again; when the top
  // changes under it, the walk starts over.
  for (;;) {
    PurgeLost();
    if (stack_.empty()) return;
    // Kept only for comparing with the front later, never dereferenced, as the view may die during
    // the walk.
    const IOrderedView* top_view = stack_.front().view;
    int top_order = stack_.front().order;
    std::vector<IOrderedView*> snapshot;
    snapshot.reserve(stack_.size());
    for (auto& n : stack_) snapshot.push_back(n.view);
    int hidden_groups = 0;
    int last_hidden_order = 0;
    bool again = false;
    for (IOrderedView* view : snapshot) {
      auto it = Find(view);
      if (it == stack_.end()) continue;  // removed during the walk
      // Views that share the top order are all shown together, unless the global flag is off.
      bool v = global_visible_ && it->order == top_order;
      // The simple walk covers the top order and the first order below it. With 5, 5, 3, 3, 2 it
      // tells the fives and threes and returns at the 2.
      if (simple && it->order != top_order) {
        if (hidden_groups == 0 || it->order != last_hidden_order) {
          if (++hidden_groups > 1) return;
          last_hidden_order = it->order;
        }
      }
      if (!Tell(*it, v, false)) {
        if (auto gone = Find(view); gone != stack_.end()) stack_.erase(gone);
        // A view that failed while it should have been visible may have been the only one at the
        // top, so the walk must start over.
        if (v) again = true;
      }
      if (stack_.empty()) return;
      if (again || stack_.front().view != top_view || stack_.front().order != top_order) {
        again = true;
        break;
      }
    }
    if (!again) return;
  }
}

void OrderedViewsManager::SetVisibility(bool visible) {
  EnsureInit();
  if (global_visible_ == visible) return;
  global_visible_ = visible;
  Refresh(false);
}

bool OrderedViewsManager::IsVisibilityAny() { return global_visible_ && !stack_.empty(); }

int OrderedViewsManager::GetNextOrder() { return stack_.empty() ? 1 : stack_.front().order + 1; }

void OrderedViewsManager::Reset() {
  // Views are not told; the list is just emptied. Clearing the flag lets the next use subscribe to
  // the ad event again.
  stack_.clear();
  global_visible_ = true;
  initialized_ = false;
}

namespace {
void ResetOrderedViews() { OrderedViewsManager::Reset(); }
}  // namespace
VEXO_ON_SHUTDOWN(ResetOrderedViews);

void OrderedSceneObject::OnEnable() {
  // Set when the stack itself switched the object; registering or unregistering on that would undo
  // the stack's decision.
  if (ignoreNext) {
    ignoreNext = false;
    return;
  }
  OrderedViewsManager::AddView(this, 0);
  // AddView can call OnVisibilityChanged before it returns and so set the flag again; left set, it
  // would swallow the next real enable or disable.
  ignoreNext = false;
}

void OrderedSceneObject::OnDisable() {
  if (ignoreNext) {
    ignoreNext = false;
    return;
  }
  OrderedViewsManager::RemoveView(this);
  ignoreNext = false;
}

// An object hidden by the stack is still registered, because its OnDisable was skipped, so the
// entry has to be removed here.
void OrderedSceneObject::OnDestroy() { OrderedViewsManager::RemoveView(this); }

void OrderedSceneObject::OnVisibilityChanged(bool visible) {
  ignoreNext = true;
  scene_object()->SetActive(visible);
  if (visible)
    OnShown.Invoke();
  else
    OnHide.Invoke();
}

VEXO_REGISTER(OrderedSceneObject, engine::Behaviour) {
  b.Field("order", &OrderedSceneObject::order)
      .Field("ignoreNext", &OrderedSceneObject::ignoreNext)
      .Field("OnShown", &OrderedSceneObject::OnShown)
      .Field("OnHide", &OrderedSceneObject::OnHide);
}

}  // namespace Vexo
