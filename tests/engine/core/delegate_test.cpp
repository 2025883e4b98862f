/*
 * Pins down how delegates compare and how an event treats its list: equality depends on target and
 * method or on a key, destroyed targets are skipped, and a raise walks a snapshot. Handlers report
 * through a counter or a vector that is read after the raise.
 */
#include "engine/core/delegate.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

class Listener : public Behaviour {
 public:
  int calls = 0;
  void OnValue(int) { ++calls; }
};

TEST(DelegateTest, SameBoundMethodIsEqualAndDestroyedTargetsAreSkipped) {
  testing::TestEngine te;
  auto* a = SceneObject::Create("A")->AddComponent<Listener>();
  auto* b = SceneObject::Create("B")->AddComponent<Listener>();
  using D = Delegate<void(int)>;
  EXPECT_EQ(D::Bind<&Listener::OnValue>(a), D::Bind<&Listener::OnValue>(a));
  EXPECT_FALSE(D::Bind<&Listener::OnValue>(a) == D::Bind<&Listener::OnValue>(b));

  Event<int> ev;
  ev += D::Bind<&Listener::OnValue>(a);
  ev += D::Bind<&Listener::OnValue>(b);
  ev -= D::Bind<&Listener::OnValue>(a);
  EXPECT_EQ(ev.size(), 1u);
  DestroyImmediate(b->scene_object());
  ev(1);  // must not touch the destroyed listener
  EXPECT_EQ(a->calls, 0);
}

TEST(DelegateTest, AddingAndRemovingDuringARaiseIsSafe) {
  Event<> ev;
  std::vector<int> order;
  static int key_a, key_b, key_c;
  ev += Delegate<void()>(&key_a, [&] {
    order.push_back(1);
    // Removal matches by key: this empty lambda differs from the stored one, yet the next raise no
    // longer yields 2.
    ev -= Delegate<void()>(&key_b, [] {});
    ev += Delegate<void()>(&key_c, [&] { order.push_back(3); });
  });
  ev += Delegate<void()>(&key_b, [&] { order.push_back(2); });
  ev();  // walks the snapshot taken when raised
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  order.clear();
  ev();
  // This raise adds key_c again, but its snapshot held one key_c, hence a single 3.
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace engine
