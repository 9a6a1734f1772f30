// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Fields.h"

namespace engine {

/// How a picture is shaded. Only two looks exist: as drawn, and grey (luminance).
enum class Shader { Default = 0, Grey = 1 };

/// A named look for pictures. Materials live in assets/resources/<name>.mat as JSON:
/// {"version": 1, "shader": "grey"} (shader "default" or "grey"). The names "Grey" and
/// "Default" need no file. An empty Material draws pictures as they are.
class Material {
 public:
  Material() = default;
  Material(std::string name, Shader shader);
  /// The material of that resource name; empty (after a logged error naming it) when missing.
  static Material Load(std::string_view name);
  static Material Grey() { return Material("Grey", Shader::Grey); }

  explicit operator bool() const { return static_cast<bool>(data_); }
  const std::string& name() const;
  Shader shader() const { return data_ ? data_->shader : Shader::Default; }
  bool grey() const { return shader() == Shader::Grey; }
  bool operator==(const Material& o) const { return name() == o.name() && shader() == o.shader(); }

 private:
  struct Data {
    std::string name;
    Shader shader = Shader::Default;
  };
  std::shared_ptr<const Data> data_;
};

/// Material fields are written as the resource name string (null: none).
template <>
struct FieldCodec<Material> {
  static bool Read(const Json& j, Material& v, FieldContext& ctx);
  static Json Write(const Material& v, FieldContext&) {
    if (!v) return nullptr;
    return v.name();
  }
};

}  // namespace engine
