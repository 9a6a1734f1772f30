// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Template;

/// Assets by resource name, below the asset root (assets/ in the source tree, or the folder of
/// the DUSK_ASSET_DIR setting). A resource name is a relative path without extension
/// ("Ui/UiLobby/UILobby"); names with "..", a leading '/', a backslash or a drive are refused
/// with a logged error and never opened.
class Resources {
 public:
  static const std::filesystem::path& AssetRoot();
  /// True when `name` stays inside the asset root.
  static bool IsSafeName(std::string_view name);
  /// The file of a resource under assets/<area>/ with the first extension that exists.
  static std::optional<std::filesystem::path> Resolve(std::string_view name,
                                                      std::initializer_list<std::string_view> exts,
                                                      std::string_view area = "resources");
  /// The bytes of assets/resources/<name>.<ext> for .json, .txt, .csv, .bytes.
  static std::optional<std::string> LoadText(std::string_view name);
  /// The exact bytes of assets/tables/<name>.csv.
  static std::optional<std::string> LoadTable(std::string_view name);
  /// An object template, cached; nothing (with a logged error) when missing or malformed.
  static std::shared_ptr<const Template> LoadTemplate(std::string_view name);
  /// The resource names of every file under a folder with one of the extensions, in name order
  /// ("UITexture/UiPanel/RoleImg/1000", ...).
  static std::vector<std::string> ListAll(std::string_view folder,
                                          std::initializer_list<std::string_view> exts,
                                          std::string_view area = "resources");
  /// Every template under a folder, in name order.
  static std::vector<std::shared_ptr<const Template>> LoadAllTemplates(std::string_view folder);
  /// The last path element of a resource name ("Ui/UiLobby/UILobby" -> "UILobby").
  static std::string BaseName(std::string_view name);
  static std::optional<std::string> ReadFile(const std::filesystem::path& file);
};

}  // namespace engine
