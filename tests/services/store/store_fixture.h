#pragma once
// A headless device run whose store hosts are a loopback server serving
// store pages made for the tests, by path and "id" query.
#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "engine/net/http.h"
#include "services/store/store_settings.h"
#include "tests/engine/net/loopback_server.h"
#include "tests/support/test_engine.h"

namespace store_test {

inline const std::string kImages = "https://img.test";

// An Android app page; each piece can be left out or replaced.
struct AppPage {
  std::string icon = kImages + "/icon=w240";
  std::string name = "Tom &amp; Jerry&#39;s Farm";
  std::string account = "?id=5700313618786177705";
  std::string screenshot = kImages + "/shot1.png";
  std::string description = "Count the cows.";
  std::string version = "12.1.4";
  std::string padding;  // in front of everything
  std::string Html() const {
    std::string h = "<html>" + padding;
    h += "<img src=\"" + kImages + "/small=w120\">";
    if (!icon.empty()) h += "<img src=\"" + icon + "\" alt=icon>";
    h += "<h1 itemprop=\"name\"><span>" + name + "</span></h1>";
    if (!account.empty()) h += "<a href=\"/store/apps/dev" + account + "\">Vexo</a>";
    if (!screenshot.empty()) h += "<div data-screenshot-item-index=\"0\"><img srcset=\"" + screenshot + " 2x\"></div>";
    h += "<meta itemprop=\"description\" content=\"" + description + "\">";
    if (!version.empty()) h += "<div>Current Version</div><span>" + version + "</span>";
    return h + "</html>";
  }
};

class StoreFixture {
 public:
  explicit StoreFixture(const std::string& platform = "android") : te(Options(platform)) {
    server.server.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      ++hits;
      std::string key = req.path.substr(1);
      if (req.has_param("id")) key += "?id=" + req.get_param_value("id");
      if (req.has_param("bundleId")) key += "?bundleId=" + req.get_param_value("bundleId");
      user_agent = req.get_header_value("User-Agent");
      if (key == stall_key) {
        server.WaitAtGate();
        return;
      }
      auto it = pages.find(key);
      if (it == pages.end()) {
        res.status = 404;
        res.set_content("not here", "text/plain");
        return;
      }
      res.set_content(it->second, "text/html");
    });
    server.Start();
    auto s = std::make_unique<Vexo::AppStore::StoreSettingsData>();
    s->android_store_host = s->ios_store_host = s->ios_lookup_host = Host();
    s->image_hosts = {kImages};
    s->link_service_prefix = "https://vexo";
    Vexo::AppStore::StoreSettings::Use(std::move(s));
    engine::Http::SetClock([this] { return now.load(); });
  }
  ~StoreFixture() {
    server.Stop();
    engine::Http::SetClock(nullptr);
  }

  static engine::testing::TestEngineOptions Options(const std::string& platform) {
    engine::testing::TestEngineOptions o;
    o.platform = platform;
    return o;
  }
  std::string Host() const { return "http://127.0.0.1:" + std::to_string(server.port()); }
  // Moves the client on until `done` holds; a stalled request is timed out on
  // a clock that this loop advances by a second a turn.
  bool Pump(const std::function<bool()>& done) {
    return test::PumpUntil([&] {
      now = now + 1;
      return done();
    });
  }
  std::atomic<double> now{0};

  engine::testing::TestEngine te;
  test::LoopbackServer server;
  std::map<std::string, std::string> pages;  // "store/apps/details?id=com.x" -> body
  std::string stall_key;
  std::atomic<int> hits{0};
  std::string user_agent;
};

}  // namespace store_test
