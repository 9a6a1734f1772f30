// SPDX-License-Identifier: MIT
#include "platform/ui/FontLibrary.h"

#include <SDL_ttf.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace engine {

// Finds font files and opens them with SDL_ttf, keeping one handle for each pair of name and pixel
// size. Get looks in the cache first and on a miss asks FileFor for a file, which turns to
// defaultFontFile when the name is empty or cannot be resolved. The default's search result,
// failed opens and reported names are all remembered until Reload clears them, so a missing font
// is not searched for or logged on every draw. The list here is tried in order and its closing
// nullptr ends the loop.
const char* const FontLibrary::kSystemFonts[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/usr/share/fonts/truetype/arphic/uming.ttc",
    "/system/fonts/NotoSansCJK-Regular.ttc",
    "/system/fonts/DroidSansFallback.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    nullptr,
};

FontLibrary::FontLibrary(Engine& engine) : engine_(engine) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) Log::Error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  // The fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
  Reload();
  if (ttfReady_) TTF_Quit();
}

void FontLibrary::Reload() {
  // Pointers handed out by Get are dead after this loop, so callers must not keep them across a
  // Reload. Null entries are remembered failures.
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  fonts_.clear();
  reported_.clear();
  searched_ = false;
  defaultFile_.reset();
}

std::optional<std::filesystem::path> FontLibrary::defaultFontFile() {
  if (searched_) return defaultFile_;
  // Set before the search, so that a search that finds nothing is not repeated either.
  searched_ = true;
  // With an error code is_regular_file does not throw; a path that cannot be checked counts as
  // missing.
  std::error_code ec;
  if (auto setting = engine_.settings().Get("font"); setting && !setting->empty()) {
    if (std::filesystem::is_regular_file(*setting, ec))
      return defaultFile_ = std::filesystem::path(*setting);
    Log::Error("the font of the setting \"font\" does not exist: " + *setting);
  }
  for (int i = 0; kSystemFonts[i]; ++i)
    if (std::filesystem::is_regular_file(kSystemFonts[i], ec))
      return defaultFile_ = std::filesystem::path(kSystemFonts[i]);
  Log::Error(
      "no font found (set \"font\" to a .ttf/.ttc file or install fonts-wqy-microhei): "
      "texts are kept but not drawn");
  return defaultFile_;
}

std::optional<std::filesystem::path> FontLibrary::FileFor(const std::string& name) {
  if (name.empty()) return defaultFontFile();
  auto file = Resources::Resolve(name, {".ttf", ".ttc", ".otf"});
  if (file) return file;
  if (reported_.insert(name).second)
    Log::Error("font \"" + name + "\" not found under assets/resources: the default font is used");
  return defaultFontFile();
}

TTF_Font* FontLibrary::Get(const std::string& name, int pixelSize) {
  if (!ttfReady_) return nullptr;
  // Clamped before the key is built, so sizes 600 and 512 share one entry.
  if (pixelSize < 1) pixelSize = 1;
  if (pixelSize > 512) pixelSize = 512;
  auto key = std::make_pair(name, pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = nullptr;
  if (auto file = FileFor(name)) {
    font = TTF_OpenFontIndex(file->string().c_str(), pixelSize, 0);
    if (!font && reported_.insert(file->string()).second)
      Log::Error("font " + file->string() + " cannot be opened: " + TTF_GetError());
  }
  // A null is stored too, so a failed open is not tried again for this key.
  fonts_[key] = font;
  return font;
}

}  // namespace engine
