// SPDX-License-Identifier: MIT
#include "platform/render/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <fstream>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace engine {

namespace {

// A whole number of pixels: digits, optionally followed by "px".
bool WholePixels(std::string_view v, int& out) {
  // The suffix goes only when something stands before it, so "64px" becomes "64", while a bare
  // "px" stays whole and fails to parse.
  if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  // The parse must end exactly at the end of the text: "64" passes, "12.5" stops at the dot and
  // "100%" at the percent sign, so both are refused. Zero and negative numbers are refused too.
  return ec == std::errc() && p == v.data() + v.size() && out > 0;
}

// The value of `attr="..."` in the opening tag `tag` (the attribute name standing alone).
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view attr) {
  // A hit inside a longer name moves the search on: for "width" in `<svg stroke-width="2"
  // width="64"`, the first hit follows a '-', so the second one gives 64.
  for (std::size_t at = tag.find(attr); at != std::string_view::npos; at = tag.find(attr, at + 1)) {
    const char before = at > 0 ? tag[at - 1] : ' ';
    std::size_t eq = at + attr.size();
    if (!(before == ' ' || before == '\n' || before == '\t' || before == '\r')) continue;
    if (eq >= tag.size() || tag[eq] != '=' || eq + 1 >= tag.size()) continue;
    const char quote = tag[eq + 1];
    if (quote != '"' && quote != '\'') continue;
    std::size_t end = tag.find(quote, eq + 2);
    // An unclosed quote means the value runs past the text at hand, so it counts as not found.
    if (end == std::string_view::npos) return std::nullopt;
    return tag.substr(eq + 2, end - eq - 2);
  }
  return std::nullopt;
}

}  // namespace

bool SpriteCache::ReadPictureSize(const std::filesystem::path& file, int& width, int& height) {
  std::ifstream in(file, std::ios::binary);
  char buffer[4096];
  in.read(buffer, sizeof buffer);
  const std::string_view head(buffer, static_cast<std::size_t>(in.gcount()));
  // A PNG starts with an 8-byte signature, then a chunk length and the type "IHDR" at byte 12.
  // Width and height follow at bytes 16 and 20, hence the 24 bytes needed.
  if (head.size() >= 24 && head.substr(0, 8) == "\x89PNG\r\n\x1a\n" &&
      head.substr(12, 4) == "IHDR") {
    // Reads four bytes, highest first: 00 00 01 40 gives 320. The unsigned char casts keep bytes
    // from 0x80 up from spreading their sign over the others.
    auto be = [&](std::size_t at) {
      return (static_cast<int>(static_cast<unsigned char>(head[at])) << 24) |
             (static_cast<int>(static_cast<unsigned char>(head[at + 1])) << 16) |
             (static_cast<int>(static_cast<unsigned char>(head[at + 2])) << 8) |
             static_cast<int>(static_cast<unsigned char>(head[at + 3]));
    };
    width = be(16), height = be(20);
    return width > 0 && height > 0;
  }
  // SVG: the root element's width and height, as the decoder reads them (whole pixels only;
  // anything else is decoded to find out).
  std::size_t open = head.find("<svg");
  // The tag must open and close within the 4096 bytes read; otherwise Load decodes the picture to
  // learn its size.
  if (open == std::string_view::npos) return false;
  std::size_t close = head.find('>', open);
  if (close == std::string_view::npos) return false;
  std::string_view tag = head.substr(open, close - open);
  auto w = Attribute(tag, "width"), h = Attribute(tag, "height");
  return w && h && WholePixels(*w, width) && WholePixels(*h, height);
}

Sprite SpriteCache::Load(std::string_view name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  // A name that failed once returns empty at once, with no second file search and no second log
  // line.
  if (reported_.count(name)) return {};
  auto file = Resources::Resolve(name, {".svg", ".png"});
  if (!file) {
    reported_.emplace(name);
    // An unsafe name is remembered like a missing one but gets no log line.
    if (Resources::IsSafeName(name))
      Log::Error("picture not found: \"" + std::string(name) +
                 "\" (no .svg or .png under assets/resources)");
    return {};
  }
  // Only the size now; the picture is decoded when it is first drawn.
  int width = 0, height = 0;
  // When the header gives no usable size, control falls through to the full decode below, as it
  // does with lazy loading off.
  if (lazy_ && ReadPictureSize(*file, width, height)) {
    auto data = std::make_shared<SpriteData>();
    data->name = std::string(name);
    data->file = *file;
    data->width = width;
    data->height = height;
    Sprite s(std::move(data));
    cache_.emplace(std::string(name), s);
    return s;
  }
  auto pixels = Pixels::Adopt(IMG_Load(file->string().c_str()));
  if (!pixels) {
    reported_.emplace(name);
    Log::Error("picture \"" + std::string(name) + "\" (" + file->string() +
               ") cannot be read: " + IMG_GetError());
    return {};
  }
  Sprite s = Sprite::FromPixels(std::string(name), std::move(pixels));
  cache_.emplace(std::string(name), s);
  return s;
}

std::vector<Sprite> SpriteCache::LoadAll(std::string_view folder) {
  std::vector<Sprite> out;
  // Pictures that fail to load are left out, so the result can be shorter than the folder's
  // listing.
  for (const auto& name : Resources::ListAll(folder, {".svg", ".png"}))
    if (Sprite s = Load(name)) out.push_back(std::move(s));
  return out;
}

bool SpriteCache::Exists(std::string_view name) {
  // Leaves the cache and the reported names alone, so asking first does not silence a later error
  // from Load.
  return Resources::IsSafeName(name) && Resources::Resolve(name, {".svg", ".png"}).has_value();
}

}  // namespace engine
