#pragma once
// One download of one store account page: finds the account's most important
// app (the first app linked from the page) and calls back with its id, or an
// empty text on failure.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/application.h"

namespace engine {
class HttpRequest;
}

namespace Vexo::AppStore {

class AccountInfo : public std::enable_shared_from_this<AccountInfo> {
 public:
  using Result = std::function<void(const std::string& app_id)>;
  static std::shared_ptr<AccountInfo> Create(engine::RuntimePlatform platform, Result result);

  engine::RuntimePlatform platform;
  Result result;

  std::shared_ptr<engine::HttpRequest> LoadMostImportantApp(const std::string& account_id);
  // The app id found on an account page's body; empty when there is none or it fails its check.
  static std::string ParseAccountPage(std::string_view body, engine::RuntimePlatform platform);

 private:
  AccountInfo() = default;
  void OnAccountPageLoaded(engine::HttpRequest* request);
};

}  // namespace Vexo::AppStore
