/*
 * Fades one overlay's CanvasGroup to a target alpha and tells weakly held receivers when the
 * screen starts to darken and when it is clear. FadeScreen ends a running fade first, callback
 * included, then either sets the alpha at once or hands a shared FadeJob to RunJob, which steps it
 * frame by frame. The job in F() marks the current fade; RunJob clears it before it raises the
 * event and calls back, so both may start another fade. Receivers and job share one function-local
 * state that is reset at shutdown.
 */
#include "framework/ui/service_fade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/runtime/startup.h"
#include "framework/core/coroutine_handler.h"
#include "framework/core/utils.h"
#include "framework/core/vexo_debug.h"

namespace Vexo {
namespace {
struct FadeState {
  std::vector<std::weak_ptr<IFadeCallbackReceiver>> receivers;
  std::shared_ptr<ServiceFade::FadeJob> fade_job;
};
FadeState& F() {
  static FadeState s;
  return s;
}
void ResetFade() { F() = FadeState{}; }
VEXO_ON_SHUTDOWN(ResetFade);

bool Registered(const IFadeCallbackReceiver* r) {
  for (auto& w : F().receivers)
    if (auto s = w.lock(); s && s.get() == r) return true;
  return false;
}

void ForgetDead() {
  std::erase_if(F().receivers, [](const std::weak_ptr<IFadeCallbackReceiver>& w) { return w.expired(); });
}

// Walks the live receivers of the moment, so a receiver may remove itself (or
// another) during its call; a receiver removed before its turn is not called.
template <class Fn>
void Raise(Fn fn) {
  for (auto& r : ServiceFade::Receivers()) {
    if (!Registered(r.get())) continue;
    // A receiver that throws is logged and doesn't keep the rest from being called.
    try {
      fn(r.get());
    } catch (const std::exception& e) {
      Utils::LogException(e, "ServiceFade");
    }
  }
}
}  // namespace

VEXO_REGISTER(ServiceFade, engine::Behaviour) {}

// Colour and children are recorded before the object is switched off; children added later aren't
// touched by ShowLoadingUI and HideLoadingUI.
void ServiceFade::AgentAwake() {
  for (engine::Transform* c : transform()->children()) children.emplace_back(c->scene_object());
  fade_group = GetComponent<engine::CanvasGroup>();
  background = GetComponent<engine::Graphic>();
  if (background) default_color = background->color;
  scene_object()->SetActive(false);
}

void ServiceFade::RaiseBeganToGetDark() {
  Raise([](IFadeCallbackReceiver* r) { r->OnScreenBeganToGetDark(); });
}
void ServiceFade::RaiseBecameFullyVisible() {
  Raise([](IFadeCallbackReceiver* r) { r->OnScreenBecameFullyVisible(); });
}

void ServiceFade::AddReceiver(const std::shared_ptr<IFadeCallbackReceiver>& receiver) {
  if (!receiver) return;
  for (auto& r : Receivers()) {
    // An Equals that throws is logged and counts as not equal, so the receiver can still be added.
    try {
      if (r == receiver || r->Equals(*receiver)) return;
    } catch (const std::exception& e) {
      Utils::LogException(e, "ServiceFade");
    }
  }
  F().receivers.push_back(receiver);
}

void ServiceFade::RemoveReceiver(const IFadeCallbackReceiver* receiver) {
  std::erase_if(F().receivers, [receiver](const std::weak_ptr<IFadeCallbackReceiver>& w) {
    auto s = w.lock();
    return !s || s.get() == receiver;
  });
}

std::vector<std::shared_ptr<IFadeCallbackReceiver>> ServiceFade::Receivers() {
  ForgetDead();
  std::vector<std::shared_ptr<IFadeCallbackReceiver>> out;
  for (auto& w : F().receivers)
    if (auto s = w.lock()) out.push_back(std::move(s));
  return out;
}

bool ServiceFade::IsFading() { return F().fade_job != nullptr; }

float ServiceFade::alpha() {
  ServiceFade* a = Instance();
  return a && a->fade_group ? a->fade_group->alpha : 0.0f;
}

engine::RoutineHandle ServiceFade::FadeScreen(float target_alpha, float duration, std::function<void()> callback,
                                              engine::Color background_color) {
  CheckUIAgent(prefab_path, true);
  ServiceFade* agent_ptr = Instance();
  if (!agent_ptr || !agent_ptr->fade_group) {
    // No fade object: only the receivers hear of it, and the caller goes on at once.
    if (target_alpha > 0.99f)
      RaiseBeganToGetDark();
    else if (target_alpha < 0.1f)
      RaiseBecameFullyVisible();
    if (callback) callback();
    return {};
  }
  if (auto old = F().fade_job) {
    Utility::VexoDebugExtensions::Warning(
        Utility::VexoDebug::SceneLoader,
        "ServieFade \u25BA The current dimming operation is interrupted to start a new one.");
    // The job leaves the shared state before its callback runs, so the callback doesn't find the
    // old fade still current. The callback is moved out and called here, so whoever waited for the
    // old fade still goes on.
    F().fade_job.reset();
    old->multiplier = 0;
    CoroutineHandler::Stop(old->job);
    auto cb = std::move(old->callback);
    old->callback = nullptr;
    try {
      if (cb) cb();
    } catch (const std::exception& e) {
      Utils::LogException(e, "Service Fade Callback");
    }
  }
  // The callback of the interrupted fade may have removed the object.
  agent_ptr = Instance();
  if (!agent_ptr || !agent_ptr->fade_group) {
    if (callback) callback();
    return {};
  }
  engine::Color c = background_color;
  if (c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0) c = agent_ptr->default_color;
  if (agent_ptr->background) agent_ptr->background->color = c;
  if (target_alpha > 0.9f) {
    RaiseBeganToGetDark();
    agent_ptr->scene_object()->SetActive(true);
  }
  engine::CanvasGroup* group = agent_ptr->fade_group.get();
  if (duration > 0) {
    auto job = std::make_shared<FadeJob>();
    job->alpha = std::clamp(target_alpha, 0.0f, 1.0f);
    // Alpha per second, from the distance that is left: 0.5 to 1 in 0.25 s gives 2, so a 0.02 s
    // frame moves it by 0.04. Already at the target it is 0, and RunJob finishes without a step.
    job->multiplier = std::abs(job->alpha - group->alpha) / duration;
    job->target = group;
    job->callback = std::move(callback);
    // Stored before the start, because RunJob compares against it and clears it, possibly before
    // Start returns.
    F().fade_job = job;
    engine::RoutineHandle h = CoroutineHandler::Start(RunJob(job));
    // A fade that is already over, or was replaced from its callback, gives an empty handle.
    if (F().fade_job == job && engine::Routines::IsRunning(h)) {
      job->job = h;
      return h;
    }
    return {};
  }
  group->alpha = target_alpha;
  if (target_alpha < 0.01f) {
    agent_ptr->scene_object()->SetActive(false);
    RaiseBecameFullyVisible();
  }
  if (callback) callback();
  return {};
}

engine::Routine ServiceFade::RunJob(std::shared_ptr<FadeJob> job) {
  while (true) {
    engine::CanvasGroup* g = job->target.get();
    // A destroyed group ends the fade early, but the steps after the loop still run, callback
    // included.
    if (!g) break;
    if (job->multiplier > 0 && g->alpha != job->alpha) {
      float step = job->multiplier * engine::Time::unscaled_delta_time();
      float d = job->alpha - g->alpha;
      // Snap the last sliver: a step below float precision would never arrive.
      g->alpha = std::abs(d) <= step || std::abs(d) < 1e-5f ? job->alpha : g->alpha + (d > 0 ? step : -step);
      // Yields after the last step too, so the callback comes one resume later than the final
      // alpha.
      co_yield nullptr;
      continue;
    }
    break;
  }
  // Another fade may have taken the slot by now, and its job must stay.
  if (F().fade_job == job) F().fade_job.reset();
  job->job = {};
  if (job->alpha < 0.01f) {
    if (ServiceFade* a = Instance()) a->scene_object()->SetActive(false);
    RaiseBecameFullyVisible();
  }
  auto cb = std::move(job->callback);
  job->callback = nullptr;
  if (cb) cb();
}

// Sets the alpha directly, with no events to the receivers and no switching of the object. A
// running fade is ended first, since its next step would overwrite the value.
void ServiceFade::SetAlpha(float target_alpha) {
  CheckUIAgent(prefab_path, true);
  ServiceFade* a = Instance();
  if (!a || !a->fade_group) return;
  if (auto old = F().fade_job) {
    F().fade_job.reset();
    old->multiplier = 0;
    CoroutineHandler::Stop(old->job);
    auto cb = std::move(old->callback);
    try {
      if (cb) cb();
    } catch (const std::exception& e) {
      Utils::LogException(e, "Service Fade Callback");
    }
  }
  a->fade_group->alpha = target_alpha;
}

void ServiceFade::ShowLoadingUI() {
  if (ServiceFade* a = Instance())
    for (auto& c : a->children)
      if (c) c->SetActive(true);
}

void ServiceFade::HideLoadingUI() {
  if (ServiceFade* a = Instance())
    for (auto& c : a->children)
      if (c) c->SetActive(false);
}

void ServiceFade::Reset() { ResetFade(); }

}  // namespace Vexo
