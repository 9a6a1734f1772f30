// SPDX-License-Identifier: MIT
#include "platform/net/Http.h"

#include <curl/curl.h>

#include <cmath>
#include <memory>
#include <mutex>

namespace engine {
namespace {

// Runs a batch of HTTP POSTs side by side on one libcurl multi handle and blocks until the batch
// is over. PostAll makes one Transfer per request, Prepare configures its easy handle, and a
// single loop drives them together. During that loop libcurl calls Collect, which appends reply
// bytes through the Sink to the response body. Result codes are then read into the transfers
// before Finish, which relies on them to choose between a status and an error text.
struct Sink {
  std::string* body;
  std::size_t limit;
  bool overflow = false;
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  std::size_t n = size * count;
  // Checked before appending, so a chunk that does not fit is dropped whole: with a limit of 10
  // and 8 bytes held, 4 more are refused, while 2 more still pass.
  if (sink->body->size() + n > sink->limit) {
    sink->overflow = true;
    return 0;  // makes libcurl stop with a write error
  }
  sink->body->append(data, n);
  return n;
}

void GlobalInit() {
  static std::once_flag once;
  // libcurl's global set-up has to precede the first handle; call_once also makes threads that
  // arrive together wait for it.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

using EasyHandle = std::unique_ptr<CURL, void (*)(CURL*)>;
using HeaderList = std::unique_ptr<curl_slist, void (*)(curl_slist*)>;

/// One request in flight: its handle and what it collects. Kept at a fixed address, since
/// libcurl holds pointers into it.
struct Transfer {
  EasyHandle curl{nullptr, curl_easy_cleanup};
  HeaderList headers{nullptr, curl_slist_free_all};
  HttpResponse out;
  // Points into this same object, so `out` must be declared above it; the limit stays 0 until
  // Prepare sets it.
  Sink sink{&out.body, 0};
  char errbuf[CURL_ERROR_SIZE] = {};
  CURLcode result = CURLE_FAILED_INIT;  // until libcurl reports the transfer done
};

/// Sets up one POST; false when libcurl cannot make a handle (the answer then says so).
bool Prepare(Transfer& t, const HttpRequest& request, long timeoutMs, std::size_t maxReplyBytes) {
  t.sink.limit = maxReplyBytes;
  t.curl.reset(curl_easy_init());
  if (!t.curl) {
    t.out.error = "libcurl could not start a request";
    return false;
  }
  // libcurl would add "Expect: 100-continue" to bodies over 1 KB and wait a second for it.
  t.headers.reset(curl_slist_append(nullptr, "Expect:"));
  CURL* c = t.curl.get();
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_POST, 1L);
  // libcurl keeps this pointer without copying the body, so the request must outlive the transfer;
  // PostAll's caller holds it until the call returns.
  curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
  // The explicit size lets a body contain zero bytes; otherwise libcurl would measure it with
  // strlen.
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, t.headers.get());
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t.sink);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, t.errbuf);
  return true;
}

void Finish(Transfer& t, std::size_t maxReplyBytes) {
  // Without a handle the error written by Prepare stands.
  if (!t.curl) return;
  if (t.result != CURLE_OK) {
    t.out.body.clear();
    // Overflow is tested first because libcurl itself only sees a write error there; its generic
    // text serves when the error buffer is empty.
    t.out.error = t.sink.overflow
                      ? "reply larger than " + std::to_string(maxReplyBytes) + " bytes"
                      : (t.errbuf[0] ? std::string(t.errbuf) : curl_easy_strerror(t.result));
    return;
  }
  long status = 0;
  // An answer such as 404 also lands here: it is a completed transfer, with its status set and no
  // error.
  curl_easy_getinfo(t.curl.get(), CURLINFO_RESPONSE_CODE, &status);
  t.out.status = status;
}

}  // namespace

HttpResponse Http::Post(const std::string& url, const std::string& body, double timeoutSeconds,
                        std::size_t maxReplyBytes) {
  return PostAll({{url, body}}, timeoutSeconds, maxReplyBytes).front();
}

std::vector<HttpResponse> Http::PostAll(const std::vector<HttpRequest>& requests,
                                        double timeoutSeconds, std::size_t maxReplyBytes) {
  GlobalInit();
  const auto timeoutMs = static_cast<long>(std::lround(timeoutSeconds * 1000.0));
  std::vector<std::unique_ptr<Transfer>> transfers;
  for (const HttpRequest& r : requests) {
    // Held by pointer, so growth of the vector moves no Transfer.
    transfers.push_back(std::make_unique<Transfer>());
    // A transfer that fails here keeps its place without a handle, so answers still line up with
    // requests.
    Prepare(*transfers.back(), r, timeoutMs, maxReplyBytes);
  }
  std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> multi(curl_multi_init(), curl_multi_cleanup);
  if (!multi) {
    for (auto& t : transfers)
      if (t->curl) t->out.error = "libcurl could not start a request";
  } else {
    for (auto& t : transfers)
      if (t->curl) curl_multi_add_handle(multi.get(), t->curl.get());
    // Every transfer ends by its own time-out at the latest, so the loop ends too.
    int running = 0;
    do {
      if (curl_multi_perform(multi.get(), &running) != CURLM_OK) break;
      // Sleeps until a socket is ready or 100 ms pass, instead of spinning.
      if (running) curl_multi_poll(multi.get(), nullptr, 0, 100, nullptr);
    } while (running);
    int left = 0;
    // Messages must be read before the handles are removed, which invalidates them.
    while (CURLMsg* msg = curl_multi_info_read(multi.get(), &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      for (auto& t : transfers)
        if (t->curl.get() == msg->easy_handle) t->result = msg->data.result;
    }
    for (auto& t : transfers) {
      if (!t->curl) continue;
      curl_multi_remove_handle(multi.get(), t->curl.get());
      Finish(*t, maxReplyBytes);
    }
  }
  std::vector<HttpResponse> out;
  out.reserve(transfers.size());
  for (auto& t : transfers) out.push_back(std::move(t->out));
  return out;
}

}  // namespace engine
