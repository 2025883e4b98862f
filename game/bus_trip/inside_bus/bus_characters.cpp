/*
 * Registers the ride's characters, reports taps on passengers' clouds and drives the runners
 * behind the window. All clouds share one event, which passes on the tapped passenger. A runner
 * has one routine at a time, and both kinds of run start through StartRunning.
 */
#include "game/bus_trip/inside_bus/bus_characters.h"

#include "engine/core/registry.h"

VEXO_REGISTER(SomeoneWithTicket, Someone) {
  b.Field("ticket", &SomeoneWithTicket::ticket).Field("sit", &SomeoneWithTicket::sit);
}
VEXO_REGISTER(ThoughtCloudClickMyPassenger, ThoughtCloud) {}
VEXO_REGISTER(BGDummy, Dummy) { b.Field("thingOnStick", &BGDummy::thingOnStick); }
VEXO_REGISTER(DummyWithSign, Dummy) { b.Field("signRenderer", &DummyWithSign::signRenderer); }

namespace {
engine::Event<SomeoneWithTicket*> g_tapped;
}  // namespace

engine::Event<SomeoneWithTicket*>& ThoughtCloudClickMyPassenger::Tapped() { return g_tapped; }

void ThoughtCloudClickMyPassenger::OnPointerDown() {
  // The cast gives null for an owner that is not a ticketed passenger, and the tap is then
  // ignored.
  if (auto* p = dynamic_cast<SomeoneWithTicket*>(Owner())) Tapped()(p);
}

void BGDummy::StartRunning(engine::Routine run) {
  // Must come first: it ends the old run, which would otherwise move the same dummy too, and it
  // clears the Item flag set below.
  StopRunning();
  runningCoroutine = StartRoutine(std::move(run));
  SetAnimatorTransition("Item", true);
}

void BGDummy::StopRunning() {
  StopRoutine(runningCoroutine);
  runningCoroutine = {};
  // A routine stopped midway never reaches its own last lines, so the flags are cleared here.
  SetAnimatorTransition("Item", false);
  SetAnimatorTransition("Walk", false);
}

void BGDummy::RunBackAndForth(engine::Vector3 back, engine::Vector3 forth) { StartRunning(Running(back, forth)); }

void BGDummy::RunToPoint(engine::Vector3 point) { StartRunning(RunOnce(point)); }

engine::Routine BGDummy::Running(engine::Vector3 back, engine::Vector3 forth) {
  // Ends only when StopRunning stops the routine.
  for (;;) {
    co_yield Move(back, true, 1);
    co_yield Move(forth, true, 1);
  }
}

engine::Routine BGDummy::RunOnce(engine::Vector3 point) {
  co_yield Move(point, true, 1);
  SetAnimatorTransition("Item", false);
}
