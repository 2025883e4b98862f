#include "framework/ui/wait_allow_internet.h"

#include "engine/runtime/startup.h"
#include "framework/localization/languages.h"
#include "framework/ui/service_panels.h"

namespace Vexo {
namespace {
void ResetWait() { WaitAllowInternet::isUseWiFiOnly = false; }
VEXO_ON_SHUTDOWN(ResetWait);
bool Russian() { return Languages::GetLanguage() == Languages::Language::Russian; }
}  // namespace

WaitAllowInternet::WaitAllowInternet(std::function<bool()> still_waiting, std::function<bool()> show_dialogue)
    : still_waiting_(std::move(still_waiting)), show_dialogue_(std::move(show_dialogue)) {}

WaitAllowInternet::~WaitAllowInternet() { HideDialogue(); }

std::string WaitAllowInternet::LangTextWaitNetworcConnection() {
  return Russian() ? "Ожидание сетевого подключения" : "Waiting for network connection";
}

WarningPanel* WaitAllowInternet::dialogue() const { return panel_.get(); }

void WaitAllowInternet::HideDialogue() {
  if (WarningPanel* p = panel_.get()) p->HideMessage();
  panel_.reset();
}

void WaitAllowInternet::ShowDialogue(engine::NetworkReachability r) {
  using R = engine::NetworkReachability;
  if (r == R::ReachableViaCarrierDataNetwork) {
    WarningPanel* p = WarningPanel::Show(
        Russian() ? "Рекомендуется использовать только сеть WiFi" : "Recommended to use WiFi only", true, true);
    if (!p) return;
    p->SetToggle(Russian() ? "Использовать WiFi сеть" : "Using WiFi only", nullptr, true);
    engine::Ref<WarningPanel> ref(p);
    p->OnAccept(
        [ref] {
          bool on = true;
          if (ref && ref->TryGetToggleValue(on)) isUseWiFiOnly = on;
        },
        true);
    p->OnCancel([] { isUseWiFiOnly = false; }, true);
    panel_ = p;
  } else {
    WarningPanel* p = WarningPanel::Show(LangTextWaitNetworcConnection(), true, true);
    if (p) p->SetEndlessProgress(true);
    panel_ = p;
  }
}

bool WaitAllowInternet::MoveNext() {
  using R = engine::NetworkReachability;
  R r = engine::Application::internet_reachability();
  if (r == R::ReachableViaLocalAreaNetwork || (r == R::ReachableViaCarrierDataNetwork && !isUseWiFiOnly)) {
    HideDialogue();
    return false;
  }
  if (still_waiting_ && !still_waiting_()) {
    HideDialogue();
    return false;
  }
  if (has_last_ && r != last_) {
    HideDialogue();
    shown_ = false;
  }
  last_ = r;
  has_last_ = true;
  if (show_dialogue_ && !show_dialogue_()) {
    HideDialogue();
    shown_ = false;
    return true;
  }
  if (!panel_ && !shown_) {
    ShowDialogue(r);
    shown_ = true;
  }
  return true;
}

}  // namespace Vexo
