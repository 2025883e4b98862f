#pragma once
// Stacking of overlay views by an integer order. All views of the highest
// order present are visible, every lower one hidden; while a full-screen ad
// shows, all are hidden. Views are held weakly: one that vanishes without
// RemoveView is dropped with a warning the next time a walk meets it.
#include <list>
#include <memory>
#include <string>

#include "engine/core/action_list.h"
#include "engine/core/component.h"

namespace Vexo {

class IOrderedView {
 public:
  IOrderedView() : alive_(std::make_shared<char>(0)) {}
  IOrderedView(const IOrderedView&) : alive_(std::make_shared<char>(0)) {}
  IOrderedView& operator=(const IOrderedView&) { return *this; }
  virtual ~IOrderedView() = default;
  virtual void OnVisibilityChanged(bool visible) = 0;

 private:
  friend class OrderedViewsManager;
  std::shared_ptr<char> alive_;  // the manager's weak handle watches this
};

class OrderedViewsManager {
 public:
  struct ViewNode {
    int order = 0;
    bool visible = false;
    IOrderedView* value() const { return alive.expired() ? nullptr : view; }

   private:
    friend class OrderedViewsManager;
    IOrderedView* view = nullptr;
    std::weak_ptr<char> alive;
  };

  static void AddView(IOrderedView* view, int order);
  static void RemoveView(IOrderedView* view);
  static void Refresh(bool simple = false);
  static void SetVisibility(bool visible);
  static bool IsVisibilityAny();
  static int GetNextOrder();
  static bool global_visible() { return global_visible_; }

  // Top entry first; empty when nothing is registered.
  static const std::list<ViewNode>& nodes() { return stack_; }
  static const ViewNode* topNode() { return stack_.empty() ? nullptr : &stack_.front(); }
  static const ViewNode* lowestNode() { return stack_.empty() ? nullptr : &stack_.back(); }
  static void Reset();

 private:
  using Iter = std::list<ViewNode>::iterator;
  static void EnsureInit();
  static void OnAdVisibility(bool visible);
  static bool Tell(ViewNode& node, bool visible, bool force);
  static bool IsLost(const ViewNode& node);
  static void WarnLost(const ViewNode& node);
  // Drops lost entries; true when the top entry was among them.
  static bool PurgeLost();
  static Iter Find(IOrderedView* view);

  static inline std::list<ViewNode> stack_;
  static inline bool global_visible_ = true;
  static inline bool initialized_ = false;
};

// Ties a scene object's active state to the stack.
class OrderedSceneObject : public engine::Behaviour, public IOrderedView {
 public:
  int order = 0;  // set in scene data; the object always registers on top
  bool ignoreNext = false;
  engine::ActionList OnShown;
  engine::ActionList OnHide;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnVisibilityChanged(bool visible) override;
};

}  // namespace Vexo
