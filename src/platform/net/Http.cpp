// SPDX-License-Identifier: MIT
#include "platform/net/Http.h"

#include <curl/curl.h>

#include <cmath>
#include <memory>
#include <mutex>

namespace engine {
namespace {

// Sends one blocking HTTP POST through libcurl and gathers the reply in memory up to a byte limit.
// Post points a Sink at the response's body, and Collect appends each chunk to it while libcurl
// runs. Transport failures come back as text in `error` with the body emptied.
struct Sink {
  std::string* body;
  std::size_t limit;
  bool overflow = false;
};

// May be called many times per reply. The limit is tested before appending, so the body never
// exceeds it, and a reply of exactly that size is accepted.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  std::size_t n = size * count;
  if (sink->body->size() + n > sink->limit) {
    sink->overflow = true;
    return 0;  // makes libcurl stop with a write error
  }
  sink->body->append(data, n);
  return n;
}

void GlobalInit() {
  // Threads making their first request together wait here until libcurl's one global setup is
  // done.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpResponse Http::Post(const std::string& url, const std::string& body, double timeoutSeconds,
                        std::size_t maxReplyBytes) {
  GlobalInit();
  HttpResponse out;
  std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    out.error = "libcurl could not start a request";
    return out;
  }
  // Zeroed so that an empty first character later shows libcurl wrote no detail.
  char errbuf[CURL_ERROR_SIZE] = {};
  Sink sink{&out.body, maxReplyBytes};
  // libcurl would add "Expect: 100-continue" to bodies over 1 KB and wait a second for it.
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(curl_slist_append(nullptr, "Expect:"),
                                                             curl_slist_free_all);
  // 2.5 seconds become 2500. Anything that rounds to 0 switches libcurl's overall time limit off.
  auto timeoutMs = static_cast<long>(std::lround(timeoutSeconds * 1000.0));
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps libcurl from using signals for timeouts, which matters when several threads are running.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_POST, 1L);
  // libcurl keeps only the pointer, so `body` must live until the transfer ends. The explicit size
  // lets it contain zero bytes.
  curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
  CURLcode rc = curl_easy_perform(c);
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  if (rc != CURLE_OK) {
    // A partial reply is thrown away, so a failed call never passes for a short answer.
    out.body.clear();
    out.error = sink.overflow ? "reply larger than " + std::to_string(maxReplyBytes) + " bytes"
                              : (errbuf[0] ? std::string(errbuf) : curl_easy_strerror(rc));
    return out;
  }
  // Replies such as 404 or 500 also arrive here, with their body and no error, so callers must
  // check the status.
  out.status = status;
  return out;
}

}  // namespace engine
