// SPDX-License-Identifier: MIT
#include "platform/render/Material.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace engine {

// Makes materials from a resource name and reads them out of JSON fields. A field's string goes to
// Load, which tries the built-in names first and then the .mat file, and falls back to an empty
// Material when there is no usable file.
Material::Material(std::string name, Shader shader)
    : data_(std::make_shared<Data>(Data{std::move(name), shader})) {}

const std::string& Material::name() const {
  // One static empty string, so the returned reference stays valid when there is no data.
  static const std::string none;
  return data_ ? data_->name : none;
}

Material Material::Load(std::string_view name) {
  if (name == "Grey") return Grey();
  if (name == "Default") return Material("Default", Shader::Default);
  auto file = Resources::Resolve(name, {".mat"});
  auto text = file ? Resources::ReadFile(*file) : std::nullopt;
  if (!text) {
    if (Resources::IsSafeName(name))
      Log::Error("material not found: \"" + std::string(name) +
                 "\" (no .mat under assets/resources)");
    return {};
  }
  // The last argument turns exceptions off: bad JSON comes back as a discarded value.
  Json doc = Json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("material \"" + std::string(name) + "\": not a JSON object");
    return {};
  }
  std::string shader = doc.value("shader", std::string("default"));
  if (shader == "grey" || shader == "gray") return Material(std::string(name), Shader::Grey);
  if (shader != "default")
    Log::Error("material \"" + std::string(name) + "\": unknown shader \"" + shader +
               "\" (want \"default\" or \"grey\")");
  // An unknown shader is logged but still gives a named material, drawn as Default.
  return Material(std::string(name), Shader::Default);
}

bool FieldCodec<Material>::Read(const Json& j, Material& v, FieldContext&) {
  if (j.is_null()) {
    v = {};
    return true;
  }
  if (!j.is_string()) return false;
  std::string name = j.get<std::string>();
  // A name that fails to load still counts as read and leaves the field empty; only a wrong JSON
  // type returns false.
  v = name.empty() ? Material() : Material::Load(name);
  return true;
}

}  // namespace engine
