/*
 * Sends a GET from a routine to a loopback server and steps frames until the routine has resumed
 * and stored the reply through the caller's pointer.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/net/http.h"
#include "engine/routines/wait_for.h"
#include "tests/engine/net/loopback_server.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

class Host : public Behaviour {};

// The URL comes by value because the routine outlives the temporary string passed to it; body must
// stay alive until the routine has resumed.
Routine Fetch(std::string url, std::string* body) {
  auto request = Http::Get(url);
  request->Send();
  co_yield WaitFor(request);
  *body = request->text();
}

TEST(HttpWaitTest, ARoutineWaitsForARequestWithoutBlockingFrames) {
  testing::TestEngine te;
  test::LoopbackServer server;
  server.server.Get("/hello",
                    [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
  server.Start();
  ASSERT_GT(server.port(), 0);
  auto* host = SceneObject::Create("H")->AddComponent<Host>();
  std::string body;
  host->StartRoutine(Fetch(server.Url("/hello"), &body));
  // StartRoutine returns with no reply stored yet.
  EXPECT_TRUE(body.empty());
  // Each frame waits briefly on the sockets, as the loopback server answers on its own thread.
  EXPECT_TRUE(te.StepUntil(
      [&] {
        Http::Poll(20);
        return !body.empty();
      },
      500));
  EXPECT_EQ(body, "hi");
}

}  // namespace
}  // namespace engine
