// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Settings of the build and the install: `settings.json` in the data directory (a flat object
/// of strings or numbers), then environment variables (`DUSKTOWN_` + the key in upper case with
/// '.' as '_'), then flags (`--set key=value`); later sources win. Secrets live here, never in
/// the source, and are never logged.
class Settings {
 public:
  void LoadFile(const std::filesystem::path& file);
  void Set(const std::string& key, const std::string& value) { flags_[key] = value; }
  std::optional<std::string> Get(std::string_view key) const;
  std::string Get(std::string_view key, std::string_view fallback) const;
  int GetInt(std::string_view key, int fallback) const;
  static std::string EnvName(std::string_view key);

 private:
  std::map<std::string, std::string, std::less<>> file_;
  std::map<std::string, std::string, std::less<>> flags_;
};

}  // namespace engine
