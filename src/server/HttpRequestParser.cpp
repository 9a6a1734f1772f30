// SPDX-License-Identifier: MIT
#include "server/HttpRequestParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace server {
namespace {

// Parses one HTTP/1.x request step by step from a buffer the caller keeps filling. Feed erases the
// bytes it uses and leaves the rest, so a following request stays in the buffer. State moves from
// Head, through ParseHead, to Body, where ReadBody or ReadChunks collects the body, and ends in
// Done or Error. Both end states hold until Reset, which has to be called before the next request.
// The results gather in request_, and framing that could be read in two ways is refused.
bool IsTokenChar(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return std::isalnum(u) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool SameWord(std::string_view a, std::string_view b) {
  // The casts matter: std::tolower is undefined for a negative char, which bytes above 127 can be.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// True when a comma-separated header value holds `word` (e.g. "keep-alive, Upgrade").
bool HasWord(std::string_view value, std::string_view word) {
  while (!value.empty()) {
    auto comma = value.find(',');
    // Whole items are compared, so "closed" does not match "close"; without a comma the rest of
    // the value is the last item.
    if (SameWord(Trim(value.substr(0, comma)), word)) return true;
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace

// Clears all progress of the last request but does not touch the caller's buffer.
void HttpRequestParser::Reset() {
  state_ = State::Head;
  started_ = false;
  request_ = HttpRequest{};
  errorStatus_ = 0;
  errorText_.clear();
  chunked_ = false;
  length_ = 0;
  chunk_ = Chunk::Size;
  chunkLeft_ = 0;
  trailerBytes_ = 0;
}

HttpRequestParser::State HttpRequestParser::Fail(int status, std::string text) {
  errorStatus_ = status;
  errorText_ = std::move(text);
  return state_ = State::Error;
}

HttpRequestParser::State HttpRequestParser::Feed(std::string& in) {
  if (state_ == State::Head) {
    // Empty lines before a request are allowed (RFC 9112, 2.2).
    std::size_t skip = 0;
    while (!started_ && in.size() >= skip + 2 && in.compare(skip, 2, "\r\n") == 0) skip += 2;
    in.erase(0, skip);
    // A lone "\r" may be half of an empty line, so the request does not count as started and the
    // front keeps treating the connection as idle.
    if (in.empty() || (!started_ && in == "\r")) return state_;
    started_ = true;
    auto end = in.find("\r\n\r\n");
    if (end == std::string::npos || end + 4 > kMaxHead) {
      // This covers both a head still incomplete at the limit and one found whole but too long,
      // since the buffer then holds more than kMaxHead bytes as well.
      if (in.size() >= kMaxHead) return Fail(431, "the request head is over 8 KB");
      return state_;
    }
    // The last line keeps its CRLF, so ParseHead finds one after every line. For "GET / HTTP/1.1"
    // and an empty line, `end` is 14 and the view has 16 characters.
    state_ = ParseHead(std::string_view(in).substr(0, end + 2));
    in.erase(0, end + 4);
    if (state_ != State::Body) return state_;
  }
  // Body bytes that came together with the head are used in the same call.
  if (state_ == State::Body) return chunked_ ? ReadChunks(in) : ReadBody(in);
  return state_;
}

HttpRequestParser::State HttpRequestParser::ParseHead(std::string_view head) {
  auto lineEnd = head.find("\r\n");
  std::string_view line = head.substr(0, lineEnd);
  head.remove_prefix(lineEnd + 2);

  // METHOD SP TARGET SP HTTP/1.x
  auto sp1 = line.find(' ');
  auto sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
  if (sp2 == std::string_view::npos || line.find(' ', sp2 + 1) != std::string_view::npos)
    return Fail(400, "the request line is not METHOD TARGET VERSION");
  std::string_view method = line.substr(0, sp1);
  std::string_view target = line.substr(sp1 + 1, sp2 - sp1 - 1);
  std::string_view version = line.substr(sp2 + 1);
  if (method.empty() || method.size() > 16 ||
      !std::all_of(method.begin(), method.end(), IsTokenChar))
    return Fail(400, "the method is not a token");
  // HTTP/1.0 closes by default, which a Connection header may change below. Another "HTTP/"
  // version gives 505, anything else 400.
  if (version == "HTTP/1.0") {
    request_.keepAlive = false;
    request_.http10 = true;
  } else if (version != "HTTP/1.1")
    return Fail(version.rfind("HTTP/", 0) == 0 ? 505 : 400, "not HTTP/1.0 or HTTP/1.1");
  if (target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0) {
    // The search starts after the "//", so it finds the slash that ends the host. A target with no
    // such slash means "/".
    auto pathStart = target.find('/', target.find("//") + 2);
    target = pathStart == std::string_view::npos ? std::string_view("/") : target.substr(pathStart);
  }
  if (target.empty() || target[0] != '/') return Fail(400, "the target is not a path");
  target = target.substr(0, target.find('?'));
  request_.method = std::string(method);
  request_.path = std::string(target);

  // Headers may come in any order, so they are just noted here and weighed against each other
  // after the loop.
  bool haveLength = false, haveChunked = false, connectionClose = false, connectionKeep = false;
  std::size_t lines = 0;
  while (!head.empty()) {
    lineEnd = head.find("\r\n");
    line = head.substr(0, lineEnd);
    head.remove_prefix(lineEnd + 2);
    if (++lines > kMaxHeaderLines) return Fail(431, "more than 100 header lines");
    auto colon = line.find(':');
    // No space before the colon and no folded lines: either lets two readers of one request
    // see different headers.
    if (colon == std::string_view::npos || colon == 0 ||
        !std::all_of(line.begin(), line.begin() + static_cast<long>(colon), IsTokenChar))
      return Fail(400, "a header line is not NAME: VALUE");
    std::string_view name = line.substr(0, colon);
    std::string_view value = Trim(line.substr(colon + 1));
    if (SameWord(name, "Content-Length")) {
      if (haveLength) return Fail(400, "two Content-Length headers");
      haveLength = true;
      // At most 18 digits fit in 64 bits, so the conversion below cannot overflow, and digits
      // alone rule out signs and spaces.
      if (value.empty() || value.size() > 18 ||
          !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return Fail(400, "Content-Length is not a number");
      std::from_chars(value.data(), value.data() + value.size(), length_);
    } else if (SameWord(name, "Transfer-Encoding")) {
      // A list such as "gzip, chunked" is not the single word and gets 501, as does a second
      // chunked header.
      if (haveChunked || !SameWord(value, "chunked"))
        return Fail(501, "a transfer coding other than chunked");
      haveChunked = true;
    } else if (SameWord(name, "Connection")) {
      connectionClose = connectionClose || HasWord(value, "close");
      connectionKeep = connectionKeep || HasWord(value, "keep-alive");
    } else if (SameWord(name, "Expect")) {
      if (!SameWord(value, "100-continue"))
        return Fail(417, "an expectation other than 100-continue");
      request_.expectsContinue = true;
    } else if (SameWord(name, "X-Real-IP")) {
      // Taken as sent, cut to 64 characters; whether it is believed is decided by the caller.
      request_.realIp = std::string(value.substr(0, 64));
    }
  }
  // With both present, two readers could disagree on where the body ends and take its rest for
  // another request.
  if (haveLength && haveChunked) return Fail(400, "both Content-Length and chunked");
  if (connectionClose)
    request_.keepAlive = false;
  else if (connectionKeep)
    request_.keepAlive = true;
  chunked_ = haveChunked;
  // A declared length is refused before any of the body is collected; chunked bodies are measured
  // in ReadChunks.
  if (!chunked_ && length_ > maxBody_) return Fail(413, "the body is over the limit");
  if (!chunked_ && length_ == 0) {
    request_.expectsContinue = false;
    return State::Done;
  }
  return State::Body;
}

HttpRequestParser::State HttpRequestParser::ReadBody(std::string& in) {
  // Takes no more than is missing: with length 10, 6 bytes collected and 9 in the buffer, 4 are
  // taken and 5 stay for the next request.
  const std::size_t take = std::min(in.size(), length_ - request_.body.size());
  request_.body.append(in, 0, take);
  in.erase(0, take);
  if (request_.body.size() < length_) return state_;
  request_.expectsContinue = false;
  return state_ = State::Done;
}

HttpRequestParser::State HttpRequestParser::ReadChunks(std::string& in) {
  // For "4", "abcd", "0" and an empty line, each ending in CRLF, chunk_ goes Size, Data, DataEnd,
  // Size, Trailer, and the empty line gives Done. Each return in between leaves the place to go on
  // from.
  while (true) {
    if (chunk_ == Chunk::Size || chunk_ == Chunk::Trailer) {
      // The limit holds however the bytes arrive: a long line found whole is refused too, and
      // a line still coming is measured without a last "\r" that may begin its CRLF.
      auto end = in.find("\r\n");
      const std::size_t lineSoFar =
          end != std::string::npos ? end : in.size() - (!in.empty() && in.back() == '\r');
      if (lineSoFar > kMaxChunkLine) return Fail(400, "a chunk line is over 1 KB");
      if (end == std::string::npos) return state_;
      std::string_view line = std::string_view(in).substr(0, end);
      if (chunk_ == Chunk::Trailer) {
        // Trailer lines are counted and dropped; the sum is limited because many short lines would
        // each pass the line limit.
        trailerBytes_ += end + 2;
        if (trailerBytes_ > kMaxHead) return Fail(431, "the trailer is over 8 KB");
        in.erase(0, end + 2);
        // After the erase the view still knows its length but not its characters, so nothing
        // beyond empty() may be asked of it.
        if (line.empty()) {
          request_.expectsContinue = false;
          return state_ = State::Done;
        }
        continue;
      }
      // Anything after ";" is an extension and is ignored: "1a;x=1" gives "1a", which is 26.
      std::string_view digits = Trim(line.substr(0, line.find(';')));
      std::size_t size = 0;
      auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), size, 16);
      // Eight hexadecimal digits reach 4294967295 at most, and the check on `p` refuses leftovers
      // such as the "g" in "1g".
      if (digits.empty() || digits.size() > 8 || ec != std::errc() ||
          p != digits.data() + digits.size())
        return Fail(400, "a chunk size is not hexadecimal");
      in.erase(0, end + 2);
      // The announced size is checked before its data is read, so the collected body cannot pass
      // maxBody_.
      if (request_.body.size() + size > maxBody_) return Fail(413, "the body is over the limit");
      chunkLeft_ = size;
      chunk_ = size == 0 ? Chunk::Trailer : Chunk::Data;
    } else if (chunk_ == Chunk::Data) {
      if (in.empty()) return state_;
      const std::size_t take = std::min(in.size(), chunkLeft_);
      request_.body.append(in, 0, take);
      in.erase(0, take);
      chunkLeft_ -= take;
      if (chunkLeft_ == 0) chunk_ = Chunk::DataEnd;
    } else {
      if (in.empty()) return state_;
      // A wrong first byte is refused at once; a lone "\r" waits for its "\n".
      if (in[0] != '\r' || (in.size() >= 2 && in[1] != '\n'))
        return Fail(400, "a chunk does not end in CRLF");
      if (in.size() < 2) return state_;
      in.erase(0, 2);
      chunk_ = Chunk::Size;
    }
  }
}

}  // namespace server
