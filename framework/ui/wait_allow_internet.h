#pragma once
// A step enumerator that waits until an allowed network is reachable: Wi-Fi or
// a local network, or carrier data unless "Wi-Fi only" is on. While it waits it
// keeps one dialogue above the fade that says why; a change of network state
// replaces the dialogue one step later, so a short drop shows nothing.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "framework/core/enumerator.h"

namespace Vexo {
class WarningPanel;

class WaitAllowInternet : public Enumerator {
 public:
  // Mobile data not allowed; only in memory, every start begins with false.
  static inline bool isUseWiFiOnly = false;

  // still_waiting: false ends the wait; show_dialogue: false keeps the dialogue hidden. Both may be empty.
  WaitAllowInternet(std::function<bool()> still_waiting = {}, std::function<bool()> show_dialogue = {});
  ~WaitAllowInternet() override;
  bool MoveNext() override;

  // Closes this waiter's dialogue, if it shows one.
  void HideMessage();
  static void WarningMessageCancel() { isUseWiFiOnly = false; }
  // The offline text of the current language (the framework's text table, English and Russian built in).
  static std::string LangTextWaitNetworcConnection();
  WarningPanel* dialogue() const;
  bool dialog_visible() const { return dialogVisible; }

 private:
  void ShowDialogue(engine::NetworkReachability r);
  std::function<bool()> IsStillWaitReachable;
  std::function<bool()> isDisplayDialog;
  bool dialogVisible = false;
  int currentReachability = 255;  // no state has this value: the first step only records the state
  engine::Ref<WarningPanel> panel;
};

// The static face of the network wait.
class NetworkReachabilityHandler {
 public:
  static bool isUseWiFiOnly() { return WaitAllowInternet::isUseWiFiOnly; }
  static void set_isUseWiFiOnly(bool on) { WaitAllowInternet::isUseWiFiOnly = on; }
  static std::string LangTextWaitNetworcConnection() { return WaitAllowInternet::LangTextWaitNetworcConnection(); }
  static WaitAllowInternet WaitAllowLoading(std::function<bool()> still_waiting = {},
                                            std::function<bool()> show_dialogue = {}) {
    return WaitAllowInternet(std::move(still_waiting), std::move(show_dialogue));
  }
};

}  // namespace Vexo
