// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace server {

/// One HTTP/1.x request as read off a connection.
struct HttpRequest {
  std::string method;  ///< "POST", "GET", ...
  std::string path;    ///< the target without its query ("/cdk")
  std::string body;
  std::string realIp;  ///< X-Real-IP, believed only from a proxy the server trusts
  bool keepAlive = true;
  bool http10 = false;
  bool expectsContinue = false;  ///< "Expect: 100-continue" with a body still to come
};

/// Reads requests from the bytes of a connection, one at a time, within strict limits: a head
/// of at most 8 KB and 100 lines, one Content-Length or chunked transfer (never both), a body
/// of at most `maxBody` bytes however it is sent. Anything else is refused with the status to
/// answer, and the connection is to be closed after the answer.
class HttpRequestParser {
 public:
  static constexpr std::size_t kMaxHead = 8 * 1024;
  static constexpr std::size_t kMaxHeaderLines = 100;
  static constexpr std::size_t kMaxChunkLine = 1024;  ///< a chunk's size line or a trailer line

  enum class State {
    Head,   ///< waiting for (the rest of) the head
    Body,   ///< the head is read, the body is on its way
    Done,   ///< request() is complete
    Error,  ///< refused: errorStatus() and errorText() say why
  };

  explicit HttpRequestParser(std::size_t maxBody) : maxBody_(maxBody) {}

  /// Takes what it can use from the front of `in` (what follows a complete request stays for
  /// the next one) and says where the request stands.
  State Feed(std::string& in);
  State state() const { return state_; }
  /// True once any byte of the current request has arrived.
  bool started() const { return started_; }

  const HttpRequest& request() const { return request_; }
  HttpRequest& request() { return request_; }
  int errorStatus() const { return errorStatus_; }
  const std::string& errorText() const { return errorText_; }

  /// Ready for the next request on the same connection.
  void Reset();

 private:
  State ParseHead(std::string_view head);
  State ReadBody(std::string& in);
  State ReadChunks(std::string& in);
  State Fail(int status, std::string text);

  std::size_t maxBody_;
  State state_ = State::Head;
  bool started_ = false;
  HttpRequest request_;
  int errorStatus_ = 0;
  std::string errorText_;
  // The body: by length, or in chunks.
  bool chunked_ = false;
  std::size_t length_ = 0;
  enum class Chunk { Size, Data, DataEnd, Trailer } chunk_ = Chunk::Size;
  std::size_t chunkLeft_ = 0;
  std::size_t trailerBytes_ = 0;
};

}  // namespace server
