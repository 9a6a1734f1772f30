// SPDX-License-Identifier: MIT
#include "platform/ui/RichText.h"

#include <charconv>

namespace engine {
namespace {

// Splits marked-up text into runs of one look and reads colour values. Parse walks the text once,
// holding a stack of colours and a nesting depth for bold and italic, and closes the current run
// whenever a tag changes the look. ParseColor serves its colour tags, and Strip joins the texts of
// the runs Parse returns.
struct Named {
  const char* name;
  Color color;
};

constexpr Named kNames[] = {
    {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
    {"yellow", {1, 1, 0, 1}},        {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},       {"orange", {1, 0.647f, 0, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},  {"brown", {0.647f, 0.165f, 0.165f, 1}},
};

}  // namespace

// Surrounding quotes are dropped first. Names must match exactly, in lower case, and a failed
// parse leaves `out` unchanged.
bool RichText::ParseColor(std::string_view s, Color& out) {
  if (!s.empty() && s.front() == '"' && s.back() == '"' && s.size() >= 2)
    s = s.substr(1, s.size() - 2);
  if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
    unsigned v = 0;
    auto [p, ec] = std::from_chars(s.data() + 1, s.data() + s.size(), v, 16);
    if (ec != std::errc() || p != s.data() + s.size()) return false;
    // Six digits get an opaque alpha, so both forms unpack alike: #ff8000 becomes 0xff8000ff,
    // giving red 1, green 128/255, blue 0 and alpha 1.
    if (s.size() == 7) v = (v << 8) | 0xff;
    out = {((v >> 24) & 0xff) / 255.f, ((v >> 16) & 0xff) / 255.f, ((v >> 8) & 0xff) / 255.f,
           (v & 0xff) / 255.f};
    return true;
  }
  for (const auto& n : kNames)
    if (s == n.name) {
      out = n.color;
      return true;
    }
  return false;
}

std::vector<TextRun> RichText::Parse(std::string_view text, Color base, bool bold, bool italic) {
  std::vector<TextRun> runs;
  std::vector<Color> colors{base};
  int boldDepth = bold ? 1 : 0, italicDepth = italic ? 1 : 0, sizeDepth = 0;
  std::string cur;
  // Must run before a tag changes the state, because the pending text belongs to the old look.
  // Empty runs are not stored.
  auto flush = [&] {
    if (cur.empty()) return;
    runs.push_back({cur, colors.back(), boldDepth > 0, italicDepth > 0});
    cur.clear();
  };
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      std::size_t end = text.find('>', i);
      if (end != std::string_view::npos) {
        std::string_view tag = text.substr(i + 1, end - i - 1);
        bool known = true;
        Color c;
        if (tag.rfind("color=", 0) == 0 && ParseColor(tag.substr(6), c)) {
          flush();
          colors.push_back(c);
        } else if (tag == "/color" && colors.size() > 1) {
          flush();
          colors.pop_back();
        } else if (tag == "b") {
          flush();
          ++boldDepth;
        } else if (tag == "/b" && boldDepth > 0) {
          flush();
          --boldDepth;
        } else if (tag == "i") {
          flush();
          ++italicDepth;
        } else if (tag == "/i" && italicDepth > 0) {
          flush();
          --italicDepth;
        } else if (tag.rfind("size=", 0) == 0) {
          // No flush here: size does not alter the look, so the run goes on.
          ++sizeDepth;
        } else if (tag == "/size" && sizeDepth > 0) {
          --sizeDepth;
        } else {
          known = false;
        }
        if (known) {
          i = end + 1;
          continue;
        }
      }
    }
    // Only the '<' of an unknown tag is taken as text, and scanning resumes right after it. In
    // "<x<b>" the "<x" stays and "<b>" still counts.
    cur += text[i];
    ++i;
  }
  flush();
  return runs;
}

std::string RichText::Strip(std::string_view text) {
  std::string out;
  for (const auto& r : Parse(text, Color::White(), false, false)) out += r.text;
  return out;
}

}  // namespace engine
