/*
 * Feeds the transition's progress into three kinds of widget: an image's fill amount, a percent
 * text and the max anchor of a rect. Each component clears its widget and subscribes to the
 * loader's progress event when enabled, then unsubscribes when disabled, so a disabled one keeps
 * the last value it drew.
 */
#include "framework/scene_management/loading_indicators.h"

#include <cstdio>

#include "framework/scene_management/scene_loader_base.h"

namespace Vexo {
using SceneManagement::SceneLoaderBase;

VEXO_REGISTER(LoadingIndicator, engine::Behaviour) { b.Field("indicator", &LoadingIndicator::indicator); }
VEXO_REGISTER(LoadingPercent, engine::Behaviour) { b.Field("percent_field", &LoadingPercent::percent_field); }
VEXO_REGISTER(LoadingProgressRect, engine::Behaviour) {}

namespace {
// M is the member function to bind. The delegate is built anew on each call, so removal relies on
// delegates with the same object and method comparing equal.
template <class T, auto M>
void Listen(T* self, bool on) {
  auto d = engine::Delegate<void(float)>::template Bind<M>(self);
  auto& ev = SceneLoaderBase::OnLoadProgressChange();
  if (on) {
    // Keeps a repeated enable from subscribing the same component twice.
    if (!ev.Contains(d)) ev.Add(d);
  } else {
    ev.Remove(d);
  }
}
}  // namespace

void LoadingIndicator::Awake() {
  if (!indicator) indicator = GetComponent<engine::Image>();
}
void LoadingIndicator::OnEnable() {
  if (indicator) indicator->fill_amount = 0;
  Listen<LoadingIndicator, &LoadingIndicator::OnProgress>(this, true);
}
void LoadingIndicator::OnDisable() { Listen<LoadingIndicator, &LoadingIndicator::OnProgress>(this, false); }
void LoadingIndicator::OnProgress(float p) {
  if (indicator) indicator->fill_amount = p;
}

void LoadingPercent::Awake() {
  if (!percent_field) percent_field = GetComponent<engine::Text>();
}
void LoadingPercent::OnEnable() {
  if (percent_field) percent_field->text.clear();
  Listen<LoadingPercent, &LoadingPercent::OnProgress>(this, true);
}
void LoadingPercent::OnDisable() { Listen<LoadingPercent, &LoadingPercent::OnProgress>(this, false); }
void LoadingPercent::OnProgress(float p) {
  if (!percent_field) return;
  char buf[32];
  // Progress is a fraction: 0.256 is shown as "25.6%" and 1 as "100.0%".
  std::snprintf(buf, sizeof buf, "%.1f%%", p * 100.0f);
  percent_field->text = buf;
}

void LoadingProgressRect::Awake() { rect = scene_object()->rect_transform(); }
void LoadingProgressRect::OnEnable() {
  if (rect) rect->set_anchors(rect->anchor_min, {0, 1});
  Listen<LoadingProgressRect, &LoadingProgressRect::OnProgress>(this, true);
}
void LoadingProgressRect::OnDisable() { Listen<LoadingProgressRect, &LoadingProgressRect::OnProgress>(this, false); }
void LoadingProgressRect::OnProgress(float p) {
  // With the min anchor at x = 0, a progress of 0.5 stretches the rect over the left half of its
  // parent.
  if (rect) rect->set_anchors(rect->anchor_min, {p, 1});
}

}  // namespace Vexo
