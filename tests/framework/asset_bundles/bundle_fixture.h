/*
 * Runs a local HTTP server whose faults are scripted, and supplies the bundles, settings and event
 * log that download tests need around it. Each request takes the next script entry, which either
 * fails it at once or picks how Provide feeds out the body. Handlers run on the server's threads,
 * so the request list and the release state are guarded by one mutex, and Release wakes the
 * handlers that wait on it. Tests fill in files and script before they start a loader, and create
 * Analytics before it too, since earlier events are not recorded.
 */
#pragma once
// A loopback content server scripted per request, framework settings with
// bundles on, and the "DownloadFromServer" texts the system sends.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/bundles/bundle_writer.h"
#include "framework/asset_bundles/bundles_manager.h"
#include "framework/asset_bundles/load_asset_bundle.h"
#include "framework/core/vexo_settings.h"
#include "services/analytics/analytics_manager.h"
#include "tests/engine/net/loopback_server.h"
#include "tests/support/test_engine.h"

namespace bundle_test {

// How the server answers one request.
enum class Reply { Ok, NotFound, Error500, CutShort, Stall, Slow };

// The result of Build is dereferenced unchecked, so the assets must be ones the writer accepts.
inline std::vector<uint8_t> MakeBundle(const std::string& name, const std::map<std::string, std::string>& assets) {
  engine::BundleWriter w(name);
  for (auto& [n, bytes] : assets) w.Add(n, bytes);
  return *w.Build();
}

// A short silent 16-bit mono WAV file.
inline std::string Wav() {
  std::string w = "RIFF";
  auto u32 = [&](uint32_t v) { w.append(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { w.append(reinterpret_cast<const char*>(&v), 2); };
  // 80 samples of 2 bytes make 160 data bytes, or 10 ms at 8000 Hz, and the RIFF size field is 36
  // + 160 = 196. Numbers are copied in the machine's byte order, which must be little-endian for a
  // WAV header.
  const uint32_t samples = 80;
  u32(36 + samples * 2);
  w += "WAVEfmt ";
  u32(16), u16(1), u16(1), u32(8000), u32(16000), u16(2), u16(16);
  w += "data";
  u32(samples * 2);
  w.append(samples * 2, '\0');
  return w;
}

// The main and alt roots serve the same files, as only the path below the root is looked up. Tests
// tell the two apart by the script order and the recorded paths.
struct Server {
  test::LoopbackServer http;
  std::map<std::string, std::vector<uint8_t>> files;  // path below the root -> body
  std::vector<Reply> script;                          // per request, in order; Ok once it runs out
  std::vector<std::string> requests;                  // paths asked for, in order
  std::mutex m;
  std::condition_variable cv;
  int released = 0;   // chunks a Slow reply may send
  bool open = false;  // ends every Stall
  std::atomic<int> count{0};

  Server() {
    http.server.Get("/(main|alt)/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
      Reply r = Reply::Ok;
      {
        std::lock_guard l(m);
        requests.push_back(req.path);
        // The entry is picked by arrival order, whatever the path, so a request for an unknown
        // file uses one up too. The lock ends before the reply, so a waiting body does not hold up
        // other requests.
        size_t i = requests.size() - 1;
        if (i < script.size()) r = script[i];
      }
      ++count;
      auto it = files.find(req.matches[2]);
      if (it == files.end() || r == Reply::NotFound) {
        res.status = 404;
        return;
      }
      if (r == Reply::Error500) {
        res.status = 500;
        return;
      }
      // The provider runs after this handler has returned, so it shares ownership of its own copy
      // of the body.
      auto body = std::make_shared<std::vector<uint8_t>>(it->second);
      res.set_content_provider(body->size(), "application/octet-stream",
                               [this, body, r](size_t offset, size_t length, httplib::DataSink& sink) {
                                 return Provide(*body, r, offset, length, sink);
                               });
    });
    http.Start();
  }
  ~Server() {
    // A handler may still be waiting in Provide for up to 60 s; opening everything first lets it
    // finish before the server stops.
    Release(true);
    http.Stop();
  }
  bool Provide(const std::vector<uint8_t>& body, Reply r, size_t offset, size_t length, httplib::DataSink& sink) {
    // The extra 1 makes four chunks enough for any size: 100 bytes go out as 26, 26, 26 and 22.
    size_t half = body.size() / 2, quarter = body.size() / 4 + 1, n = length;
    if (r == Reply::CutShort || r == Reply::Stall) {
      // The first half is sent normally. The next call starts at half and ends the transfer, at
      // once for CutShort and after the wait for Stall.
      if (offset >= half) {
        std::unique_lock l(m);
        if (r == Reply::Stall) cv.wait_for(l, std::chrono::seconds(60), [this] { return open; });
        return false;  // the connection closes before the announced length
      }
      n = std::min(length, half - offset);
    } else if (r == Reply::Slow) {
      int chunk = static_cast<int>(offset / quarter);
      std::unique_lock l(m);
      // Chunk 0 needs one Release, chunk 1 two, and so on. If the 60 s run out, the chunk is sent
      // anyway.
      cv.wait_for(l, std::chrono::seconds(60), [&] { return open || released > chunk; });
      n = std::min(length, quarter - offset % quarter);
    }
    return sink.write(reinterpret_cast<const char*>(body.data() + offset), n);
  }
  void Release(bool all = false) {
    {
      std::lock_guard l(m);
      ++released;
      // Once set, open stays set, so later Stall and Slow replies no longer wait either.
      if (all) open = true;
    }
    cv.notify_all();
  }
  std::string Root(const std::string& which = "main") { return http.Url("/" + which + "/"); }
};

// Framework and bundle settings with content bundles on, for one engine.
inline void UseBundleSettings(const std::string& root, const std::string& alternative = {}) {
  auto d = std::make_unique<Vexo::VexoSettingsData>();
  d->asset_bundle_storage_enabled = true;
  d->global_bundle_storage_path = root;
  d->custom_global_assets_version = 1;
  Vexo::VexoSettings::Use(std::move(d));
  auto b = std::make_unique<Vexo::AssetBundles::BundlesSettingsData>();
  b->global_bundle_storage_alernativePath = alternative;
  Vexo::AssetBundles::BundlesManager::Use(std::move(b));
}

// The "asset_bundle" texts of every "DownloadFromServer" event.
struct Analytics {
  std::vector<std::string> texts;
  Analytics() {
    Vexo::AnalyticsManager::OnLogEvent().Add({this, [this](const std::string& name, const Vexo::AnalyticsFields& f) {
                                                if (name != "DownloadFromServer") return;
                                                for (auto& [k, v] : f)
                                                  if (k == Vexo::AssetBundles::LoadAssetBundle::analyticsTable)
                                                    texts.push_back(Vexo::AnalyticsValueText(v));
                                              }});
  }
};

}  // namespace bundle_test
