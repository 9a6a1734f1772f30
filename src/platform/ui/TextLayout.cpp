// SPDX-License-Identifier: MIT
#include "platform/ui/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/FontLibrary.h"
#include "platform/ui/Utf8.h"

namespace engine {
namespace {

// Lays out styled runs of text in lines and, on request, draws them into one pixel surface. Split
// cuts the runs into pieces that each belong to one run; Run measures them, fills lines greedily,
// drops lines beyond the height limit and computes the block's size. Measuring and rendering share
// this path, so both give the same size for the same input, and only rendering goes on to create
// the surface. The font's style is mutable state, so it is set before each measurement and each
// drawing.
enum class Kind { Word, Space, Cjk, Newline };

// The unit that line filling places. A Newline piece has no text and keeps width 0.
struct Piece {
  // Index into the runs, from which the piece gets its colour and style.
  int run;
  std::string text;
  Kind kind;
  bool glue = false;  // no break allowed before it
  int width = 0;
};

int StyleOf(const TextRun& r) {
  return (r.bold ? TTF_STYLE_BOLD : 0) | (r.italic ? TTF_STYLE_ITALIC : 0);
}

int Width(TTF_Font* font, const TextRun& run, const std::string& text) {
  if (text.empty()) return 0;
  // Bold and italic change the width, and the font may still carry the style of another run.
  TTF_SetFontStyle(font, StyleOf(run));
  int w = 0, h = 0;
  TTF_SizeUTF8(font, text.c_str(), &w, &h);
  return w;
}

std::vector<Piece> Split(const std::vector<TextRun>& runs) {
  std::vector<Piece> out;
  for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
    std::string text = utf8::Sanitize(runs[static_cast<std::size_t>(r)].text);
    Piece word{r, "", Kind::Word};
    // Ends the word being gathered. It is also called after the last character of a run, so no
    // piece spans two runs.
    auto flushWord = [&] {
      if (!word.text.empty()) out.push_back(word);
      word = Piece{r, "", Kind::Word};
    };
    for (std::size_t i = 0; i < text.size();) {
      std::size_t len;
      char32_t cp = utf8::Decode(text, i, len);
      std::string ch = text.substr(i, len);
      i += len;
      if (cp == '\n') {
        flushWord();
        out.push_back({r, "", Kind::Newline});
      } else if (cp == ' ' || cp == '\t' || cp == 0x3000) {
        flushWord();
        // Neighbouring spaces of one run are joined in one piece; a tab counts as a single space.
        if (!out.empty() && out.back().kind == Kind::Space && out.back().run == r)
          out.back().text += ch == "\t" ? " " : ch;
        else
          out.push_back({r, ch == "\t" ? " " : ch, Kind::Space});
      } else if (utf8::IsCjk(cp)) {
        bool glue = utf8::IsNoBreakBefore(cp);
        // A mark that may not start a line joins the word before it, which keeps the two together
        // without a glue flag.
        if (glue && !word.text.empty()) {
          word.text += ch;
          continue;
        }
        flushWord();
        out.push_back({r, ch, Kind::Cjk, glue});
      } else {
        // Here the mark follows a finished piece, such as a CJK character, so it becomes a glued
        // piece of its own.
        if (utf8::IsNoBreakBefore(cp) && word.text.empty() && !out.empty() &&
            out.back().kind != Kind::Space && out.back().kind != Kind::Newline) {
          out.push_back({r, ch, Kind::Word, true});
          continue;
        }
        word.text += ch;
      }
    }
    flushWord();
  }
  return out;
}

using Line = std::vector<Piece>;

void TrimTrailingSpaces(Line& line) {
  while (!line.empty() && line.back().kind == Kind::Space) line.pop_back();
}

int LineWidth(const Line& line) {
  int w = 0;
  for (const auto& p : line) w += p.width;
  return w;
}

}  // namespace

TextLayout::Block TextLayout::Measure(FontLibrary& fonts, const std::vector<TextRun>& runs,
                                      const Style& style) {
  return Run(fonts, runs, style, false);
}

TextLayout::Block TextLayout::Render(FontLibrary& fonts, const std::vector<TextRun>& runs,
                                     const Style& style) {
  return Run(fonts, runs, style, true);
}

TextLayout::Block TextLayout::Run(FontLibrary& fonts, const std::vector<TextRun>& runs,
                                  const Style& style, bool draw) {
  Block block;
  TTF_Font* font = fonts.Get(style.font, style.pixelSize);
  // No font gives an empty block with hasFont false; no text gives one with hasFont true and no
  // lines.
  if (!font) return block;
  block.hasFont = true;
  std::vector<Piece> pieces = Split(runs);
  if (pieces.empty()) return block;
  for (auto& p : pieces)
    if (p.kind != Kind::Newline)
      p.width = Width(font, runs[static_cast<std::size_t>(p.run)], p.text);

  // Greedy line filling.
  std::vector<Line> lines(1);
  auto newLine = [&] {
    TrimTrailingSpaces(lines.back());
    lines.emplace_back();
  };
  const int wrap = style.wrapWidth;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    Piece p = pieces[i];
    if (p.kind == Kind::Newline) {
      // A newline opens a line even at the very end, so "a\n" counts as two lines.
      newLine();
      continue;
    }
    Line& line = lines.back();
    if (p.kind == Kind::Space && line.empty() && lines.size() > 1 &&
        (i == 0 || pieces[i - 1].kind != Kind::Newline))
      continue;  // a wrapped line does not start with the space it broke at
    int w = LineWidth(line);
    // Spaces never cause a wrap. They may run past the width at the end of a line, where
    // TrimTrailingSpaces removes them.
    if (wrap > 0 && w + p.width > wrap && p.kind != Kind::Space) {
      if (!line.empty()) {
        Line carry;
        // A glued piece takes the piece before it along. With wrap 40 and three pieces of 20, the
        // last one glued, the lines hold one and two pieces. A sole piece stays, as moving it
        // would leave an empty line.
        if (p.glue && line.size() > 1 && line.back().kind != Kind::Space) {
          carry.push_back(line.back());
          line.pop_back();
        }
        newLine();
        lines.back() = std::move(carry);
      }
      // newLine may have moved the vector's storage, so `line` must not be used from here on. A
      // CJK character wider than the wrap width skips this branch and overflows.
      if (LineWidth(lines.back()) + p.width > wrap && p.kind == Kind::Word) {
        // Too long for any line: break between its characters.
        const TextRun& run = runs[static_cast<std::size_t>(p.run)];
        std::string part;
        for (std::size_t k = 0; k < p.text.size();) {
          std::size_t len;
          utf8::Decode(p.text, k, len);
          std::string next = part + p.text.substr(k, len);
          // A part holds at least one character before it is closed, so the loop advances even at
          // a width of 1. With wrap 50 and characters 20 wide, "abcdef" becomes "ab", "cd", "ef".
          if (!part.empty() && LineWidth(lines.back()) + Width(font, run, next) > wrap) {
            lines.back().push_back({p.run, part, Kind::Word, false, Width(font, run, part)});
            newLine();
            part = p.text.substr(k, len);
          } else {
            part = std::move(next);
          }
          k += len;
        }
        if (!part.empty())
          lines.back().push_back({p.run, part, Kind::Word, false, Width(font, run, part)});
        continue;
      }
    }
    lines.back().push_back(std::move(p));
  }
  TrimTrailingSpaces(lines.back());

  int lineSkip =
      std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * style.lineSpacing)));
  int fontHeight = TTF_FontHeight(font);
  if (style.maxHeight > 0) {
    int fit = 0;
    // n lines need (n - 1) * lineSkip + fontHeight. With a skip of 20, a font height of 18 and a
    // limit of 60, three lines (58) fit. If not even one fits, the block has no lines and no
    // pixels.
    while (fit < static_cast<int>(lines.size()) && fit * lineSkip + fontHeight <= style.maxHeight)
      ++fit;
    lines.resize(static_cast<std::size_t>(fit));
  }
  block.lineCount = static_cast<int>(lines.size());
  for (const auto& l : lines) {
    std::string text;
    for (const auto& p : l) text += p.text;
    block.lines.push_back(std::move(text));
  }
  // Taken after the cut, so dropped lines do not widen the block.
  for (const auto& l : lines) block.width = std::max(block.width, LineWidth(l));
  block.height = lines.empty() ? 0 : (block.lineCount - 1) * lineSkip + fontHeight;
  if (!draw || block.width <= 0 || block.height <= 0) return block;

  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormat(0, block.width, block.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!target) return block;
  SDL_FillRect(target, nullptr, 0);
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    int x = static_cast<int>(std::lround((block.width - LineWidth(line)) * style.alignX));
    int y = static_cast<int>(li) * lineSkip;
    // Consecutive pieces of one run are drawn together (kerning stays right).
    for (std::size_t k = 0; k < line.size();) {
      std::size_t e = k;
      std::string text;
      int width = 0;
      while (e < line.size() && line[e].run == line[k].run) {
        text += line[e].text;
        width += line[e].width;
        ++e;
      }
      const TextRun& run = runs[static_cast<std::size_t>(line[k].run)];
      auto byte = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
      };
      SDL_Color c{byte(run.color.r), byte(run.color.g), byte(run.color.b), byte(run.color.a)};
      // E3 80 80 is the UTF-8 form of U+3000, the wide space. Text made only of spaces is not
      // drawn but still advances x.
      bool visible = text.find_first_not_of(" \xE3\x80\x80") != std::string::npos;
      if (visible) {
        TTF_SetFontStyle(font, StyleOf(run));
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), c)) {
          // Copies colour and alpha unchanged. Blending onto the empty target would darken the
          // glyphs' soft edges.
          SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
          SDL_Rect dst{x, y, s->w, s->h};
          SDL_BlitSurface(s, nullptr, target, &dst);
          SDL_FreeSurface(s);
        }
      }
      // Advances by the width used in the layout, not by the surface's width, so the runs match
      // the computed line width.
      x += width;
      k = e;
    }
  }
  TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
  block.pixels = Pixels::Adopt(target);
  return block;
}

}  // namespace engine
