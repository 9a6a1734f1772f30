// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

/// What one HTTP request came back with.
struct HttpResponse {
  /// The HTTP status; 0 when no answer came (refused, timed out, name not found).
  long status = 0;
  /// The reply body (empty when the request failed before an answer).
  std::string body;
  /// The transport's error text; empty when a whole answer arrived.
  std::string error;
};

/// One POST: where to, and the body sent as it is.
struct HttpRequest {
  std::string url;
  std::string body;
};

/// A blocking HTTP client on libcurl. Only http and https are spoken, redirects are not
/// followed, and a reply larger than `maxReplyBytes` is cut off and reported as an error.
class Http {
 public:
  static constexpr std::size_t kDefaultMaxReply = 1 << 20;

  /// POSTs `body` as it is (no headers of our own) and waits at most `timeoutSeconds`.
  static HttpResponse Post(const std::string& url, const std::string& body, double timeoutSeconds,
                           std::size_t maxReplyBytes = kDefaultMaxReply);
  /// POSTs every request at once and waits until all are done: each has `timeoutSeconds` of
  /// its own, all of them run in the same seconds, so the call takes at most one time-out.
  /// The answers come in the order of the requests.
  static std::vector<HttpResponse> PostAll(const std::vector<HttpRequest>& requests,
                                           double timeoutSeconds,
                                           std::size_t maxReplyBytes = kDefaultMaxReply);
};

}  // namespace engine
