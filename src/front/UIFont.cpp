// SPDX-License-Identifier: MIT
#include "front/UIFont.h"

#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/ui/Text.h"

namespace game {

// Turns a folder of JSON files into font styles and puts one of them on a text. LoadAll checks a
// file completely before keeping it, so ApplyTo can use the fields without checks of its own.
std::vector<UIFont> UIFont::LoadAll(std::string_view folder) {
  std::vector<UIFont> fonts;
  for (const std::string& name : engine::Resources::ListAll(folder, {".json"})) {
    auto text = engine::Resources::LoadText(name);
    // Parsing without exceptions gives a discarded value for bad JSON, which then fails the
    // is_object test like a missing text does.
    engine::Json j = text ? engine::Json::parse(*text, nullptr, false) : engine::Json();
    UIFont f;
    f.name = name;
    engine::FieldContext ctx;
    // The order matters: each key is tested for presence and type before its value is read.
    const bool ok = j.is_object() && j.contains("version") && j["version"].is_number_integer() &&
                    j["version"].get<int>() >= 1 && j["version"].get<int>() <= kVersion &&
                    (!j.contains("font") || j["font"].is_string()) &&
                    (!j.contains("fontStyle") || j["fontStyle"].is_number_integer()) &&
                    j.contains("color") &&
                    engine::FieldCodec<engine::Color>::Read(j["color"], f.color, ctx);
    if (!ok) {
      engine::Log::Error("字体文件无法读取: " + name +
                         " (wants {\"version\": 1, \"font\", \"fontStyle\", \"color\"})");
      continue;
    }
    if (j.contains("font")) f.font = j["font"].get<std::string>();
    if (j.contains("fontStyle")) f.fontStyle = j["fontStyle"].get<int>();
    // An unknown style falls back to normal, so 7 becomes 0 and the file is still kept.
    if (f.fontStyle < 0 || f.fontStyle > 3) f.fontStyle = 0;
    fonts.push_back(std::move(f));
  }
  return fonts;
}

void UIFont::ApplyTo(engine::Text* text) const {
  if (!text) return;
  text->SetFont(font);
  text->SetFontStyle(static_cast<engine::Text::FontStyle>(fontStyle));
  text->SetColor(color);
}

}  // namespace game
