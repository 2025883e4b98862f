/*
 * Checks what SafeEvent does with its handler list when a delegate is null, added twice or throws,
 * and when handlers subscribe or unsubscribe while the event is being raised. Handlers are lambdas
 * paired with the address of a local variable, and that address identifies the delegate. The
 * counts, the recorded call order and the engine log then show who ran.
 */
#include "framework/core/safe_event.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/test_engine.h"

using namespace Vexo;
using engine::Delegate;
using engine::testing::TestEngine;

namespace {
int g_calls = 0;
void Counted(int) { ++g_calls; }
void Throws(int) { throw std::runtime_error("bad"); }
}  // namespace

TEST(SafeEventTest, SameHandlerOnceNullIgnoredThrowerLoggedAndRemoved) {
  TestEngine te;
  SafeEvent<int> e;
  e += Delegate<void(int)>();
  EXPECT_FALSE(e);
  e += &Counted;
  e += &Counted;
  EXPECT_EQ(e.Count(), 1);
  e += &Throws;
  int after = 0;
  e += Delegate<void(int)>(&after, [&after](int) { ++after; });
  g_calls = 0;
  e.Invoke(1);
  EXPECT_EQ(g_calls, 1);
  EXPECT_EQ(after, 1);  // the throwing one does not stop the others
  // Of three handlers the throwing one left during the call, so the second Invoke cannot log it
  // again.
  EXPECT_EQ(e.Count(), 2);
  EXPECT_TRUE(te.HasLog("CatchedException: SafeEvent runtime_error - bad"));
  e.Invoke(2);
  EXPECT_EQ(te.CountLog("CatchedException: SafeEvent runtime_error - bad"), 1);
  EXPECT_EQ(g_calls, 2);
  e -= &Counted;
  EXPECT_EQ(e.Count(), 1);
}

TEST(SafeEventTest, EveryHandlerStillSubscribedIsCalledExactlyOnce) {
  TestEngine te;
  SafeEvent<> e;
  std::vector<std::string> calls;
  int self_key = 0, victim_key = 0, adder_key = 0, late_key = 0;
  Delegate<void()> victim(&victim_key, [&calls] { calls.push_back("victim"); });
  Delegate<void()> late(&late_key, [&calls] { calls.push_back("late"); });
  // Removes itself and the handler after it, and adds a new one.
  e += Delegate<void()>(&self_key, [&] {
    calls.push_back("self");
    // The key alone decides the match, so an empty body still removes the running handler.
    e -= Delegate<void()>(&self_key, [] {});
    e -= victim;
  });
  e += victim;
  e += Delegate<void()>(&adder_key, [&] {
    calls.push_back("adder");
    e += late;
  });
  e.Invoke();
  // victim is removed before its turn and never runs; late joins during the pass and has to wait
  // for the next one.
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "adder"}));
  calls.clear();
  e.Invoke();
  // adder subscribes late a second time here, yet late runs once because its key is already
  // listed.
  EXPECT_EQ(calls, (std::vector<std::string>{"adder", "late"}));
}

TEST(SafeEventTest, InvokeAndClearKeepsOnlyHandlersAddedMeanwhile) {
  TestEngine te;
  SafeEvent<int> e;
  int a = 0, b = 0, key_a = 0, key_b = 0;
  Delegate<void(int)> later(&key_b, [&b](int v) { b += v; });
  e += Delegate<void(int)>(&key_a, [&](int v) {
    a += v;
    e += later;
  });
  // The handler for key_a is cleared after a becomes 3, while later survives uncalled; Invoke(2)
  // therefore changes only b.
  e.InvokeAndClear(3);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(e.Count(), 1);
  e.Invoke(2);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 2);
}
