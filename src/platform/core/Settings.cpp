// SPDX-License-Identifier: MIT
#include "platform/core/Settings.h"

#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Resources.h"

namespace engine {

// Collects settings as text and looks a key up in the flags, then the environment, then the file
// values. A missing file is accepted silently, while an unreadable one is parsed as empty text and
// reported like malformed JSON. Loading a second file overwrites equal keys and keeps the others.
// Numbers are converted only when GetInt asks for them.
void Settings::LoadFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  auto text = Resources::ReadFile(file);
  auto doc = nlohmann::json::parse(text ? *text : std::string(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("settings file " + file.string() +
               " is not a JSON object; its settings are ignored");
    return;
  }
  for (auto& [key, value] : doc.items()) {
    // dump() would keep the quotes around a string, so strings are taken with get; 5 and true
    // become "5" and "true".
    if (value.is_string())
      file_[key] = value.get<std::string>();
    else if (value.is_number() || value.is_boolean())
      file_[key] = value.dump();
    else
      Log::Warning("settings file " + file.string() + ": \"" + key + "\" is not a plain value");
  }
}

// "ui.scale" becomes "DUSKTOWN_UI_SCALE". The cast to unsigned char matters because toupper is
// undefined for negative char values.
std::string Settings::EnvName(std::string_view key) {
  std::string name = "DUSKTOWN_";
  for (char c : key)
    name += c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// A variable that is set but empty still counts as a value and hides the one from the file.
std::optional<std::string> Settings::Get(std::string_view key) const {
  if (auto it = flags_.find(key); it != flags_.end()) return it->second;
  if (const char* env = std::getenv(EnvName(key).c_str())) return std::string(env);
  if (auto it = file_.find(key); it != file_.end()) return it->second;
  return std::nullopt;
}

std::string Settings::Get(std::string_view key, std::string_view fallback) const {
  auto v = Get(key);
  return v ? *v : std::string(fallback);
}

// The fallback covers both a missing key and text that does not parse as an int.
int Settings::GetInt(std::string_view key, int fallback) const {
  auto v = Get(key);
  if (!v) return fallback;
  return ParseNumber<int>(*v).value_or(fallback);
}

}  // namespace engine
