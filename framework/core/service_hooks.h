#pragma once
// Where services plug into the framework below them. Each hook is set once,
// during static initialisation, by the service that provides it; while unset
// the framework goes without.
#include <string>

namespace Vexo::ServiceHooks {

// A screen shown by a simulated transition (analytics logs it as a screen view).
inline void (*log_screen)(const std::string& screen) = nullptr;

// An analytics event with one text field.
inline void (*log_event)(const std::string& event_name, const std::string& field, const std::string& value) = nullptr;

// This application's store entry: its bundle id and its store track id, false when unknown.
inline bool (*store_entry)(std::string& bundle_id, std::string& track_id) = nullptr;

// The master volume fell to silence or rose from it (ads mute their own sound to match).
inline void (*sounds_muted)(bool muted) = nullptr;

}  // namespace Vexo::ServiceHooks
