/*
 * Sends real requests to a server on the loopback interface and checks result, error text,
 * headers, byte counts and progress for success and for many ways to fail. The fixture registers
 * one route per kind of server behaviour, and hits_ counts the requests that reach it. A request
 * does nothing until Send; after that the pump helpers or Http::Update bring it to its end and run
 * on_complete. Time-out tests either wait a fraction of a second or install a clock of their own.
 */
#include "engine/net/http.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "engine/core/log.h"
#include "engine/net/network.h"
#include "tests/engine/net/loopback_server.h"

using engine::Http;
using engine::HttpResult;
using engine::Network;
using engine::Reachability;

namespace {

class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Keeps the log lines of expected failures out of the test output; TearDown turns the echo on
    // again.
    engine::Log::SetEcho(false);
    srv_.server.Get("/hello", [this](const httplib::Request& req, httplib::Response& res) {
      ++hits_;
      // Sends the request header back, so a test can see that it really went over the wire.
      res.set_header("X-Echo", req.get_header_value("X-Token"));
      res.set_content("hello world", "text/plain");
    });
    srv_.server.Get("/missing", [this](const httplib::Request&, httplib::Response& res) {
      ++hits_;
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    srv_.server.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
      ++hits_;
      // Holds the reply at the gate, so the client has a connection but receives nothing.
      srv_.WaitAtGate();
      res.set_content("late", "text/plain");
    });
    srv_.server.Get("/short", [this](const httplib::Request&, httplib::Response& res) {
      ++hits_;
      // Promises 1000 bytes, sends 100, then drops the connection.
      res.set_content_provider(1000, "application/octet-stream", [](size_t offset, size_t, httplib::DataSink& sink) {
        // The first call has offset 0 and writes 100 bytes. The next one has offset 100, and
        // returning false ends the transfer there.
        if (offset > 0) return false;
        sink.write(std::string(100, 'x').data(), 100);
        return true;
      });
    });
    srv_.server.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
      ++hits_;
      // No length, and it would go on for 256 MiB (bounded so the server thread ends).
      res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
        if (offset >= (256u << 20)) return false;
        std::string chunk(64 * 1024, 'z');
        // The write fails once the client has gone, which normally ends the loop long before the
        // bound.
        return sink.write(chunk.data(), chunk.size());
      });
    });
    srv_.server.Get("/announced", [this](const httplib::Request&, httplib::Response& res) {
      ++hits_;
      // Unlike the chunked reply above, this one states its length of 4096 in a header before the
      // body.
      res.set_content(std::string(4096, 'a'), "application/octet-stream");
    });
    srv_.server.Get("/moved", [this](const httplib::Request&, httplib::Response& res) {
      ++hits_;
      // A redirect without a Location header, so the client has nowhere to go.
      res.status = 302;
    });
    srv_.server.Get("/same", [this](const httplib::Request&, httplib::Response& res) {
      ++hits_;
      res.status = 304;
    });
    // Started after the routes are in place. The port is read from the server afterwards, and a
    // failed start skips the test body.
    srv_.Start();
    ASSERT_GT(srv_.port(), 0);
  }
  void TearDown() override {
    // Requests are ended before the server stops, and the server stops while hits_, which its
    // handlers write to, still exists. The reachability reset undoes what the offline case sets.
    Http::Shutdown();
    srv_.Stop();
    Network::Reset();
    engine::Log::SetEcho(true);
  }

  test::LoopbackServer srv_;
  // Atomic because handlers run on the server's threads while the test reads it on its own.
  std::atomic<int> hits_{0};
};

TEST_F(HttpTest, OkWithBodyAndHeaders) {
  auto req = Http::Get(srv_.Url("/hello"));
  req->SetHeader("X-Token", "abc");
  int calls = 0;
  req->on_complete = [&](engine::HttpRequest& r) {
    ++calls;
    EXPECT_TRUE(r.is_done());
  };
  // Get only prepares the request; nothing runs before Send.
  EXPECT_FALSE(req->is_done());
  EXPECT_TRUE(req->keep_waiting());
  req->Send();
  ASSERT_TRUE(test::PumpUntilDone(*req));

  EXPECT_EQ(req->result(), HttpResult::Success);
  EXPECT_EQ(req->error(), "");
  EXPECT_EQ(req->response_code(), 200);
  EXPECT_EQ(req->text(), "hello world");
  EXPECT_EQ(req->downloaded_bytes(), 11u);
  EXPECT_EQ(req->progress(), 1.0f);
  // Header names are matched without regard to case, and an absent header gives an empty string.
  EXPECT_EQ(req->GetResponseHeader("content-length"), "11");
  EXPECT_EQ(req->GetResponseHeader("Content-Length"), "11");
  EXPECT_EQ(req->GetResponseHeader("x-echo"), "abc");
  EXPECT_EQ(req->GetResponseHeader("X-Absent"), "");
  EXPECT_FALSE(req->keep_waiting());
  EXPECT_EQ(calls, 1);
  // One more update shows that on_complete runs once per request.
  Http::Update();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Http::active_count(), 0u);
}

TEST_F(HttpTest, NotFoundKeepsBodyAndCode) {
  auto req = Http::Get(srv_.Url("/missing"));
  req->Send();
  ASSERT_TRUE(test::PumpUntilDone(*req));
  EXPECT_EQ(req->result(), HttpResult::ProtocolError);
  EXPECT_EQ(req->response_code(), 404);
  EXPECT_EQ(req->text(), "no such page");
  EXPECT_NE(req->error().find("404"), std::string::npos) << req->error();
  // The body arrived whole, yet progress stays below 1, which is reserved for success.
  EXPECT_LT(req->progress(), 1.0f);
}

TEST_F(HttpTest, StalledServerHitsTimeout) {
  auto req = Http::Get(srv_.Url("/stall"));
  req->set_timeout(0.3f);
  req->Send();
  ASSERT_TRUE(test::PumpUntilDone(*req));
  // The server did get the request, so the time-out comes from waiting for the reply and not from
  // connecting.
  EXPECT_TRUE(srv_.stalled());
  EXPECT_EQ(req->result(), HttpResult::Timeout);
  EXPECT_EQ(req->error(), "Request timeout");
  EXPECT_LT(req->progress(), 1.0f);
}

TEST_F(HttpTest, EveryRequestIsBoundedByDefault) {
  auto req = Http::Get(srv_.Url("/hello"));
  // Not sent at all; this looks at the defaults. Zero would mean no limit, as the next test uses
  // it.
  EXPECT_GT(req->timeout(), 0.0f);
  EXPECT_GT(req->stall_timeout(), 0.0f);
  EXPECT_GT(req->max_body_bytes(), 0u);
}

TEST_F(HttpTest, AStallEndsTheRequestWithoutATotalLimit) {
  auto req = Http::Get(srv_.Url("/stall"));
  // Zero switches the total limit off, so only the stall limit can end the request.
  req->set_timeout(0);
  req->set_stall_timeout(0.3f);
  req->Send();
  ASSERT_TRUE(test::PumpUntilDone(*req));
  EXPECT_TRUE(srv_.stalled());
  EXPECT_EQ(req->result(), HttpResult::Timeout);
  EXPECT_EQ(req->error(), "Request stalled: nothing received for 0.3 s");
  EXPECT_EQ(Http::active_count(), 0u);
}

// Both time-outs follow the clock a test sets, so paced transfers can run
// for minutes of test time in a moment.
TEST_F(HttpTest, TimeOutsRunOnTheClockATestSets) {
  double now = 0;
  Http::SetClock([&now] { return now; });
  struct Row {
    float timeout, stall;
    // Each row has one limit at 5 s and the other off, so the error text shows which one fired.
    std::string error;
  } rows[] = {{5, 0, "Request timeout"}, {0, 5, "Request stalled: nothing received for 5 s"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.error);
    auto req = Http::Get(srv_.Url("/stall"));
    req->set_timeout(row.timeout);
    req->set_stall_timeout(row.stall);
    req->Send();
    // Waits until the server holds the request before moving the clock, so the time added below
    // passes while the client waits for a reply.
    ASSERT_TRUE(test::PumpUntil([&] { return srv_.stalled(); }));
    // 4.9 s is just inside the limit of 5; another 0.2 makes 5.1 and passes it.
    now += 4.9;
    Http::Update();
    EXPECT_FALSE(req->is_done());
    now += 0.2;
    Http::Update();
    EXPECT_EQ(req->result(), HttpResult::Timeout);
    EXPECT_EQ(req->error(), row.error);
  }
  // Takes the clock away before now, which it refers to, goes out of scope.
  Http::SetClock(nullptr);
}

TEST_F(HttpTest, BodiesPastTheMaximumFail) {
  struct Case {
    const char* path;
    // The first path has no announced length, so the limit of 1 MiB is met while data arrives. The
    // second announces 4096 bytes against a limit of 1000.
    uint64_t limit;
  } cases[] = {{"/endless", 1u << 20}, {"/announced", 1000}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto req = Http::Get(srv_.Url(c.path));
    req->set_max_body_bytes(c.limit);
    req->Send();
    ASSERT_TRUE(test::PumpUntilDone(*req));
    EXPECT_EQ(req->result(), HttpResult::ProtocolError);
    EXPECT_EQ(req->error(), "Response body larger than the limit of " + std::to_string(c.limit) + " bytes");
    // What is kept never exceeds the limit, even when the chunk that crosses it is 64 KiB.
    EXPECT_LE(req->downloaded_bytes(), c.limit);
    EXPECT_LT(req->progress(), 1.0f);
  }
}

TEST_F(HttpTest, RedirectsNotFollowedAreFailuresWithTheirReason) {
  const std::pair<const char*, const char*> cases[] = {
      {"/moved", "HTTP/1.1 302 Found (no Location to follow)"},
      {"/same", "HTTP/1.1 304 Not Modified (no Location to follow)"},
  };
  for (auto& [path, error] : cases) {
    SCOPED_TRACE(path);
    auto req = Http::Get(srv_.Url(path));
    req->Send();
    ASSERT_TRUE(test::PumpUntilDone(*req));
    EXPECT_EQ(req->result(), HttpResult::ProtocolError);
    EXPECT_EQ(req->error(), error);
  }
}

TEST_F(HttpTest, BodyCutShortIsAFailure) {
  auto req = Http::Get(srv_.Url("/short"));
  req->Send();
  ASSERT_TRUE(test::PumpUntilDone(*req));
  // The status line and headers were received, but missing body bytes make the whole request fail.
  // What did arrive remains readable.
  EXPECT_EQ(req->result(), HttpResult::ConnectionError);
  EXPECT_FALSE(req->error().empty());
  EXPECT_EQ(req->GetResponseHeader("Content-Length"), "1000");
  EXPECT_EQ(req->downloaded_bytes(), 100u);
  EXPECT_LT(req->progress(), 1.0f);
  // 100 of the announced 1000 bytes.
  EXPECT_NEAR(req->progress(), 0.1f, 1e-6f);
}

TEST_F(HttpTest, AbortEndsAtOnceAndCallsBackOnNextUpdate) {
  auto req = Http::Get(srv_.Url("/stall"));
  int calls = 0;
  req->on_complete = [&](engine::HttpRequest&) { ++calls; };
  req->Send();
  ASSERT_TRUE(test::PumpUntil([&] { return srv_.stalled(); }));
  req->Abort();
  EXPECT_TRUE(req->is_done());
  EXPECT_EQ(req->result(), HttpResult::Aborted);
  EXPECT_LT(req->progress(), 1.0f);
  // Abort settles the state and the active count at once, but the callback waits for Update, so it
  // does not run inside the caller's own Abort call.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Http::active_count(), 0u);
  Http::Update();
  EXPECT_EQ(calls, 1);
  req->Abort();  // no effect once done
  Http::Update();
  EXPECT_EQ(calls, 1);
}

TEST_F(HttpTest, RefusedWithoutTouchingTheServer) {
  struct Case {
    const char* name;
    std::string url;
    bool offline;
    std::string error;  // exact, or empty for "any"
  };
  const Case cases[] = {
      {"offline", srv_.Url("/hello"), true, "offline"},
      {"local file", "file:///etc/hostname", false, ""},
      {"other protocol", "ftp://127.0.0.1/x", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set for each row, so the offline state of the first does not decide the outcome of the
    // others.
    Network::SetReachability(c.offline ? Reachability::NotReachable : Reachability::ReachableViaLocalAreaNetwork);
    auto req = Http::Get(c.url);
    req->Send();
    ASSERT_TRUE(test::PumpUntilDone(*req));
    EXPECT_EQ(req->result(), HttpResult::ConnectionError);
    if (!c.error.empty()) {
      EXPECT_EQ(req->error(), c.error);
    }
    EXPECT_FALSE(req->error().empty());
    EXPECT_TRUE(req->bytes().empty());
  }
  // The first row points at a working route, so zero hits shows that being offline stops a request
  // before it is sent.
  EXPECT_EQ(hits_, 0);
}

TEST_F(HttpTest, RequestOutlivesCallerAndCallbackMayStartAnother) {
  std::shared_ptr<engine::HttpRequest> second;
  {
    auto first = Http::Get(srv_.Url("/hello"));
    // The capture makes the request own a callback that owns the request. After the block ends, no
    // variable of the test refers to it any more.
    first->on_complete = [&, first](engine::HttpRequest& r) {  // holds itself: must not leak or dangle
      EXPECT_EQ(r.text(), "hello world");
      // Runs inside the update that finishes the first request, so starting a new one must work
      // while the requests are being processed.
      second = Http::Get(srv_.Url("/missing"));
      second->Send();
    };
    first->Send();
  }
  // second stays null until the first callback has run, hence the check before is_done.
  ASSERT_TRUE(test::PumpUntil([&] { return second && second->is_done(); }));
  EXPECT_EQ(second->response_code(), 404);
  EXPECT_EQ(hits_, 2);
}

}  // namespace
