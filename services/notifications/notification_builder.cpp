#include "services/notifications/notification_builder.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/wall_clock.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"

namespace Vexo {

VEXO_REGISTER(NativeNotifications::Builder, void) {
  using B = NativeNotifications::Builder;
  b.Field("id", &B::id)
      .Field("title", &B::title)
      .Field("message", &B::message)
      .Field("targetTime", &B::targetTime)
      .Field("repeatRate", &B::repeatRate)
      .Field("intentInfo", &B::intentInfo)
      .Field("sound", &B::sound)
      .Field("visibleIcon", &B::visibleIcon)
      .Field("url", &B::url)
      .Field("backgroundName", &B::backgroundName)
      .Field("smallIconName", &B::smallIconName)
      .Field("styleName", &B::styleName)
      .Field("isCustomNotification", &B::isCustomNotification);
}
VEXO_REGISTER(NotificationBuilder::LocalizedNotify, void) {
  using L = NotificationBuilder::LocalizedNotify;
  b.Field("lang", &L::lang).Field("title", &L::title).Field("message", &L::message);
}
VEXO_REGISTER(NotificationBuilder, engine::Behaviour) {
  b.Field("awakeBuild", &NotificationBuilder::awakeBuild)
      .Field("info", &NotificationBuilder::info)
      .Field("localizedText", &NotificationBuilder::localizedText);
}

void NotificationBuilder::Awake() {
  if (!awakeBuild || engine::Application::platform() != engine::RuntimePlatform::Android) return;
  // Scaled time, and not bound to this object: it goes on through a scene change.
  engine::Tweens::DelayedCall(
      awakeDelay, [info = info, texts = localizedText, built = built_] { Schedule(info, texts, *built); }, false);
}

bool NotificationBuilder::Build() { return Schedule(info, localizedText, *built_); }

bool NotificationBuilder::Schedule(const NativeNotifications::Builder& info,
                                   const std::vector<LocalizedNotify>& localizedText, bool& built) {
  // Once per object, whoever asks first.
  if (built) return false;
  NativeNotifications::Builder n = info;
  if (localizedText.empty()) {
    engine::Log::Error("NotificationBuilder: localized text for not found.");
    return false;
  }
  const LocalizedNotify* text = nullptr;
  const int device = static_cast<int>(engine::Application::system_language());
  // The first entry of a language wins, as a designer reads the list.
  auto first_of = [&localizedText](int lang) -> const LocalizedNotify* {
    for (auto& t : localizedText)
      if (t.lang == lang) return &t;
    return nullptr;
  };
  text = first_of(device);
  if (!text) text = first_of(static_cast<int>(engine::SystemLanguage::English));
  if (!text) text = &localizedText.front();

  std::string pref;
  if (n.repeatRate != 0) {
    // A repeating reminder without an id takes one fixed by its first text,
    // the same in every language and on every run, so it is not added twice.
    if (n.id == -1)
      n.id = NativeNotifications::Builder::FixedId(localizedText.front().title + "\n" + localizedText.front().message);
    pref = builtPrefPrefix + std::to_string(n.id);
    if (engine::Prefs::HasKey(pref)) return false;
  }
  // Minutes after tomorrow's midnight, within the year a notification may lie ahead.
  constexpr int64_t kMaxMinutes = NativeNotifications::maxAheadMillis / 60000 - 24 * 60;
  if (info.targetTime < 0 || info.targetTime > kMaxMinutes) {
    engine::Log::Error("NotificationBuilder: \"info.targetTime\" " + std::to_string(info.targetTime) +
                       " is not minutes after midnight from 0 to " + std::to_string(kMaxMinutes));
    return false;
  }
  using engine::WallClock;
  std::tm day = WallClock::ToLocal(WallClock::Now());
  day.tm_mday += 1;
  day.tm_hour = 0;
  day.tm_min = static_cast<int>(info.targetTime);
  day.tm_sec = 0;
  n.TargetTime(WallClock::FromLocal(day));
  n.title = text->title;
  n.message = text->message;
  built = true;
  if (!n.Build()) return false;
  if (!pref.empty()) {
    // Marked only once the plug-in took it: a failed call is tried again next run.
    engine::Prefs::SetString(pref, "1");
    engine::Prefs::Save();
  }
  return true;
}

}  // namespace Vexo
