/*
 * Answers typed lookups by key through a single service that is chosen on first use and then kept
 * until Reset or shutdown. The getters pass through Ask, which turns an exception from the service
 * into the caller's default unless the caller wants the exception. A maker therefore has to be
 * registered before the first call that needs the service.
 */
#include "framework/scene_management/remote_config.h"

#include <stdexcept>

#include "engine/core/application.h"
#include "engine/runtime/startup.h"
#include "framework/core/utils.h"
#include "framework/scene_management/scene_loader_base.h"

namespace Vexo::Services {
namespace {
struct ServiceTypes {
  std::map<std::string, std::function<std::shared_ptr<RemoteConfig::IService>()>> makers;
};
// Built on first call, so a module that registers during static initialization finds the map
// ready.
ServiceTypes& Types() {
  static ServiceTypes t;
  return t;
}
std::shared_ptr<RemoteConfig::IService>& Service() {
  static std::shared_ptr<RemoteConfig::IService> s;
  return s;
}
// Drops the service but not the registered makers, so the next GetService chooses again.
void ResetService() { Service().reset(); }
VEXO_ON_SHUTDOWN(ResetService);

[[noreturn]] void NotFound(const std::string& key) {
  throw std::out_of_range("The given key '" + key + "' was not present");
}

// A missing key and a failed conversion look the same here: both give the default, or rethrow the
// original exception. The default replaces exceptions only; an empty dictionary result is returned
// as it is.
template <class T, class F>
T Ask(T default_value, bool throw_on_not_found, F get) {
  try {
    return get(*RemoteConfig::GetService());
  } catch (const std::exception&) {
    if (throw_on_not_found) throw;
    return default_value;
  }
}
}  // namespace

std::string RemoteConfig::InvalidService::GetString(const std::string& key) { NotFound(key); }
int RemoteConfig::InvalidService::GetInt(const std::string& key) { NotFound(key); }
bool RemoteConfig::InvalidService::GetBool(const std::string& key) { NotFound(key); }
std::optional<RemoteConfig::Dictionary> RemoteConfig::InvalidService::GetDictionary(const std::string& key) {
  NotFound(key);
}

// A later registration under the same name replaces the earlier one.
bool RemoteConfig::RegisterServiceType(const std::string& name, std::function<std::shared_ptr<IService>()> make) {
  Types().makers[name] = std::move(make);
  return true;
}

std::shared_ptr<RemoteConfig::IService> RemoteConfig::GetService() {
  auto& s = Service();
  if (s) return s;
  if (engine::Application::is_mobile_platform()) {
    try {
      auto it = Types().makers.find("ConfigService");
      if (it == Types().makers.end()) throw std::runtime_error("Type ConfigService not found");
      s = it->second();
    } catch (const std::exception& e) {
      Utils::LogException(e, "RemoteConfig");
    }
  }
  // Reached off mobile platforms, after a failed lookup or maker, and when the maker returned
  // null. The fallback is kept too, so registering a maker afterwards changes nothing until Reset.
  if (!s) s = std::make_shared<InvalidService>();
  return s;
}

// Looks at the service without creating it, so this is false until something has called
// GetService.
bool RemoteConfig::IsUpdated() { return Service() && Service()->isDone(); }

void RemoteConfig::Update(Callback callback) {
  auto s = GetService();
  if (!s->isDone())
    s->AddOnUpdated(std::move(callback));  // a completion meanwhile queues it for the next frame
  else if (callback)
    callback();
}

// AddLoadable ignores loadables that are done, so nothing is queued when InvalidService is in use.
void RemoteConfig::UpdateWhileSceneLoading() { SceneManagement::SceneLoaderBase::AddLoadable(GetService()); }

std::string RemoteConfig::GetString(const std::string& key, std::string default_value, bool throw_on_not_found) {
  return Ask(std::move(default_value), throw_on_not_found, [&](IService& s) { return s.GetString(key); });
}
int RemoteConfig::GetInt(const std::string& key, int default_value, bool throw_on_not_found) {
  return Ask(default_value, throw_on_not_found, [&](IService& s) { return s.GetInt(key); });
}
bool RemoteConfig::GetBool(const std::string& key, bool default_value, bool throw_on_not_found) {
  return Ask(default_value, throw_on_not_found, [&](IService& s) { return s.GetBool(key); });
}
std::optional<RemoteConfig::Dictionary> RemoteConfig::GetDictionary(const std::string& key,
                                                                    std::optional<Dictionary> default_value,
                                                                    bool throw_on_not_found) {
  return Ask(std::move(default_value), throw_on_not_found, [&](IService& s) { return s.GetDictionary(key); });
}

void RemoteConfig::Reset() { ResetService(); }

}  // namespace Vexo::Services
