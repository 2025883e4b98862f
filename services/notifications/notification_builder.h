#pragma once
// Schedules one designer-made notification for tomorrow, in the device's
// language, a few seconds after its scene starts (on Android).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "services/notifications/native_notifications.h"

namespace Vexo {

class NotificationBuilder : public engine::Behaviour {
 public:
  struct LocalizedNotify {
    int lang = 10;  // the engine's system-language value; 10 is English
    std::string title;
    std::string message;
  };
  static constexpr float awakeDelay = 3;
  static constexpr const char* builtPrefPrefix = "BuildNotify_";

  bool awakeBuild = true;
  // targetTime holds minutes after midnight, repeatRate milliseconds.
  NativeNotifications::Builder info;
  std::vector<LocalizedNotify> localizedText;

  void Awake() override;
  // True when the notification was handed to the plug-in.
  bool Build();

 private:
  static bool Schedule(const NativeNotifications::Builder& info, const std::vector<LocalizedNotify>& texts,
                       bool& built);
  // Shared with the delayed build, which may outlive this object.
  std::shared_ptr<bool> built_ = std::make_shared<bool>(false);
};

}  // namespace Vexo
