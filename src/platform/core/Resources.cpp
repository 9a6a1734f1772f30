// SPDX-License-Identifier: MIT
#include "platform/core/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"

namespace engine {
namespace fs = std::filesystem;

// Turns resource names into files below one root folder and loads them as text, tables or
// templates. A name first passes IsSafeName, Resolve then tries the extensions in order, and
// ReadFile fetches the bytes. LoadTemplate adds parsing and the engine's template cache on top,
// and ListAll works the other way, from files on disk back to names the loaders accept. The root
// is worked out on the first call and kept, so a later change of DUSK_ASSET_DIR has no effect; an
// empty variable counts as unset.
const fs::path& Resources::AssetRoot() {
  static fs::path root = [] {
    if (const char* env = std::getenv("DUSK_ASSET_DIR"); env && *env) return fs::path(env);
    return fs::path(DUSK_ASSET_DIR);
  }();
  return root;
}

// Checks the text alone and never touches the disk. ".." is refused only as a whole path element:
// "a/../b" fails, "a..b" passes.
bool Resources::IsSafeName(std::string_view name) {
  if (name.empty()) return true;  // the folder itself
  if (name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find(':') != std::string_view::npos || name.find('\0') != std::string_view::npos)
    return false;
  std::size_t start = 0;
  // The `<=` lets a name ending in '/' run one last round with an empty part; substr accepts a
  // start equal to the size.
  while (start <= name.size()) {
    auto end = name.find('/', start);
    std::string_view part =
        name.substr(start, end == std::string_view::npos ? name.npos : end - start);
    if (part == "..") return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

namespace {

bool CheckName(std::string_view name) {
  if (Resources::IsSafeName(name)) return true;
  Log::Error("resource name refused (it leaves the asset folder): \"" + std::string(name) + "\"");
  return false;
}

}  // namespace

// The order of `exts` is the priority: with both x.json and x.txt present, LoadText gets x.json.
std::optional<fs::path> Resources::Resolve(std::string_view name,
                                           std::initializer_list<std::string_view> exts,
                                           std::string_view area) {
  if (!CheckName(name) || !IsSafeName(area)) return std::nullopt;
  fs::path base = AssetRoot() / fs::path(std::string(area)) / fs::path(std::string(name));
  for (auto ext : exts) {
    fs::path p = base;
    // `+=` appends plain text where `/` would start a new path element. Replacing the extension
    // instead would cut a name such as "map.v2" short.
    p += std::string(ext);
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return p;
  }
  return std::nullopt;
}

// An empty file yields an empty string, not nullopt; nullopt means the file could not be opened.
// Binary mode keeps line endings as they are on disk.
std::optional<std::string> Resources::ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
  auto file = Resolve(name, {".json", ".txt", ".csv", ".bytes"});
  return file ? ReadFile(*file) : std::nullopt;
}

std::optional<std::string> Resources::LoadTable(std::string_view name) {
  auto file = Resolve(name, {".csv"}, "tables");
  return file ? ReadFile(*file) : std::nullopt;
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view name) {
  auto& cache = Engine::Instance().templateCache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  auto file = Resolve(name, {".json"});
  if (!file) {
    // Resolve has already logged a refused name, so only a safe but missing one is reported here.
    if (IsSafeName(name)) Log::Error("template not found: \"" + std::string(name) + "\"");
    return nullptr;
  }
  auto text = ReadFile(*file);
  std::string error;
  auto t = text ? Template::Parse(*text, std::string(name), error) : nullptr;
  if (!t) {
    Log::Error("template \"" + std::string(name) + "\": " + (text ? error : "cannot read"));
    return nullptr;
  }
  // Only successful loads are cached; a failed name goes back to the disk on the next call.
  cache.emplace(std::string(name), t);
  return t;
}

std::vector<std::string> Resources::ListAll(std::string_view folder,
                                            std::initializer_list<std::string_view> exts,
                                            std::string_view area) {
  std::vector<std::string> out;
  if (!CheckName(folder)) return out;
  fs::path dir = AssetRoot() / fs::path(std::string(area)) / fs::path(std::string(folder));
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  // The error_code overloads end the walk on an error instead of throwing, and the names found so
  // far are kept.
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    std::string ext = it->path().extension().string();
    if (std::find(exts.begin(), exts.end(), ext) == exts.end()) continue;
    // Relative to the area, not to `folder`, so that the result can be passed straight to
    // LoadTemplate or Resolve.
    fs::path rel = fs::relative(it->path(), AssetRoot() / fs::path(std::string(area)), ec);
    rel.replace_extension();
    out.push_back(rel.generic_string());
  }
  // The last path element decides and the full name breaks ties: "B/alpha" comes before "A/beta".
  // The comparison is textual, so "10" sorts before "9".
  std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
    return BaseName(a) != BaseName(b) ? BaseName(a) < BaseName(b) : a < b;
  });
  // Files that differ only in extension give the same name. The sort has put such duplicates side
  // by side, which unique needs.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::vector<std::shared_ptr<const Template>> Resources::LoadAllTemplates(std::string_view folder) {
  std::vector<std::shared_ptr<const Template>> out;
  for (const auto& name : ListAll(folder, {".json"}))
    if (auto t = LoadTemplate(name)) out.push_back(std::move(t));
  return out;
}

std::string Resources::BaseName(std::string_view name) {
  auto slash = name.rfind('/');
  return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

}  // namespace engine
