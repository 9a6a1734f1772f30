// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/core/Subsystem.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Engine;

/// Fonts for UI text, opened with SDL_ttf per pixel size and cached. The default font (with the
/// Chinese glyphs) is the file of the setting "font", else the first of the known system fonts
/// that exists (WenQuanYi Micro Hei, then others). A text may name its own font as a resource
/// (.ttf, .ttc or .otf under assets/resources); a missing one falls back to the default. With
/// no font at all this is logged once and texts are not drawn.
class FontLibrary : public Subsystem {
 public:
  explicit FontLibrary(Engine& engine);
  ~FontLibrary() override;

  /// The font for a resource name ("" for the default) at a pixel size; nullptr when none.
  TTF_Font* Get(const std::string& name, int pixelSize);
  /// Closes every font and looks for the default again (after the "font" setting changed).
  void Reload();
  /// The default font's file, if any.
  std::optional<std::filesystem::path> defaultFontFile();
  /// The system places looked at after the setting.
  static const char* const kSystemFonts[];

 private:
  std::optional<std::filesystem::path> FileFor(const std::string& name);
  Engine& engine_;
  bool ttfReady_ = false;
  bool searched_ = false;
  std::optional<std::filesystem::path> defaultFile_;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::set<std::string> reported_;
};

}  // namespace engine
