/*
 * Runs HTTP downloads on one shared curl multi handle. Send sets up an easy handle and puts the
 * request in the active list; Update lets curl move data into it through OnHeader and OnBody,
 * reads finished transfers, applies the time-outs and passes each ended request to Finish. Finish
 * moves it to the completed list, whose callbacks run at the end of an Update. The two lists own
 * the requests while work remains, so curl's raw pointers to a request stay valid.
 */
#include "engine/net/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>

#include "engine/core/log.h"
#include "engine/net/network.h"

namespace engine {

struct HttpRequest::Curl {
  CURL* easy = nullptr;
  // Freed only in the destructor, because curl uses the list in place rather than copying it.
  curl_slist* headers = nullptr;
  // curl keeps the address of this buffer and writes into it during the transfer, so it lives as
  // long as the request.
  char errbuf[CURL_ERROR_SIZE] = {};
};

namespace {

struct State {
  CURLM* multi = nullptr;
  std::function<double()> clock;  // seconds; empty: the steady clock
  std::vector<std::shared_ptr<HttpRequest>> active;
  std::vector<std::shared_ptr<HttpRequest>> completed;  // callbacks still to run
  ~State() { Http::Shutdown(); }                        // process exit without an engine shutdown
};
State& S() {
  static State s;
  return s;
}

// The global set-up runs once per process, but the multi handle is made on demand, so a Send after
// Shutdown gets a new one.
CURLM* Multi() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  auto& s = S();
  if (!s.multi) s.multi = curl_multi_init();
  return s.multi;
}

bool IEquals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

long MillisecondsOf(float seconds) { return static_cast<long>(std::lround(static_cast<double>(seconds) * 1000.0)); }

int64_t NowNs() {
  if (auto& clock = S().clock) return static_cast<int64_t>(clock() * 1e9);
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string Seconds(float s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(s));
  return buf;
}

std::string TooLargeText(uint64_t limit) {
  return "Response body larger than the limit of " + std::to_string(limit) + " bytes";
}

}  // namespace

void HttpRequest::Touch() { last_activity_ns_ = NowNs(); }

// Called by curl (inside curl_multi_perform) with body data.
size_t HttpRequest::OnBody(char* data, size_t size, size_t count, void* user) {
  auto& r = *static_cast<HttpRequest*>(user);
  size_t n = size * count;
  r.Touch();
  // Checked before copying, so the body never passes the limit: with a limit of 10 and 8 bytes
  // held, a chunk of 3 is refused and the 8 stay. Only a flag is set here, because Finish would
  // remove the handle from curl in the middle of its own callback.
  if (r.body_.size() + n > r.max_body_bytes_) {
    r.too_large_ = true;
    return 0;  // curl stops the transfer with a write error
  }
  r.body_.insert(r.body_.end(), data, data + n);
  return n;
}

const char* HttpResultName(HttpResult r) {
  switch (r) {
    case HttpResult::InProgress:
      return "InProgress";
    case HttpResult::Success:
      return "Success";
    case HttpResult::ConnectionError:
      return "ConnectionError";
    case HttpResult::ProtocolError:
      return "ProtocolError";
    case HttpResult::Aborted:
      return "Aborted";
    case HttpResult::Timeout:
      return "Timeout";
  }
  return "InProgress";
}

HttpRequest::HttpRequest(std::string url) : url_(std::move(url)) {}

HttpRequest::~HttpRequest() {
  if (curl_ && curl_->easy) {
    // curl wants an easy handle out of the multi handle before it is cleaned up.
    if (S().multi) curl_multi_remove_handle(S().multi, curl_->easy);
    curl_easy_cleanup(curl_->easy);
  }
  if (curl_) curl_slist_free_all(curl_->headers);
}

void HttpRequest::SetHeader(const std::string& name, const std::string& value) {
  if (sent_) {
    Log::Warning("Http: header '" + name + "' set after Send is ignored: " + url_);
    return;
  }
  // Line breaks would let a value smuggle in further headers.
  if (name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos) {
    Log::Error("Http: refused header '" + name + "' with line breaks: " + url_);
    return;
  }
  for (auto& [n, v] : request_headers_)
    if (IEquals(n, name)) {
      v = value;
      return;
    }
  request_headers_.emplace_back(name, value);
}

float HttpRequest::progress() const {
  if (result_ == HttpResult::Success) return 1.0f;
  // No announced length, or a length of 0, reads as no progress; 50 bytes of an announced 200 give
  // 0.25.
  if (content_length_ <= 0) return 0.0f;
  float p = static_cast<float>(static_cast<double>(body_.size()) / static_cast<double>(content_length_));
  // Exactly 1 means success, so a failed or still-running transfer stays below it.
  return std::min(p, std::nextafter(1.0f, 0.0f));
}

std::string HttpRequest::GetResponseHeader(std::string_view name) const {
  for (auto& [n, v] : response_headers_)
    if (IEquals(n, name)) return v;
  return {};
}

size_t HttpRequest::OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& r = *static_cast<HttpRequest*>(user);
  r.Touch();
  std::string_view line(data, size * count);
  line = Trim(line);
  // The blank line that ends a header block. Any return other than size * count makes curl fail
  // the transfer, so ignored lines still report their full size.
  if (line.empty()) return size * count;
  if (line.starts_with("HTTP/")) {
    // A new response (after a redirect or a 100 Continue) replaces the previous headers.
    r.status_line_ = std::string(line);
    r.response_headers_.clear();
    // A redirect's own length must not be used for the progress of the response it leads to.
    r.content_length_ = -1;
    return size * count;
  }
  auto colon = line.find(':');
  if (colon == std::string_view::npos) return size * count;
  std::string name(Trim(line.substr(0, colon)));
  std::string value(Trim(line.substr(colon + 1)));
  if (IEquals(name, "Content-Length")) {
    try {
      r.content_length_ = std::stoll(value);
    } catch (...) {
      r.content_length_ = -1;
    }
    // Refused before any of it arrives.
    if (r.content_length_ > 0 && static_cast<uint64_t>(r.content_length_) > r.max_body_bytes_) {
      r.too_large_ = true;
      return 0;
    }
  }
  r.response_headers_.emplace_back(std::move(name), std::move(value));
  return size * count;
}

void HttpRequest::Send() {
  if (sent_ || is_done()) return;
  // Set before the checks below, so a request that fails to start cannot be sent again.
  sent_ = true;
  auto self = weak_from_this().lock();
  if (!self) {
    Log::Error("Http: a request must be made by Http::Get: " + url_);
    // Without a shared owner the request cannot enter the completed list, so the result is set
    // directly and on_complete does not run.
    result_ = HttpResult::ConnectionError;
    error_ = "request not made by Http::Get";
    return;
  }
  if (Network::reachability() == Reachability::NotReachable) {
    Finish(HttpResult::ConnectionError, "offline");
    return;
  }
  CURLM* multi = Multi();
  curl_ = std::make_unique<Curl>();
  CURL* e = curl_->easy = curl_easy_init();
  if (!e || !multi) {
    Finish(HttpResult::ConnectionError, "cannot start a transfer");
    return;
  }
  curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(e, CURLOPT_PRIVATE, this);
  curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  // Keeps curl from using signals for its time-outs.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, curl_->errbuf);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
  // An address from outside must never make us read local files or talk other protocols.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_USERAGENT, "vexo-engine");
  long connect_ms = 30000;
  if (timeout_ > 0) {
    // At least 1, because curl takes 0 as no limit: 0.0004 s would round to 0 ms.
    long total = std::max(1L, MillisecondsOf(timeout_));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, total);
    connect_ms = std::min(connect_ms, total);
  }
  // A total of 5 s lowers the connect limit to 5000 ms; 120 s leaves it at 30000, and with no
  // total it still applies.
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, connect_ms);
  for (auto& [n, v] : request_headers_) {
    std::string line = v.empty() ? n + ";" : n + ": " + v;  // "Name;" sends an empty value
    curl_->headers = curl_slist_append(curl_->headers, line.c_str());
  }
  if (curl_->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, curl_->headers);

  if (curl_multi_add_handle(multi, e) != CURLM_OK) {
    Finish(HttpResult::ConnectionError, "cannot start a transfer");
    return;
  }
  Touch();
  sent_ns_ = last_activity_ns_;
  S().active.push_back(std::move(self));
}

void HttpRequest::Abort() {
  if (is_done()) return;
  // The callback waits for the next Update. An Abort before Send also ends the request, and a
  // later Send returns at once.
  Finish(HttpResult::Aborted, "Request aborted");
}

void HttpRequest::Finish(HttpResult result, std::string error) {
  result_ = result;
  error_ = std::move(error);
  auto& s = S();
  if (curl_ && curl_->easy) {
    if (s.multi) curl_multi_remove_handle(s.multi, curl_->easy);
    curl_easy_cleanup(curl_->easy);
    curl_->easy = nullptr;
  }
  // Taken before the erase, because the active list may hold the last reference; without it the
  // request could be destroyed while this method runs.
  auto self = weak_from_this().lock();
  std::erase_if(s.active, [this](auto& r) { return r.get() == this; });
  if (self) s.completed.push_back(std::move(self));
}

std::shared_ptr<HttpRequest> Http::Get(std::string url) { return std::make_shared<HttpRequest>(std::move(url)); }

void Http::Update() {
  auto& s = S();
  if (s.multi && !s.active.empty()) {
    int running = 0;
    curl_multi_perform(s.multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      HttpRequest* req = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &req);
      if (!req) continue;
      // Copied out first: the message is no longer valid once Finish removes the handle.
      CURLcode rc = msg->data.result;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &req->response_code_);
      long code = req->response_code_;
      std::string status = req->status_line_.empty() ? "HTTP " + std::to_string(code) : req->status_line_;
      // Tested ahead of rc, since curl reports a refused body as a plain write error, which would
      // end up as ConnectionError.
      if (req->too_large_) {
        req->Finish(HttpResult::ProtocolError, TooLargeText(req->max_body_bytes_));
      } else if (rc == CURLE_OK) {
        if (code >= 400)
          req->Finish(HttpResult::ProtocolError, status);
        else if (code >= 300)  // redirects are followed, so this one could not be
          req->Finish(HttpResult::ProtocolError,
                      status + (req->GetResponseHeader("Location").empty() ? " (no Location to follow)"
                                                                           : " (redirect not followed)"));
        else
          req->Finish(HttpResult::Success, "");
      } else if (rc == CURLE_OPERATION_TIMEDOUT) {
        req->Finish(HttpResult::Timeout, "Request timeout");
      } else {
        std::string detail = req->curl_->errbuf[0] ? req->curl_->errbuf : curl_easy_strerror(rc);
        req->Finish(HttpResult::ConnectionError, detail);
      }
    }
  }

  // Stalls are judged right after curl read what had arrived, so a frame that
  // came late never counts against a transfer.
  if (!s.active.empty()) {
    int64_t now = NowNs();
    // Finish erases from s.active, so the loop walks a copy.
    auto active = s.active;
    for (auto& r : active) {
      if (r->is_done()) continue;
      // curl holds the total time-out as well, on its own clock; this check
      // follows ours, so a test clock sees it too.
      if (r->timeout_ > 0 && static_cast<double>(now - r->sent_ns_) > static_cast<double>(r->timeout_) * 1e9) {
        r->Finish(HttpResult::Timeout, "Request timeout");
        continue;
      }
      if (r->stall_timeout_ <= 0) continue;
      // With a 30 s limit and the last data at 100 s, the request ends once the clock passes 130
      // s.
      if (static_cast<double>(now - r->last_activity_ns_) > static_cast<double>(r->stall_timeout_) * 1e9)
        r->Finish(HttpResult::Timeout, "Request stalled: nothing received for " + Seconds(r->stall_timeout_) + " s");
    }
  }

  // Callbacks run after curl is done with this pass, so they may start or abort requests.
  auto done = std::move(s.completed);
  // A request that ends inside a callback lands in this emptied list and gets its own callback in
  // the next Update.
  s.completed.clear();
  for (auto& r : done) {
    if (r->callback_done_) continue;
    r->callback_done_ = true;
    auto callback = std::move(r->on_complete);
    r->on_complete = nullptr;  // drops captures, which often hold the request itself
    if (!callback) continue;
    // Caught per request, so one that throws does not keep the others from being told.
    try {
      callback(*r);
    } catch (...) {
      Log::Exception(std::current_exception());
    }
  }
}

void Http::Poll(int max_wait_ms) {
  auto& s = S();
  // With nothing to watch, curl_multi_poll would sleep for the whole wait.
  if (!s.multi || s.active.empty()) return;
  curl_multi_poll(s.multi, nullptr, 0, max_wait_ms, nullptr);
}

size_t Http::active_count() { return S().active.size(); }

void Http::Shutdown() {
  auto& s = S();
  // The list is emptied first so that Finish, which erases from s.active, does not disturb this
  // loop.
  auto active = std::move(s.active);
  s.active.clear();
  for (auto& r : active) {
    r->on_complete = nullptr;
    r->callback_done_ = true;
    r->Finish(HttpResult::Aborted, "Request aborted");
  }
  // Finish has just queued the aborted requests here; clearing drops them along with callbacks
  // still waiting. It has also released their easy handles, which curl needs gone before the multi
  // handle is cleaned up.
  s.completed.clear();
  if (s.multi) curl_multi_cleanup(s.multi);
  s.multi = nullptr;
  s.clock = nullptr;
}

void Http::SetClock(std::function<double()> seconds) { S().clock = std::move(seconds); }

double Http::Now() {
  if (auto& clock = S().clock) return clock();
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
