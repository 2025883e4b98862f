/*
 * Shows a message text and a warning dialogue, each reached through a static agent. ServiceMessage
 * reuses one object and can hide it by a timer; WarningPanel::Create makes a new panel, and the
 * builder methods then fill it and return it so that calls chain. When the prefab can't be set up,
 * a bare component flagged is_empty_prefab takes its place and the builders leave it alone, so
 * chained calls still work. Closing goes through HideMessage, which disposed limits to one pass:
 * it releases agent, plays the hide trigger and destroys the object half a second later.
 */
#include "framework/ui/service_panels.h"

#include <atomic>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/runtime/startup.h"
#include "framework/core/coroutine_handler.h"
#include "framework/core/small_components.h"
#include "framework/core/utils.h"
#include "framework/core/vexo_settings.h"
#include "framework/ui/click_bases.h"

namespace Vexo {

using Language = Languages::Language;

namespace {
// Each listener added by a builder is its own handler.
const void* NewKey() {
  // Gives 16, 32, 48 and so on, so no key is null and no two are equal. The pointers lead to
  // nothing and must not be dereferenced.
  static std::atomic<uintptr_t> next{1};
  return reinterpret_cast<const void*>(next.fetch_add(1) * 16);
}
}  // namespace

// ---- ServiceMessage ----

ServiceMessage* ServiceMessage::Show(const std::string& text, float duration) {
  if (!agent && !CheckUIAgent(prefab_path, false)) {
    if (auto* e = ServiceContainer::AddComponent<ServiceMessage>()) e->is_empty_prefab = true;
  }
  ServiceMessage* m = agent.get();
  if (!m || m->is_empty_prefab) return m;
  m->scene_object()->SetActive(true);
  m->SetMessage(text);
  // The timer of an earlier call is dropped, or it would hide the new text too soon. With a
  // duration of 0 or less no timer is set and the message stays until it is hidden.
  m->CancelInvoke("HideMessage");
  if (duration > 0) m->Invoke("HideMessage", duration);
  return m;
}

void ServiceMessage::Hide(float delay) {
  ServiceMessage* m = agent.get();
  if (!m || m->is_empty_prefab) return;
  if (delay > 0)
    m->Invoke("HideMessage", delay);
  else
    m->HideMessage();
}

void ServiceMessage::SetText(const std::string& text) {
  if (ServiceMessage* m = agent.get()) m->SetMessage(text);
}

bool ServiceMessage::IsShown() {
  ServiceMessage* m = agent.get();
  return m && !m->is_empty_prefab && m->scene_object()->active_self();
}

std::string ServiceMessage::text() {
  ServiceMessage* m = agent.get();
  return m && m->message ? m->message->text : std::string();
}

void ServiceMessage::HideMessage() {
  if (!is_empty_prefab) scene_object()->SetActive(false);
}

// Numbers run row by row from the top left, 0 to 8: 5 has column 2 and row 1, hence (1, 0.5), the
// middle of the right edge. Pivot and both anchors get the same point, so the text is held there;
// other numbers change nothing.
ServiceMessage* ServiceMessage::SetPosition(int anchor) {
  if (is_empty_prefab || !message || anchor < 0 || anchor > 8) return this;
  if (auto* rt = message->scene_object()->rect_transform()) {
    engine::Vector2 v{(anchor % 3) * 0.5f, 1 - (anchor / 3) * 0.5f};
    rt->pivot = v;
    rt->set_anchors(v, v);
  }
  return this;
}

ServiceMessage* ServiceMessage::SetAlligment(int anchor) {
  if (!is_empty_prefab && message && anchor >= 0 && anchor <= 8)
    message->alignment = static_cast<engine::TextAnchor>(anchor);
  return this;
}

ServiceMessage* ServiceMessage::SetMessage(const std::string& text) {
  if (!is_empty_prefab && message) message->text = text;
  return this;
}

// ---- WarningPanel ----

std::string WarningPanel::PleaseWaitText(Language language) {
  switch (language) {
    case Language::Arabic:
      return "ارجوك انتظر";
    case Language::Chinese:
      return "请耐心等待";
    case Language::French:
      return "S'il vous plaît, attendez";
    case Language::German:
      return "Warten Sie mal";
    case Language::Italian:
      return "Attendere prego";
    case Language::Polish:
      return "Proszę czekać";
    case Language::Portuguese:
      return "Por favor aguarde";
    case Language::Russian:
      return "Пожалуйста, подождите";
    case Language::Spanish:
      return "Por favor espera";
    default:
      return "Please wait";
  }
}

WarningPanel* WarningPanel::Create(bool layer_above_fade, bool isOrderedView) {
  // The current panel is forgotten, not closed: it stays on screen beneath.
  agent.reset();
  if (CheckUIAgent(prefab_path, !layer_above_fade)) {
    WarningPanel* p = agent.get();
    ++open_;
    // Above or below the fade, an ordered panel takes part in the stacking.
    if (isOrderedView) {
      p->registered_view_ = true;
      OrderedViewsManager::AddView(p, 0);
    }
    p->Trigger("Show");
    return agent.get() ? agent.get() : p;
  }
  if (auto* e = ServiceContainer::AddComponent<WarningPanel>()) {
    // Counted like a full panel, since HideMessage takes one off open_ for either kind.
    e->is_empty_prefab = true;
    ++open_;
  }
  return agent.get();
}

WarningPanel* WarningPanel::Show(bool layer_above_fade, bool isOrderedView) {
  return Create(layer_above_fade, isOrderedView);
}

WarningPanel* WarningPanel::Show(const std::string& message, bool layer_above_fade, bool isOrderedView) {
  WarningPanel* p = Show(layer_above_fade, isOrderedView);
  return p ? p->SetMessage(message) : p;
}

// The accept button doesn't close by itself here: on a mobile platform the panel stays open after
// the market page is requested, elsewhere OnAcceptUpdate closes it.
WarningPanel* WarningPanel::ShowUpdateApplication() {
  bool ru = Languages::GetLanguage() == Language::Russian;
  WarningPanel* p = Show(true, false);
  if (!p) return p;
  p->SetMessage(ru ? "Пожалуйста, обновите игру!" : "Please update!");
  p->SetTitle(ru ? "Вышло важное обновление!" : "Update is available!");
  engine::Ref<WarningPanel> self(p);
  p->OnAccept(
      [self] {
        if (auto* q = self.get()) q->OnAcceptUpdate();
      },
      false);
  return p;
}

void WarningPanel::OnAcceptUpdate() {
  if (engine::Application::is_mobile_platform())
    engine::Application::OpenURL(ConstSettings::GetApplicationMarketURL());
  else
    HideMessage();
}

// A current panel is returned as it is, whatever its text, so repeated failures don't stack up
// panels.
WarningPanel* WarningPanel::ShowWarningTryLater(bool layer_above_fade, bool isOrderedView) {
  if (agent) return agent.get();
  bool ru = Languages::GetLanguage() == Language::Russian;
  return Show(ru ? "Ой, что-то сломалось. Пожалуйста, повторите попытку позже."
                 : "Oh, something broken. Please try again later.",
              layer_above_fade, isOrderedView);
}

// externalLink is handed to Show as isOrderedView. The null action with true adds just a closing
// entry, so a click on the fade closes the panel.
WarningPanel* WarningPanel::ShowPleaseWait(bool layer_above_fade, bool externalLink) {
  WarningPanel* p = Show(layer_above_fade, externalLink);
  if (!p) return p;
  return p->SetMessage(PleaseWaitText(Languages::GetLanguage()))->SetEndlessProgress(true)->OnFadeClick(nullptr, true);
}

WarningPanel* WarningPanel::ShowNoConnection(bool layer_above_fade, bool isOrderedView) {
  WarningPanel* p = Show(layer_above_fade, isOrderedView);
  if (!p) return p;
  return p->SetImage(engine::Resources::Load<engine::Sprite>(no_internet_sprite), true);
}

void WarningPanel::Hide() {
  if (WarningPanel* p = agent.get()) p->HideMessage();
}

int WarningPanel::open_count() { return open_; }

void WarningPanel::Trigger(const char* name) {
  if (animator) animator->SetTrigger(name);
}

WarningPanel* WarningPanel::SetTitle(const std::string& text) {
  if (is_empty_prefab || !tigle_text) return this;
  tigle_text->scene_object()->SetActive(true);
  tigle_text->text = text;
  return this;
}

WarningPanel* WarningPanel::SetMessage(const std::string& text) {
  if (is_empty_prefab || !warning_text) return this;
  warning_text->scene_object()->SetActive(true);
  warning_text->text = text;
  return this;
}

WarningPanel* WarningPanel::SetToggle(const std::string& toggle_message, std::function<void(bool)> on_toggle,
                                      bool def_value) {
  if (is_empty_prefab || !toggle) return this;
  // An empty message hides the toggle and leaves its value and handlers as they were.
  if (toggle_message.empty()) {
    toggle->scene_object()->SetActive(false);
    return this;
  }
  toggle->scene_object()->SetActive(true);
  if (toggle_text) toggle_text->text = toggle_message;
  // Old handlers go before the value is set and the new one comes after, so neither hears the
  // default value as a change.
  toggle->on_value_changed.Clear();
  toggle->set_is_on(def_value);
  if (on_toggle) toggle->on_value_changed.Add(engine::Delegate<void(bool)>(NewKey(), std::move(on_toggle)));
  return this;
}

WarningPanel* WarningPanel::SetImage(engine::Sprite* sprite, bool isBlinking) {
  if (is_empty_prefab || !image) return this;
  image->scene_object()->SetActive(true);
  image->sprite = sprite;
  // A click on the image stands for the accept button and runs its listeners; the button is held
  // by Ref because it may be gone by then.
  auto* handler = image->GetComponent<PointerClickHandler>();
  if (!handler) handler = image->scene_object()->AddComponent<PointerClickHandler>();
  engine::Ref<engine::Button> accept = accept_button;
  handler->OnClick(engine::Delegate<void(engine::PointerEventData&)>(NewKey(), [accept](engine::PointerEventData&) {
    if (auto* b = accept.get()) b->on_click.Invoke();
  }));
  if (isBlinking) SetEndlessImageBlinking();
  return this;
}

// Listeners add up: a second call keeps the first callback. Without a callback the button is still
// shown, and closes if asked to.
WarningPanel* WarningPanel::OnAccept(Action on_accept, bool close_on_accept) {
  if (is_empty_prefab || !accept_button) return this;
  accept_button->scene_object()->SetActive(true);
  if (on_accept) accept_button->on_click.AddListener(engine::Delegate<void()>(NewKey(), std::move(on_accept)));
  if (close_on_accept) accept_button->on_click.AddListener(CloseDelegate());
  return this;
}

WarningPanel* WarningPanel::OnCancel(Action on_cancel, bool cloase_on_cancel) {
  if (is_empty_prefab || !cancel_button) return this;
  cancel_button->scene_object()->SetActive(true);
  if (on_cancel) cancel_button->on_click.AddListener(engine::Delegate<void()>(NewKey(), std::move(on_cancel)));
  if (cloase_on_cancel) {
    // Taken off and put back, so closing is listed once and after the newest callback.
    cancel_button->on_click.RemoveListener(CloseDelegate());
    cancel_button->on_click.AddListener(CloseDelegate());
  }
  return this;
}

// Callbacks pile up, while the closing entry is removed and put at the end again: on an empty
// list, (nullptr, true) and then (f, true) leave f, close. The latest close_on_click decides, so
// (f, false) cancels an earlier close.
WarningPanel* WarningPanel::OnFadeClick(Action on_fade_click, bool close_on_click) {
  if (is_empty_prefab) return this;
  std::erase_if(click_on_fade, [](const FadeAction& a) { return a.closing; });
  if (on_fade_click) click_on_fade.push_back({std::move(on_fade_click), false});
  if (close_on_click) click_on_fade.push_back({nullptr, true});
  return this;
}

void WarningPanel::OnPointerClick(engine::PointerEventData&) {
  // Works on a copy, as an action may call OnFadeClick and change the list. self turns null when
  // an action destroys the panel, and the rest is then skipped.
  auto actions = click_on_fade;
  engine::Ref<WarningPanel> self(this);
  for (auto& a : actions) {
    if (!self) return;
    if (a.closing)
      HideMessage();
    else if (a.action)
      a.action();
  }
}

// Takes effect once per panel: StopEndless leaves endless_set_ as it is, so a call after it
// returns early.
WarningPanel* WarningPanel::SetEndlessProgress(bool with_rotation) {
  if (is_empty_prefab || endless_set_ || !process_indicator) return this;
  endless_set_ = true;
  process_indicator->scene_object()->SetActive(true);
  process_indicator->type = engine::ImageType::Filled;
  if (with_rotation) rotation_ = process_indicator->scene_object()->AddComponent<EndlessRotation>();
  StartRoutine(EndlessIndicatorAction(process_indicator));
  endless_process_enabled = true;
  return this;
}

// Stops the panel's routines as a whole, image blinking included, not just the indicator's.
void WarningPanel::StopEndless() {
  if (!endless_process_enabled) return;
  if (rotation_) engine::Destroy(rotation_.get());
  rotation_.reset();
  StopAllRoutines();
  endless_process_enabled = false;
}

WarningPanel* WarningPanel::HideProgressIndicator() {
  if (is_empty_prefab || !process_indicator) return this;
  StopEndless();
  process_indicator->scene_object()->SetActive(false);
  return this;
}

// Replaces the endless animation with a fixed fill. percent goes unchanged into fill_amount, which
// the animation moves between 0 and 1, so half is 0.5. A missing indicator is logged by the catch
// below and doesn't reach the caller.
void WarningPanel::SetProgress(float percent) {
  if (is_empty_prefab) return;
  try {
    if (!process_indicator) throw std::runtime_error("the panel has no progress indicator");
    StopEndless();
    process_indicator->scene_object()->SetActive(true);
    process_indicator->type = engine::ImageType::Filled;
    process_indicator->fill_amount = percent;
  } catch (const std::exception& e) {
    Utils::LogException(e, "Warning Panel progress");
  }
}

// Just arms the countdown that Update runs; the overload without an argument closes right away.
WarningPanel* WarningPanel::HideMessage(float delay) {
  close_delay = delay;
  return this;
}

WarningPanel* WarningPanel::SetEndlessImageBlinking() {
  if (is_empty_prefab || !image) return this;
  StartRoutine(BlinkAction(image));
  return this;
}

bool WarningPanel::TryGetToggleValue(bool& value) const {
  if (is_empty_prefab || !toggle) return false;
  value = toggle->is_on_value;
  return true;
}

engine::Routine WarningPanel::EndlessIndicatorAction(engine::Ref<engine::Image> fillImage) {
  for (;;) {
    engine::Image* img = fillImage.get();
    if (!img) co_return;
    // A triangle wave of 2 s on real time: t = 0.5 gives 0.5 on the way up, t = 1.5 gives 2 - 1.5
    // = 0.5 on the way down.
    float t = std::fmod(engine::Time::realtime_since_startup(), 2.0f);
    float fill = t <= 1 ? t : 2 - t;
    img->fill_amount = fill;
    if (fill < 0.01f || fill > 0.99f) {
      engine::Vector3 s = img->transform()->local_scale();
      img->transform()->set_local_scale({-s.x, 1, 1});
    }
    co_yield nullptr;
  }
}

engine::Routine WarningPanel::BlinkAction(engine::Ref<engine::Image> target) {
  if (!target) co_return;
  float a0 = target->alpha();
  // An opaque image dims to 0.25 and one with another alpha goes to 1, so the two ends differ and
  // the blink shows.
  float a1 = a0 == 1.0f ? 0.25f : 1.0f;
  for (;;) {
    for (int leg = 0; leg < 2; ++leg) {
      float from = leg == 0 ? a0 : a1, to = leg == 0 ? a1 : a0;
      float elapsed = 0;
      while (elapsed < 1.0f) {
        co_yield nullptr;
        engine::Image* img = target.get();
        if (!img) co_return;
        elapsed += engine::Time::unscaled_delta_time();
        // Capped so that a leg ends exactly on its target: from 1 to 0.25 the alpha after 0.5 s is
        // 1 - 0.75 * 0.5 = 0.625, and after 1 s or more 0.25.
        float k = elapsed >= 1.0f ? 1.0f : elapsed;
        img->set_alpha(from + (to - from) * k);
      }
    }
  }
}

// Counts close_delay down in unscaled time and closes once it is below 0; at -10 or below no close
// is pending. Set to 1 with frames of 0.4 s it goes 0.6, 0.2, -0.2, and the next Update closes.
void WarningPanel::Update() {
  if (close_delay > -10 && close_delay < 0) HideMessage();
  if (close_delay > -10) close_delay -= engine::Time::unscaled_delta_time();
}

void WarningPanel::HideMessage() {
  // Buttons, a fade click and the countdown can all end up here; without this guard open_ would
  // drop more than once for one panel.
  if (disposed) return;
  disposed = true;
  --open_;
  // A newer panel may be the agent by now and must stay so.
  if (agent.get() == this) agent.reset();
  // An empty panel has nothing to animate, and just the component goes, not the scene object it
  // was added to.
  if (is_empty_prefab) {
    OrderedViewsManager::RemoveView(this);
    engine::DestroyImmediate(this);
    return;
  }
  Trigger("Hide");
  engine::Ref<WarningPanel> self(this);
  // Waits in real time, so a stopped game clock doesn't hold it up. The view stays registered
  // while the hide animation plays, and the Ref covers a panel destroyed earlier.
  CoroutineHandler::Start(
      CoroutineHandler::Instruction(engine::WaitRealtime{0.5f}),
      [self] {
        if (WarningPanel* p = self.get()) {
          OrderedViewsManager::RemoveView(p);
          engine::Destroy(p->scene_object());
        }
      },
      false);
}

void WarningPanel::OnVisibilityChanged(bool visible) {
  if (is_destroying() || is_empty_prefab) return;
  bool was_active = scene_object()->active_self();
  scene_object()->SetActive(visible);
  if (!visible) return;
  // Coming back into view makes this panel the current one again; one that is already closing must
  // not take over.
  if (!disposed) agent = this;
  // Acts on a real change alone; a repeated visible call would otherwise start a second indicator
  // routine.
  if (!was_active) {
    Trigger("Show");
    if (endless_process_enabled && process_indicator) StartRoutine(EndlessIndicatorAction(process_indicator));
  }
}

void WarningPanel::AgentDestroy() {
  // Covers a panel destroyed without HideMessage having run, so the manager is told in that case
  // as well.
  if (registered_view_) OrderedViewsManager::RemoveView(this);
}

// open_ is static and outlives the panels, so it is set back at shutdown.
void ResetServicePanels() { WarningPanel::open_ = 0; }
VEXO_ON_SHUTDOWN(ResetServicePanels);

VEXO_REGISTER(ServiceMessage, engine::Behaviour) {
  b.Field("message", &ServiceMessage::message).Method("HideMessage", &ServiceMessage::HideMessage);
}

VEXO_REGISTER(WarningPanel, engine::Behaviour) {
  b.Field("animator", &WarningPanel::animator)
      .Field("panel", &WarningPanel::panel)
      .Field("tigle_text", &WarningPanel::tigle_text)
      .Field("warning_text", &WarningPanel::warning_text)
      .Field("toggle", &WarningPanel::toggle)
      .Field("toggle_text", &WarningPanel::toggle_text)
      .Field("image", &WarningPanel::image)
      .Field("process_indicator", &WarningPanel::process_indicator)
      .Field("accept_button", &WarningPanel::accept_button)
      .Field("cancel_button", &WarningPanel::cancel_button)
      .Field("close_delay", &WarningPanel::close_delay);
}

}  // namespace Vexo
