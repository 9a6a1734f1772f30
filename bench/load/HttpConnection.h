// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace load {

/// One kept-alive HTTP/1.1 connection to a loopback port, as a game client holds it: the
/// request goes out in one write with Nagle off, and the reply is read to its Content-Length.
class HttpConnection {
 public:
  /// Connects at once; `timeoutSeconds` bounds every later read and write.
  HttpConnection(int port, double timeoutSeconds);
  ~HttpConnection();
  HttpConnection(const HttpConnection&) = delete;
  HttpConnection& operator=(const HttpConnection&) = delete;

  bool connected() const { return fd_ >= 0; }
  /// True while the peer has not closed the connection (nothing is read).
  bool StillOpen();

  /// POSTs `body` to `path` ("/announce") and reads the reply. The HTTP status, or 0 when the
  /// connection failed or timed out (it is closed then).
  int Post(const std::string& path, const std::string& body, std::string& reply);
  /// Sends raw bytes (for clients that misbehave on purpose); false once the peer is gone.
  bool SendRaw(const std::string& bytes);

 private:
  bool ReadReply(int& status, std::string& reply);
  void Close();
  int fd_ = -1;
  int port_;
  std::string buffer_;
};

/// A free loopback port at the moment of asking.
int FreeLoopbackPort();

}  // namespace load
