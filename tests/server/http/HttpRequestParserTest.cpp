// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/HttpRequestParser.h"

namespace dusk::test {
namespace {

using server::HttpRequestParser;
using State = HttpRequestParser::State;
// These tests feed raw HTTP/1.x bytes to a parser and check the request it builds or the status it
// refuses with. The caller owns the input string: each Feed takes what it can use from the front,
// and new bytes are appended behind what is left. One test varies how the bytes are cut up, one
// lists malformed or oversized input, and one runs two requests through the same parser with a
// Reset between them. This limit is passed to every parser, so the over-limit cases depend on it.
constexpr std::size_t kBody = 64 * 1024;

// Feeds `bytes` in pieces of `step` bytes, as a connection might deliver them.
State FeedInPieces(HttpRequestParser& p, const std::string& bytes, std::size_t step,
                   std::string& rest) {
  State s = State::Head;
  // `step` must be above zero or the loop never advances. substr shortens the last piece, so 15
  // bytes in steps of 7 arrive as 7, 7 and 1. Pieces after Done or Error are never appended to
  // `rest`.
  for (std::size_t at = 0; at < bytes.size() && s != State::Done && s != State::Error; at += step) {
    rest += bytes.substr(at, step);
    s = p.Feed(rest);
  }
  return s;
}

TEST(HttpRequestParser, ReadsRequestsWhateverPiecesTheyArriveIn) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* method;
    const char* path;
    const char* body;
    bool keepAlive;
  };
  const std::vector<Case> cases = {
      {"a POST with a length", "POST /cdk HTTP/1.1\r\nHost: x\r\nContent-Length: 4\r\n\r\n{\"a\"",
       "POST", "/cdk", "{\"a\"", true},
      {"chunked with an extension and a trailer",
       "POST /user HTTP/1.1\r\nTransfer-Encoding: Chunked\r\n\r\n3;x=1\r\nabc\r\n2\r\nde\r\n0\r\n"
       "T: 1\r\n\r\n",
       "POST", "/user", "abcde", true},
      {"a GET with a query", "GET /healthz?full=1 HTTP/1.1\r\n\r\n", "GET", "/healthz", "", true},
      {"an absolute target", "POST http://a.b:8765/announce HTTP/1.1\r\nContent-Length: 0\r\n\r\n",
       "POST", "/announce", "", true},
      {"HTTP/1.0 closes", "POST /cdk HTTP/1.0\r\nContent-Length: 1\r\n\r\nx", "POST", "/cdk", "x",
       false},
      {"HTTP/1.0 kept alive", "POST /cdk HTTP/1.0\r\nConnection: Keep-Alive\r\n\r\n", "POST",
       "/cdk", "", true},
      {"Connection: close", "GET / HTTP/1.1\r\nConnection: upgrade, close\r\n\r\n", "GET", "/", "",
       false},
      {"empty lines first", "\r\n\r\nGET /metrics HTTP/1.1\r\n\r\n", "GET", "/metrics", "", true},
  };
  for (const Case& c : cases)
    for (std::size_t step : {std::size_t{1}, std::size_t{7}, c.bytes.size()}) {
      SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(step));
      HttpRequestParser p(kBody);
      std::string rest;
      // ASSERT, because the request's fields are only worth comparing once parsing is complete.
      ASSERT_EQ(FeedInPieces(p, c.bytes, step, rest), State::Done) << p.errorText();
      EXPECT_EQ(p.request().method, c.method);
      // The path excludes the query and any scheme and host: "/healthz?full=1" gives "/healthz".
      EXPECT_EQ(p.request().path, c.path);
      EXPECT_EQ(p.request().body, c.body);
      EXPECT_EQ(p.request().keepAlive, c.keepAlive);
      // With the whole input given at once, this shows that the final CRLF or trailer was consumed
      // too, not left to be read as the start of another request.
      EXPECT_TRUE(rest.empty());
    }
}

TEST(HttpRequestParser, RefusesWhatTwoReadersCouldReadTwoWays) {
  struct Case {
    const char* name;
    std::string bytes;
    int status;
  };
  const std::string post = "POST /cdk HTTP/1.1\r\n";
  std::string manyHeaders = post;
  // These lines total about 900 bytes, far below the 8 KB head limit, so the 431 comes from their
  // number and not their size.
  for (int i = 0; i < 101; ++i) manyHeaders += "X-" + std::to_string(i) + ": 1\r\n";
  // Both over-limit bodies announce one byte more than kBody: 65537 in decimal, and 10001 as a
  // hexadecimal chunk size. Neither sends the data, so the refusal must come from the announced
  // size alone.
  const std::vector<Case> cases = {
      {"two lengths", post + "Content-Length: 1\r\nContent-Length: 1\r\n\r\nx", 400},
      {"length and chunked", post + "Content-Length: 1\r\nTransfer-Encoding: chunked\r\n\r\n", 400},
      {"a coding other than chunked", post + "Transfer-Encoding: gzip, chunked\r\n\r\n", 501},
      {"chunked twice", post + "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n",
       501},
      {"a signed length", post + "Content-Length: +1\r\n\r\nx", 400},
      {"a space before the colon", post + "Content-Length : 1\r\n\r\nx", 400},
      {"a folded line", post + "X-A: 1\r\n 2\r\n\r\n", 400},
      {"a length over the limit", post + "Content-Length: 65537\r\n\r\n", 413},
      {"chunks over the limit", post + "Transfer-Encoding: chunked\r\n\r\n10001\r\n", 413},
      {"a bad chunk size", post + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", 400},
      {"a chunk without its CRLF", post + "Transfer-Encoding: chunked\r\n\r\n1\r\nxy", 400},
      // Whole, as a cut stream would be refused after its first kilobyte.
      {"a trailer line over 1 KB",
       post + "Transfer-Encoding: chunked\r\n\r\n0\r\nX: " + std::string(1100, 'a') + "\r\n\r\n",
       400},
      {"a head over 8 KB", post + "X-A: " + std::string(9000, 'a'), 431},
      {"101 header lines", manyHeaders + "\r\n", 431},
      {"HTTP/2.0", "GET / HTTP/2.0\r\n\r\n", 505},
      {"no version", "GET /\r\n\r\n", 400},
      {"a target that is no path", "GET * HTTP/1.1\r\n\r\n", 400},
      {"an odd expectation", post + "Expect: tea\r\n\r\n", 417},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpRequestParser p(kBody);
    std::string rest;
    EXPECT_EQ(FeedInPieces(p, c.bytes, c.bytes.size(), rest), State::Error);
    EXPECT_EQ(p.errorStatus(), c.status) << p.errorText();
  }
}

TEST(HttpRequestParser, LeavesTheNextRequestForLaterAndStartsAgainOnReset) {
  HttpRequestParser p(kBody);
  std::string in = "POST /cdk HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n";
  // The head is complete but no body byte has come, so the parser stops in Body with
  // expectsContinue set.
  EXPECT_EQ(p.Feed(in), State::Body);
  EXPECT_TRUE(p.request().expectsContinue);
  in += "ab";
  in += "GET /healthz HTTP/1.1\r\n\r\n";
  // `in` now holds the body and a whole second request; Feed must stop after the two bytes that
  // Content-Length allows.
  ASSERT_EQ(p.Feed(in), State::Done);
  EXPECT_EQ(p.request().body, "ab");
  EXPECT_FALSE(p.request().expectsContinue);
  p.Reset();
  EXPECT_FALSE(p.started());
  // Nothing was appended since the last call, so this passes only if the first request left the
  // GET untouched in `in`.
  ASSERT_EQ(p.Feed(in), State::Done);
  EXPECT_EQ(p.request().path, "/healthz");
  EXPECT_TRUE(in.empty());
}

}  // namespace
}  // namespace dusk::test
