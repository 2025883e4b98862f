/*
 * Turns application notices, key presses and screen rotation into events that other code can
 * subscribe to. Preferences are saved on pause and quit. The key listener and the orientation
 * monitor poll in Update, so they are switched off while they have nothing to report to. The
 * static handlers outlive a single agent and are cleared together at shutdown.
 */
#include "framework/core/application_events.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/startup.h"

namespace Vexo {

void ApplicationEventAgent::OnApplicationPause(bool paused) {
  if (applicationPause) applicationPause.Invoke(paused);
  // A paused application may be killed without a quit notice: keep what was set.
  if (paused) engine::Prefs::Save();
}

void ApplicationEventAgent::OnApplicationFocus(bool focused) {
  if (applicationFocus) applicationFocus.Invoke(focused);
}

// Handlers run before the save, so preferences they set while quitting are written too.
void ApplicationEventAgent::OnApplicationQuit() {
  if (applicationQuit) applicationQuit.Invoke();
  engine::Prefs::Save();
}

void ApplicationEventAgent::Reset() {
  applicationPause.Clear();
  applicationFocus.Clear();
  applicationQuit.Clear();
}

// Without a handler there is nothing to report, so the agent starts disabled.
void KeyListener::AgentAwake() {
  if (!on_key_pressed) set_enabled(false);
}

void KeyListener::EnableAgent() {
  if (KeyListener* k = Instance()) k->set_enabled(true);
}

void KeyListener::DisableWhenUnused() {
  if (!on_key_pressed)
    if (KeyListener* k = Instance()) k->set_enabled(false);
}

// The handler joins one shared event and is called for every listed key, not just this one, so it
// must check the key it receives.
void KeyListener::AddKey(engine::KeyCode key, Handler on_pressed) {
  // RemoveKey disables the agent when the list runs empty but keeps the handlers, so the first key
  // added again has to wake it.
  if (keys_to_check.empty() && Instance() && (on_pressed || on_key_pressed)) Instance()->set_enabled(true);
  if (std::find(keys_to_check.begin(), keys_to_check.end(), key) == keys_to_check.end()) keys_to_check.push_back(key);
  if (on_pressed) OnKeyPressed() += std::move(on_pressed);
}

void KeyListener::RemoveKey(engine::KeyCode key) {
  keys_to_check.remove(key);
  if (keys_to_check.empty())
    if (KeyListener* k = Instance()) k->set_enabled(false);
}

void KeyListener::Update() {
  // While blocked, the frame's key presses are not looked at.
  if (keys_blocked && keys_blocked()) return;
  // The copy lets a handler add or remove keys during the loop; a key removed this way is still
  // checked in this frame.
  auto keys = keys_to_check;
  for (engine::KeyCode key : keys)
    if (engine::Input::GetKeyDown(key)) on_key_pressed.Invoke(key);
}

void KeyListener::Reset() {
  on_key_pressed.Clear();
  // The list returns to Escape alone, dropping keys added during the run.
  keys_to_check = {engine::KeyCode::Escape};
}

// Any value other than the two landscape ones counts as not landscape.
bool OrientationMonitor::CheckLandscapeOrientation() {
  auto o = engine::Screen::orientation();
  return o == engine::ScreenOrientation::LandscapeLeft || o == engine::ScreenOrientation::LandscapeRight;
}

AgentEvent<> OrientationMonitor::OnOrientationChanged() {
  AgentEvent<> ev{changed,
                  [] {
                    // CheckAgent must come first, because the next line uses Instance() without a
                    // null test.
                    CheckAgent();
                    Instance()->set_enabled(true);
                  },
                  nullptr,
                  [] {
                    if (!changed)
                      if (OrientationMonitor* m = Instance()) m->set_enabled(false);
                  }};
  // True only when at least one landscape and one portrait direction are enabled. With the values
  // set by Reset it is false, as both portrait flags are off.
  ev.add_allowed_ = [] {
    return (autorotate_landscape_left || autorotate_landscape_right) &&
           (autorotate_portrait || autorotate_portrait_upside_down);
  };
  return ev;
}

bool OrientationMonitor::IsLandscape() {
  CheckAgent();
  return Instance()->landscape;
}

void OrientationMonitor::AgentAwake() { landscape = CheckLandscapeOrientation(); }

void OrientationMonitor::Update() {
  if (!changed) return;
  // Turning from LandscapeLeft to LandscapeRight ends here, since both count as landscape.
  if (CheckLandscapeOrientation() == landscape) return;
  // Updated before the event, so a handler that calls IsLandscape gets the new orientation.
  landscape = !landscape;
  changed.Invoke();
}

void OrientationMonitor::Reset() {
  changed.Clear();
  autorotate_landscape_left = autorotate_landscape_right = true;
  autorotate_portrait = autorotate_portrait_upside_down = false;
}

namespace {
void ResetApplicationEvents() {
  ApplicationEventAgent::Reset();
  KeyListener::Reset();
  OrientationMonitor::Reset();
}
}  // namespace
VEXO_ON_SHUTDOWN(ResetApplicationEvents);

VEXO_REGISTER(ApplicationEventAgent, engine::Behaviour) {}
VEXO_REGISTER(KeyListener, engine::Behaviour) {}
VEXO_REGISTER(OrientationMonitor, engine::Behaviour) {}

}  // namespace Vexo
