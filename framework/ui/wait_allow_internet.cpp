/*
 * Holds a caller in a wait until the network is one the player allows, with a dialogue to explain
 * the delay. Each MoveNext reads the reachability afresh, ends the wait if it can, and otherwise
 * hides, keeps or shows the panel. The static Wi-Fi-only flag is shared by every waiter, and the
 * dialogue's buttons change it for the next step to read.
 */
#include "framework/ui/wait_allow_internet.h"

#include "engine/runtime/startup.h"
#include "framework/localization/languages.h"
#include "framework/localization/localization_manager.h"
#include "framework/ui/service_panels.h"

namespace Vexo {
namespace {
// The flag is static, so without this it would carry over into another start within the same
// process.
void ResetWait() { WaitAllowInternet::isUseWiFiOnly = false; }
VEXO_ON_SHUTDOWN(ResetWait);

// A table's text, else the built-in English or Russian one (the tables may not be loaded yet).
std::string Text(const char* key, const char* english, const char* russian) {
  const bool ru = Languages::GetLanguage() == Languages::Language::Russian;
  std::string fallback = ru ? russian : english;
  if (!LocalizationManager::localization_text()) return fallback;
  std::string t = LocalizationManager::GetString(key, fallback);
  return t.empty() ? fallback : t;
}
}  // namespace

WaitAllowInternet::WaitAllowInternet(std::function<bool()> still_waiting, std::function<bool()> show_dialogue)
    : IsStillWaitReachable(std::move(still_waiting)), isDisplayDialog(std::move(show_dialogue)) {}

// A wait dropped halfway must not leave its panel on the screen.
WaitAllowInternet::~WaitAllowInternet() { HideMessage(); }

std::string WaitAllowInternet::LangTextWaitNetworcConnection() {
  return Text("wait_network_connection", "Waiting for network connection", "Ожидание сетевого подключения");
}

WarningPanel* WaitAllowInternet::dialogue() const { return panel.get(); }

void WaitAllowInternet::HideMessage() {
  // The flag decides, not the panel: a button may have closed the panel while dialogVisible is
  // still set.
  if (!dialogVisible) return;
  if (WarningPanel* p = panel.get()) p->HideMessage();
  panel.reset();
  dialogVisible = false;
}

void WaitAllowInternet::ShowDialogue(engine::NetworkReachability r) {
  WarningPanel* p = nullptr;
  // Carrier data gets this far only with isUseWiFiOnly on. Accepting with the toggle on keeps the
  // wait going; cancelling, or accepting with it off, clears the flag and the next MoveNext ends
  // the wait.
  if (r == engine::NetworkReachability::ReachableViaCarrierDataNetwork) {
    p = WarningPanel::Show(
        Text("wifi_only_recommended", "Recommended to use WiFi only", "Рекомендуется использовать только сеть WiFi"),
        true, true);
    if (!p) return;
    p->SetToggle(Text("wifi_only_toggle", "Using WiFi only", "Использовать WiFi сеть"), nullptr, true);
    engine::Ref<WarningPanel> ref(p);
    p->OnAccept(
        [ref] {
          bool on = true;
          if (ref && ref->TryGetToggleValue(on)) isUseWiFiOnly = on;
        },
        true);
    p->OnCancel([] { WarningMessageCancel(); }, true);
  } else {
    p = WarningPanel::Show(LangTextWaitNetworcConnection(), true, true);
    if (p) p->SetEndlessProgress(true);
  }
  // With no panel dialogVisible stays false, so a later step tries again.
  if (!p) return;
  panel = p;
  dialogVisible = true;
}

bool WaitAllowInternet::MoveNext() {
  using R = engine::NetworkReachability;
  const R r = engine::Application::internet_reachability();
  if (r == R::ReachableViaLocalAreaNetwork || (r == R::ReachableViaCarrierDataNetwork && !isUseWiFiOnly)) {
    HideMessage();
    return false;
  }
  if (IsStillWaitReachable && !IsStillWaitReachable()) {
    HideMessage();
    return false;
  }
  // Starting offline, step 1 stores the state over 255 and step 2 shows the panel. If barred
  // carrier data then appears, step 3 closes that panel and step 4 shows the one with the toggle.
  if (static_cast<int>(r) != currentReachability) {
    currentReachability = static_cast<int>(r);
    HideMessage();
  } else if (isDisplayDialog && !isDisplayDialog()) {
    HideMessage();
  } else if (!dialogVisible) {
    // After an accept with the toggle on the panel is gone but dialogVisible
    // stays: the wait goes on silently until the state changes.
    ShowDialogue(r);
  }
  return true;
}

}  // namespace Vexo
