// SPDX-License-Identifier: MIT
#include <string>
#include <vector>

#include "fuzz/targets/FuzzTargets.h"
#include "server/HttpRequestParser.h"

namespace dusk::fuzz {
namespace {

using server::HttpRequestParser;

constexpr std::size_t kMaxBody = 4096;

// What a connection made of the bytes: each request read whole, then how it stopped.
struct Outcome {
  std::vector<server::HttpRequest> requests;
  HttpRequestParser::State last = HttpRequestParser::State::Head;
  int errorStatus = 0;
};

bool SameRequest(const server::HttpRequest& a, const server::HttpRequest& b) {
  return a.method == b.method && a.path == b.path && a.body == b.body && a.realIp == b.realIp &&
         a.keepAlive == b.keepAlive && a.http10 == b.http10;
}

// Reads the requests off one buffer as the front does: a complete one is taken and the parser
// reset for what follows it; a refusal ends the connection.
void Drain(HttpRequestParser& parser, std::string& in, Outcome& out) {
  for (int guard = 0;; ++guard) {
    FuzzCheck(guard < 100000, "the parser stopped taking bytes");
    const std::size_t before = in.size();
    const auto state = parser.Feed(in);
    FuzzCheck(in.size() <= before, "the parser grew its input");
    out.last = state;
    if (state == HttpRequestParser::State::Error) {
      out.errorStatus = parser.errorStatus();
      FuzzCheck(out.errorStatus >= 400 && out.errorStatus < 600, "a refusal without a 4xx/5xx");
      FuzzCheck(!parser.errorText().empty(), "a refusal without a reason");
      return;
    }
    if (state != HttpRequestParser::State::Done) return;
    const auto& r = parser.request();
    FuzzCheck(r.body.size() <= kMaxBody, "a body over the limit was taken");
    FuzzCheck(!r.path.empty() && r.path[0] == '/', "a path that does not start with /");
    FuzzCheck(r.path.find('?') == std::string::npos, "a path that keeps its query");
    FuzzCheck(!r.method.empty(), "a request without a method");
    out.requests.push_back(r);
    parser.Reset();
    if (in.empty()) return;
  }
}

}  // namespace

// The same bytes arriving at once and in small pieces (the first byte chooses their size) must
// be read as the same requests with the same end: a reader whose answer depends on how the
// network cut the stream can be made to see two different requests.
void FuzzHttpRequests(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::size_t piece = 1 + data[0] % 16;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  Outcome whole;
  {
    HttpRequestParser parser(kMaxBody);
    std::string in = bytes;
    Drain(parser, in, whole);
  }
  Outcome pieces;
  {
    HttpRequestParser parser(kMaxBody);
    std::string in;
    for (std::size_t at = 0; at < bytes.size() && pieces.last != HttpRequestParser::State::Error;
         at += piece) {
      in.append(bytes, at, piece);
      Drain(parser, in, pieces);
    }
  }
  FuzzCheck(whole.requests.size() == pieces.requests.size(), "cut otherwise, another count");
  for (std::size_t i = 0; i < whole.requests.size(); ++i)
    FuzzCheck(SameRequest(whole.requests[i], pieces.requests[i]), "cut otherwise, another request");
  FuzzCheck(whole.last == pieces.last, "cut otherwise, another end");
  FuzzCheck(whole.errorStatus == pieces.errorStatus, "cut otherwise, another refusal");
}

}  // namespace dusk::fuzz
