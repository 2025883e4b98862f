#pragma once
// Read-only remote values by key, with a default, and a callback once the
// values are active. Which service delivers them is found by name at run
// time: "ConfigService" on mobile platforms when some module registered it,
// else a service that knows no keys.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/delegate.h"
#include "framework/scene_management/loadable.h"

namespace Vexo::Services {

class RemoteConfig {
 public:
  // Values of a JSON object read from a remote value: numbers as 64-bit integers or reals.
  using Value = std::variant<std::nullptr_t, bool, int64_t, double, std::string>;
  using Dictionary = std::map<std::string, Value>;
  using Callback = engine::Delegate<void()>;

  class IService : public ILoadable {
   public:
    virtual void AddOnUpdated(Callback callback) = 0;
    virtual void RemoveOnUpdated(const Callback& callback) = 0;
    // Throw on a missing key or a failed conversion.
    virtual std::string GetString(const std::string& key) = 0;
    virtual int GetInt(const std::string& key) = 0;
    virtual bool GetBool(const std::string& key) = 0;
    // None for an empty value.
    virtual std::optional<Dictionary> GetDictionary(const std::string& key) = 0;
  };

  class InvalidService : public IService {
   public:
    std::string identifier() const override { return "RemoteConfig update"; }
    bool isDone() const override { return true; }
    float progress() const override { return 1; }
    std::string GetProgressBytesString() const override { return {}; }
    std::shared_ptr<engine::StepEnumerator> GetEnumerator() override { return nullptr; }
    void AddOnUpdated(Callback) override {}
    void RemoveOnUpdated(const Callback&) override {}
    std::string GetString(const std::string& key) override;
    int GetInt(const std::string& key) override;
    bool GetBool(const std::string& key) override;
    std::optional<Dictionary> GetDictionary(const std::string& key) override;
  };

  // A module above offers its service under a class name.
  static bool RegisterServiceType(const std::string& name, std::function<std::shared_ptr<IService>()> make);

  static std::shared_ptr<IService> GetService();
  static bool IsUpdated();
  // Runs `callback` once the values are active: now when they are, else on the main thread later.
  static void Update(Callback callback);
  static void UpdateWhileSceneLoading();

  static std::string GetString(const std::string& key, std::string default_value = {}, bool throw_on_not_found = false);
  static int GetInt(const std::string& key, int default_value = 0, bool throw_on_not_found = false);
  static bool GetBool(const std::string& key, bool default_value = false, bool throw_on_not_found = false);
  static std::optional<Dictionary> GetDictionary(const std::string& key, std::optional<Dictionary> default_value = {},
                                                 bool throw_on_not_found = false);
  static void Reset();
};

}  // namespace Vexo::Services
