#pragma once
// HTTP client on libcurl's multi interface.
//
// Everything runs on the main thread: Http::Update() (once per frame, from
// the engine) moves every transfer along and fires completion callbacks.
// There are no threads of our own. A request lives until it completes, even
// when the caller drops its pointer.
//
//   auto req = engine::Http::Get(url);
//   req->set_timeout(30);
//   req->Send();
//   ... each frame: req->is_done(), req->progress() ...
//
// Only http and https are allowed, for the first address and for redirects.
// Nothing waits for ever and nothing grows without bound: every request has a
// total time-out, a stall limit (no data for a while) and a body maximum, each
// with a default that the caller may change before Send(). A 3xx response
// that was not followed (304, or no Location) is a ProtocolError.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class HttpResult { InProgress, Success, ConnectionError, ProtocolError, Aborted, Timeout };

const char* HttpResultName(HttpResult result);

// Made by Http::Get (it must be owned by a shared_ptr to be sent).
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
 public:
  using Headers = std::vector<std::pair<std::string, std::string>>;

  explicit HttpRequest(std::string url);
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  const std::string& url() const { return url_; }

  // Before Send(). A header set twice keeps the last value.
  void SetHeader(const std::string& name, const std::string& value);
  static constexpr float kDefaultTimeout = 120;                  // seconds
  static constexpr float kDefaultStallTimeout = 30;              // seconds
  static constexpr uint64_t kDefaultMaxBodyBytes = 64ull << 20;  // 64 MiB

  // Total time allowed in seconds; 0 means no total limit (connecting and
  // stalls stay bounded). Ends with Timeout.
  void set_timeout(float seconds) { timeout_ = seconds; }
  float timeout() const { return timeout_; }
  // Time allowed without receiving anything (headers or body); 0 turns the
  // check off. Ends with Timeout.
  void set_stall_timeout(float seconds) { stall_timeout_ = seconds; }
  float stall_timeout() const { return stall_timeout_; }
  // Largest body kept; a larger one (announced or received) ends with ProtocolError.
  void set_max_body_bytes(uint64_t bytes) { max_body_bytes_ = bytes; }
  uint64_t max_body_bytes() const { return max_body_bytes_; }

  // Starts the transfer. Offline (Network::reachability() is NotReachable)
  // the request fails at once with ConnectionError "offline". Sending twice does nothing.
  void Send();
  // Stops the transfer; the result becomes Aborted (unless already done).
  void Abort();

  bool is_sent() const { return sent_; }
  bool is_done() const { return result_ != HttpResult::InProgress; }
  // For waiting in step routines: true until the request is done.
  bool keep_waiting() const { return !is_done(); }
  HttpResult result() const { return result_; }
  // Download progress 0..1; exactly 1 only once the request succeeded.
  float progress() const;
  uint64_t downloaded_bytes() const { return body_.size(); }
  long response_code() const { return response_code_; }
  const Headers& response_headers() const { return response_headers_; }
  // Case-insensitive; empty when absent.
  std::string GetResponseHeader(std::string_view name) const;
  // Empty on success; otherwise what went wrong (the status line for HTTP errors).
  const std::string& error() const { return error_; }
  // The body as received, kept for HTTP errors too (callers read the code).
  const std::vector<uint8_t>& bytes() const { return body_; }
  std::string text() const { return std::string(body_.begin(), body_.end()); }

  // Runs once, inside Http::Update(), after the request is done (whatever the result).
  std::function<void(HttpRequest&)> on_complete;

 private:
  friend class Http;
  struct Curl;
  void Finish(HttpResult result, std::string error);
  static size_t OnHeader(char* data, size_t size, size_t count, void* user);
  static size_t OnBody(char* data, size_t size, size_t count, void* user);
  void Touch();

  std::string url_;
  Headers request_headers_;
  float timeout_ = kDefaultTimeout;
  float stall_timeout_ = kDefaultStallTimeout;
  uint64_t max_body_bytes_ = kDefaultMaxBodyBytes;
  bool too_large_ = false;
  int64_t last_activity_ns_ = 0;  // Http's clock, for the stall check
  int64_t sent_ns_ = 0;           // and for the total time-out
  bool sent_ = false;
  bool callback_done_ = false;
  HttpResult result_ = HttpResult::InProgress;
  long response_code_ = 0;
  Headers response_headers_;
  std::string status_line_;
  std::string error_;
  std::vector<uint8_t> body_;
  int64_t content_length_ = -1;
  std::unique_ptr<Curl> curl_;
};

class Http {
 public:
  static std::shared_ptr<HttpRequest> Get(std::string url);

  // Moves every transfer along and runs completion callbacks. Once per frame.
  static void Update();
  // Waits up to `max_wait_ms` for network activity of running transfers
  // (returns at once when there are none). For test and tool loops, and the
  // deterministic frame loop (EngineOptions::network_wait); a frame on the
  // real clock never waits on the network.
  static void Poll(int max_wait_ms);
  // Requests still transferring.
  static size_t active_count();
  // The clock time-outs are judged on (seconds), for tests that pace a
  // transfer on their own clock; empty: the steady clock. Shutdown restores it.
  static void SetClock(std::function<double()> seconds);
  // Now on that clock (seconds): network deadlines run on it, never on the
  // game clock, which a deterministic run moves 1/60 s a frame at any pace.
  static double Now();
  // Engine shutdown: drops every transfer without callbacks and releases curl.
  static void Shutdown();
};

}  // namespace engine
