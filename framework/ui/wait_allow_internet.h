#pragma once
// A step enumerator that waits until an allowed network is reachable: Wi-Fi or
// a local network, or carrier data unless "Wi-Fi only" is on. While it waits it
// shows one dialogue above the fade.
#include <functional>
#include <string>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "framework/core/enumerator.h"

namespace Vexo {
class WarningPanel;

class WaitAllowInternet : public Enumerator {
 public:
  static inline bool isUseWiFiOnly = false;

  // still_waiting: false ends the wait; show_dialogue: false keeps the dialogue hidden. Both may be empty.
  WaitAllowInternet(std::function<bool()> still_waiting = {}, std::function<bool()> show_dialogue = {});
  ~WaitAllowInternet() override;
  bool MoveNext() override;

  static std::string LangTextWaitNetworcConnection();
  WarningPanel* dialogue() const;

 private:
  void HideDialogue();
  void ShowDialogue(engine::NetworkReachability r);
  std::function<bool()> still_waiting_;
  std::function<bool()> show_dialogue_;
  engine::Ref<WarningPanel> panel_;
  engine::NetworkReachability last_;
  bool has_last_ = false;
  bool shown_ = false;  // one dialogue per reachability state
};

}  // namespace Vexo
